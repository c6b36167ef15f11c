/*
 * Fetches the update share page and cuts it into fields between case-insensitive text markers;
 * OffersNewVersion and IsMandatory then decide from those fields.
 */
#include "shell/update/share_page.h"

#include <chrono>

#include "toolkit/live_transfer.h"
#include "toolkit/text_cut.h"
#include "toolkit/text_search.h"
#include "toolkit/utf8_text.h"

namespace lumo::shell {
namespace {

using text::operator""_gbk;

// The page is fetched as a desktop browser would ask for it.
constexpr const char* kUserAgent =
    "User-Agent: Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 "
    "(KHTML, like Gecko) Chrome/72.0.3626.96 Safari/537.36";
constexpr std::chrono::seconds kWaitPerPhase{30};

Text Between(const Text& text, const Text& left, const Text& right) {
  return toolkit::TextBetween(text, left, right, 0, /*ignore_case=*/true);
}

}  // namespace

SharePage CutSharePage(const Text& page) {
  SharePage cut;
  // An empty text, from a failed fetch or an empty reply, leaves every other field at its default.
  cut.answered = !page.empty();
  if (!cut.answered) return cut;
  cut.withdrawn = toolkit::SearchForward(page, "来晚啦...文件取消分享了"_gbk, 1, true) > 0;
  cut.notes = Between(page, R"(<span id="filename">)", R"(</span></div><div class="d2">)");
  // Mode, version and time are searched only inside the first inline script, up to "document.title
  // ="; without it all three stay empty.
  const Text script = Between(page, R"(<script type="text/javascript">)", "document.title =");
  // The mode is the text between the first two underscores of the script, e.g. "_SP_" gives "SP".
  cut.mode = Between(script, "_", "_");
  cut.version = Between(script, "（"_gbk, "）"_gbk);
  cut.time = Between(script, "【"_gbk, "】"_gbk);
  return cut;
}

Text FetchSharePage(const Text& address) {
  net::HttpRequest request;
  request.url = text::ToUtf8(address);
  request.headers = {kUserAgent};
  request.timeout = kWaitPerPhase;
  // The windows stay live while the page is on its way.
  const net::HttpResponse response = toolkit::PerformKeepingWindowsLive(request);
  // Any network error yields an empty text, which CutSharePage reports as not answered.
  if (response.error != net::NetError::kNone) return {};
  return toolkit::Utf8ToText(response.body);
}

SharePage ReadSharePage(const Text& address) { return CutSharePage(FetchSharePage(address)); }

bool OffersNewVersion(const SharePage& page, const Text& own_version) {
  return !page.version.empty() && page.version != own_version;
}

bool IsMandatory(const SharePage& page) { return page.mode == "SP"; }

}  // namespace lumo::shell
