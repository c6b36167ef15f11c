// The request routines of both programs over a stand-in transport that
// serves the input as the server's answer. Input: a byte that picks the
// routine and its switches, a byte for the method, then the address, the
// request header lines and the cookies to send, then the server's answers,
// separated by 0x1E.
#include <string>
#include <vector>

#include "fuzz/support/fuzz_input.h"
#include "fuzz/support/qt_application.h"
#include "fuzz/support/stand_in_answers.h"
#include "toolkit/http_get_bytes_xml_http.h"
#include "toolkit/http_request_win_http.h"
#include "updater/request/http_request_win_inet.h"
#include "updater/request/http_request_xml_http.h"

using lumo::fuzz::FuzzInput;
using lumo::text::Text;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  lumo::fuzz::EnsureQtApplication();  // the routines run window events
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const uint8_t switches = input.TakeByte();
  const int method = input.TakeInt(-1, 14);
  const Text address = input.TakePart();
  Text headers = input.TakePart();
  Text cookies = input.TakePart();
  std::vector<std::string> answers;
  while (!input.empty()) answers.push_back(input.TakePart());
  lumo::fuzz::ServeAnswers(std::move(answers));

  Text new_cookies;
  Text response_headers;
  Text location;
  Text status;
  std::string bytes;
  switch (switches % 4) {
    case 0:
      lumo::toolkit::HttpRequestWinHttp(
          address, {.method = method,
                    .body_text = Text("a=1"),
                    .cookies = &cookies,
                    .new_cookies = &new_cookies,
                    .extra_headers = headers,
                    .response_headers = &response_headers,
                    .no_redirects = (switches & 0x04) != 0,
                    .location = &location,
                    .status = &status,
                    .response_bytes = &bytes,
                    .merge_cookies = (switches & 0x08) != 0,
                    .default_headers = (switches & 0x10) != 0,
                    .normalize_headers = (switches & 0x20) != 0});
      break;
    case 1:
      lumo::toolkit::HttpGetBytesXmlHttp(address);
      break;
    case 2:
      lumo::updater::HttpRequestXmlHttp(address, method, headers);
      break;
    case 3: {
      std::optional<Text> sent_cookies;
      if (switches & 0x40) sent_cookies = cookies;
      lumo::updater::HttpRequestWinInet(
          address, {.method = method,
                    .body_text = Text("a=1"),
                    .cookies = sent_cookies,
                    .new_cookies = &new_cookies,
                    .headers = &headers,
                    .response_headers = &response_headers,
                    .no_redirect = (switches & 0x04) != 0,
                    .merge_cookies = (switches & 0x08) != 0,
                    .complete_headers = (switches & 0x10) != 0,
                    .normalize_header_names = (switches & 0x20) != 0});
      break;
    }
  }
  return 0;
}
