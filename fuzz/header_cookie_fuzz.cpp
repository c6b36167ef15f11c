// The header and cookie utilities of both programs on texts from the
// input: a header block, a header name, the cookies sent and the cookies
// set, separated by 0x1E.
#include <vector>

#include "fuzz/support/fuzz_input.h"
#include "toolkit/cookie_list.h"
#include "toolkit/header_block.h"
#include "toolkit/response_head.h"
#include "toolkit/text_list.h"
#include "updater/request/header_value.h"

using lumo::fuzz::FuzzInput;
using lumo::text::Text;
namespace toolkit = lumo::toolkit;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const uint8_t flags = input.TakeByte();
  const Text block = input.TakePart();
  const Text name = input.TakePart();
  Text old_cookies = input.TakePart();
  Text new_cookies = input.TakePart();

  toolkit::NormalizeHeaderBlock(block);
  toolkit::HeaderValueByName(block, name);
  toolkit::CapitalizeFirst(name);
  std::vector<Text> set;
  for (const Text& line : toolkit::ResponseHeadLines(block)) {
    Text cookie;
    if (toolkit::CookieOfSetCookieLine(line, cookie)) set.push_back(cookie);
    lumo::updater::HeaderValue(line);
  }
  toolkit::CookieListHasName(set, name);
  toolkit::CookieName(name);
  toolkit::MergeCookies(old_cookies, new_cookies);

  toolkit::TrimSpaces(block);
  toolkit::RemoveDuplicateItems(block, name, flags & 1);
  std::vector<Text> characters;
  toolkit::SplitCharacters(block, characters);
  toolkit::IndexOfText(characters, name);
  return 0;
}
