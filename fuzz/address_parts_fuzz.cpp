// The parts of an address that a connection is made from, and the
// percent-encoding of address bytes, on an address from the input (after
// one option byte).
#include "fuzz/support/fuzz_input.h"
#include "platform/net/percent_encoding.h"
#include "updater/request/url_parts.h"

using lumo::fuzz::FuzzInput;
namespace updater = lumo::updater;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const uint8_t options = input.TakeByte();
  const int levels = input.TakeInt(-2, 5);
  const lumo::text::Text url = input.TakeRest();
  updater::UrlHost(url, options & 1, options & 2);
  updater::UrlHost(url, options & 1, options & 2, levels);
  updater::UrlPort(url);
  updater::UrlPath(url);
  lumo::net::PercentEncode(url, [](unsigned char byte) {
    return byte > 0x20 && byte < 0x7f;
  });
  return 0;
}
