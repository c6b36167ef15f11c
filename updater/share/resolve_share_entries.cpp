/*
 * Fetches a share page and picks its kind by markers in a fixed order: withdrawn, password file,
 * open file, then folder. Folders recurse through Resolve with a deeper ShareCall.
 */
#include "updater/share/resolve_share_entries.h"

#include "common/share_addresses.h"
#include "toolkit/text_search.h"
#include "updater/request/http_request_xml_http.h"
#include "updater/share/file_share_pages.h"
#include "updater/share/folder_share_page.h"
#include "updater/share/share_failures.h"

namespace lumo::updater {
namespace {

using text::Text;
using text::operator""_gbk;

// The share's own folder and the folders listed in it are opened; a
// folder nested deeper is not, so that a folder listing itself ends.
constexpr int kFolderLevels = 2;

constexpr const char* kPasswordFileMarker = "data : 'action=downprocess&sign=";
constexpr const char* kOpenFileMarker = "<iframe class=";

bool PageHas(const Text& page, const Text& marker) {
  return toolkit::SearchForward(page, marker, 1, true) != 0;
}

Text Resolve(const ShareCall& call, std::vector<Text>* entries) {
  const Text page = HttpRequestXmlHttp(call.address);
  // A failed exchange also gives an empty page.
  if (page.empty()) return share_failure::PageMissing();
  if (PageHas(page, share_failure::Withdrawn())) {
    return share_failure::Withdrawn();
  }
  // A page bearing both file markers counts as password-protected, since this test comes first.
  if (PageHas(page, kPasswordFileMarker)) {
    return ResolvePasswordFile(page, call, entries);
  }
  if (PageHas(page, kOpenFileMarker)) {
    return ResolveOpenFile(page, call, entries);
  }
  // Depth 0 is the share and depth 1 a folder it lists; a folder at depth 2 falls through to the
  // unknown case.
  if (PageHas(page, "话"_gbk) && PageHas(page, "说"_gbk) &&
      call.depth < kFolderLevels) {
    return ResolveFolder(page, call, entries, [&](const Text& address) {
      ShareCall file = call;
      file.address = address;
      ++file.depth;
      // Nested entries are dropped; only the returned text enters the parent list.
      std::vector<Text> discarded;
      return Resolve(file, &discarded);
    });
  }
  if (entries) entries->clear();
  return {};
}

}  // namespace

Text ResolveShareEntries(const Text& share_address,
                         const std::optional<Text>& password,
                         std::vector<Text>* entries) {
  // The share itself starts at depth 0.
  return Resolve({share_address, password, common::ShareRoot()}, entries);
}

}  // namespace lumo::updater
