/*
 * Resolves a folder share page. The header comes from the page, the list form from the page
 * script, and the service's JSON answer decides the outcome. Each listed file goes through the
 * caller's resolve_file, one at a time.
 */
#include "updater/share/folder_share_page.h"

#include <string>

#include "toolkit/text_cut.h"
#include "toolkit/waiting.h"
#include "updater/share/folder_header.h"
#include "updater/share/share_failures.h"
#include "updater/share/share_service.h"

namespace lumo::updater {
namespace {

using text::Text;
using text::operator""_gbk;

constexpr const char* kScriptStart = R"(<script type="text/javascript">)";
constexpr const char* kScriptEnd =
    R"(document.getElementById("load2").style.display="none";)";
constexpr const char* kDescriptionEnd = R"(</span></div><div class="d2">)";

const Text& DescriptionStart() {
  return R"(>说</span><span id="filename">)"_gbk;
}

// A value of the page script, ignoring case, inserted as it stands.
Text ScriptValue(const Text& script, const char* left, const char* right) {
  return toolkit::TextBetween(script, left, right, 0, true);
}

// The form of the folder list request, from the page script and its two
// quoted values.
Text FolderForm(const Text& script, const std::vector<Text>& values,
                const ShareCall& call) {
  // values holds the first two quoted values of the script, sent as t and k; the caller has
  // checked that there are at least two.
  Text form = "lx=" + ScriptValue(script, "'lx':", ",") +
              "&fid=" + ScriptValue(script, "'fid':", ",") +
              "&uid=" + ScriptValue(script, "'uid':'", "',") +
              "&pg=" + ScriptValue(script, "pgs =", ";") +
              "&rep=" + ScriptValue(script, "'rep':'", "',") +
              "&t=" + values[0] + "&k=" + values[1] +
              "&up=" + ScriptValue(script, "'up':", ",");
  // The password is sent only when one was passed, unencoded like the other values.
  if (call.password) form += "&pwd=" + *call.password;
  return form;
}

}  // namespace

Text ResolveFolder(const Text& page, const ShareCall& call,
                   std::vector<Text>* entries,
                   const ResolveFolderFile& resolve_file) {
  const FolderHeader header{
      toolkit::TextBetween(page, "='", "';", 0, true),
      toolkit::TextBetween(page, DescriptionStart(), kDescriptionEnd, 0, true)};
  const Text script =
      toolkit::TextBetween(page, kScriptStart, kScriptEnd, 0, true);
  std::vector<Text> values;
  toolkit::AllTextsBetween(script, "= '", "';", values);
  // Fewer than two values stop resolution before any request is made.
  if (values.size() < 2) return share_failure::FolderScript();

  const ShareServiceReply reply =
      PostToShareService(call.root + "filemoreajax.php",
                         FolderForm(script, values, call), call.address);
  const Text zt = reply.json.GetText("zt");
  const Text info = reply.json.GetText("info");
  // A refusal needs both the status and the exact message; any other pairing falls through to the
  // generic path below.
  if (zt == "3" && info == "密码不正确"_gbk) {
    return share_failure::FolderPassword();
  }
  if (zt == "4" && info == "请刷新，重试"_gbk) {
    return share_failure::FolderRetry();
  }
  std::vector<Text> list = {header.ToText()};
  // The reply text stays the result when the service does not report success or lists no file.
  Text result = reply.text;
  // "sucess" is the service's own spelling.
  if (zt == "1" && info == "sucess") {
    const int count = reply.json.ArrayCount("text");
    for (int k = 0; k < count; ++k) {
      const Text id = reply.json.GetText("text[" + std::to_string(k) + "].id");
      // Each call overwrites result, so it ends as the last file's text; a failed file contributes
      // its failure text to the list.
      result = resolve_file(call.root + id);
      list.push_back(result);
      toolkit::DoEventsIfInput();
    }
  }
  if (entries) *entries = std::move(list);
  return result;
}

}  // namespace lumo::updater
