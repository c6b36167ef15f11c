/*
 * Resolves the two single-file page kinds. Each first fills a ShareEntry from the page's patterns,
 * then posts to the service's ajaxm.php with the share address as Referer. It builds the download
 * page from the JSON reply and lets FinishFileEntry take the redirect target. The entries are
 * written only after that succeeds.
 */
#include "updater/share/file_share_pages.h"

#include "toolkit/regex_object.h"
#include "toolkit/text_cut.h"
#include "updater/request/http_request_xml_http.h"
#include "updater/request/text_between_from_end.h"
#include "updater/share/share_entry.h"
#include "updater/share/share_failures.h"
#include "updater/share/share_service.h"

namespace lumo::updater {
namespace {

using text::Text;
using text::operator""_gbk;
using toolkit::TextBetween;

// Markers and patterns of the service's pages.
constexpr const char* kInfoBlockStart =
    R"(<!--<div class="n_file_info"></div> -->)";
constexpr const char* kInfoBlockEnd = R"(<div class="n_bot">)";
constexpr const char* kInfoPattern = R"([s,e]">(.*?)</[s,d])";
constexpr const char* kFileNamePattern =
    R"(<div style="font-size:.*?>(.*?)</div>)";
// One tab and two spaces before "</td>".
constexpr const char* kOpenInfoPattern =
    "<span class=\"p7\">(.*?)</span>(.*?)<br>|(.*?)\t  </td>";
constexpr const char* kPasswordFormStart = "data : '";
constexpr const char* kSignMarker = "//var cots = 'cots';";
constexpr const char* kSignEnd = "_c_c'";

// Scheme, host and port of `address`: where a page's root-relative frame
// address is resolved.
Text SiteOf(const Text& address) {
  const size_t scheme_end = address.find("://");
  const size_t from = scheme_end == Text::npos ? 0 : scheme_end + 3;
  return address.substr(0, address.find('/', from));
}

// The common last step: the download address from `download_page`.
Text FinishFileEntry(ShareEntry entry, const Text& download_page,
                     const Text& failure, std::vector<Text>* entries) {
  // Returning before the assignment leaves the caller's entries untouched on failure.
  if (!ReadDownloadLink(download_page, entry.download_link)) return failure;
  const Text text = entry.ToText();
  if (entries) *entries = {text};
  return text;
}

}  // namespace

Text ResolvePasswordFile(const Text& page, const ShareCall& call,
                         std::vector<Text>* entries) {
  ShareEntry entry;
  const Text info = TextBetween(page, kInfoBlockStart, kInfoBlockEnd, 0, true);
  toolkit::RegexObject details;
  // A pattern that cannot be built leaves the details empty and resolution goes on; only a pattern
  // that builds yet matches nothing stops here. SubMatchText takes the match number first, then
  // the group number.
  if (details.Create(kInfoPattern, info)) {
    if (details.MatchCount() == 0) return share_failure::PasswordFilePattern();
    entry.size_text =
        toolkit::TextRightOf(details.SubMatchText(3, 1), "大小："_gbk);
    entry.time_text = details.SubMatchText(1, 1);
    entry.description_text = details.SubMatchText(4, 1);
  }
  // The password is appended straight after the page's quoted form text; an absent one appends
  // nothing.
  const Text form = TextBetween(page, kPasswordFormStart, "'") +
                    call.password.value_or(Text());
  const ShareServiceReply reply =
      PostToShareService(call.root + "ajaxm.php", form, call.address);
  entry.shared_file_name = reply.json.GetText("inf");
  return FinishFileEntry(entry, FileDownloadPage(reply.json),
                         share_failure::PasswordFileDownload(), entries);
}

Text ResolveOpenFile(const Text& page, const ShareCall& call,
                     std::vector<Text>* entries) {
  ShareEntry entry;
  toolkit::RegexObject name;
  toolkit::RegexObject details;
  if (name.Create(kFileNamePattern, page) &&
      details.Create(kOpenInfoPattern, page)) {
    if (name.MatchCount() == 0 || details.MatchCount() == 0) {
      return share_failure::OpenFilePattern();
    }
    // The name comes from the first match; size and time come from group 2 of the first two
    // matches of the alternation.
    entry.shared_file_name = name.SubMatchText(1, 1);
    entry.size_text = details.SubMatchText(1, 2);
    entry.time_text = details.SubMatchText(2, 2);
    // The description gathers group 2 of matches 5 and 6, and group 3 of match 6.
    entry.description_text = details.SubMatchText(5, 2) +
                             details.SubMatchText(6, 2) +
                             details.SubMatchText(6, 3);
  }
  // The page's last frame; its source is an address on the same site.
  const Text frame = TextBetweenFromEnd(page, "/iframe>", "<iframe");
  const Text source = TextBetween(frame, "src=\"", "\"");
  // Method 0 is the table's GET.
  const Text frame_page = HttpRequestXmlHttp(SiteOf(call.address) + source, 0);
  // The quoted value ending in "_c_c" that first follows the marker.
  const Text signed_part =
      TextBetween(frame_page, kSignMarker, kSignEnd) + kSignEnd;
  // The marker text is cut before "_c_c'" and that end is put back, so the last quote pair
  // encloses the value: from "x = 'ab_c_c'" the search yields "ab_c_c".
  const Text sign = TextBetweenFromEnd(signed_part, "'", "'");
  const ShareServiceReply reply = PostToShareService(
      call.root + "ajaxm.php", "action=downprocess&sign=" + sign + "&ves=1",
      call.address);
  return FinishFileEntry(entry, FileDownloadPage(reply.json),
                         share_failure::OpenFileDownload(), entries);
}

}  // namespace lumo::updater
