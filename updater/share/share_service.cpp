/*
 * Wraps the service's ajax exchange: a form post with a Referer, the reply cut at its first NUL
 * and parsed as JSON, and the redirect read that yields a file's address.
 */
#include "updater/share/share_service.h"

#include "toolkit/http_request_win_http.h"
#include "toolkit/text_cut.h"
#include "toolkit/text_list.h"
#include "updater/request/http_request_win_inet.h"

namespace lumo::updater {

ShareServiceReply PostToShareService(const text::Text& script_address,
                                     const text::Text& form,
                                     const text::Text& referer) {
  text::Text headers = "Referer: " + referer;
  const std::string bytes = HttpRequestWinInet(
      script_address, {.method = 1, .body_text = form, .headers = &headers});
  ShareServiceReply reply;
  // With no NUL the whole reply is kept.
  reply.text = bytes.substr(0, bytes.find('\0'));
  reply.json.Parse(reply.text);
  return reply;
}

text::Text FileDownloadPage(const JsonScript& reply) {
  return reply.GetText("dom") + "/file/" + reply.GetText("url");
}

bool ReadDownloadLink(const text::Text& download_page, text::Text& link) {
  text::Text head;
  const text::Text body = toolkit::HttpRequestWinHttp(
      download_page, {.response_headers = &head, .no_redirects = true});
  // A body means no bare redirect came, which counts as failure; link is still assigned when the
  // Location turns out empty.
  if (!body.empty()) return false;
  link = toolkit::TrimSpaces(toolkit::TextBetween(head, "Location:", "\r\n"));
  return !link.empty();
}

}  // namespace lumo::updater
