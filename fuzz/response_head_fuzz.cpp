// What the download reads from a reply's head: its fields, length, range
// and file name, from a head (all of the input but the first eight bytes,
// which give a byte count for the request's header block and the size
// text).
#include <cstring>

#include "fuzz/support/fuzz_input.h"
#include "platform/net/body_framing.h"
#include "updater/download/byte_size_text.h"
#include "updater/download/download_header.h"
#include "updater/download/response_head.h"

using lumo::fuzz::FuzzInput;
namespace updater = lumo::updater;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  std::int64_t count = 0;
  for (int i = 0; i < 8; ++i) count = (count << 8) | input.TakeByte();
  const std::string head = input.TakeRest();
  updater::HeaderField(head, "Content-Type");
  lumo::net::BodyFramingOf(head);
  updater::ContentRangeOf(head);
  updater::FileNameFromHead(head);
  updater::HeaderLines(updater::DownloadHeaderBlock(count));
  updater::HeaderLines(head);
  updater::FormatByteSize(static_cast<double>(count));
  return 0;
}
