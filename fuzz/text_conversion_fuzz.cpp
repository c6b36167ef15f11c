// The conversions between GBK, UTF-8, UTF-16 and a page's charset: the
// first byte picks the direction, then come the bytes (for a charset, its
// name first, ended by 0x1E).
#include <QString>
#include <string>
#include <vector>

#include "fuzz/support/fuzz_input.h"
#include "platform/text/gbk.h"
#include "platform/text/qtext.h"
#include "toolkit/gbk_as_utf8.h"
#include "toolkit/utf16_text.h"
#include "toolkit/utf8_text.h"

using lumo::fuzz::FuzzInput;
namespace text = lumo::text;
namespace toolkit = lumo::toolkit;

// The byte is used twice: `direction % 6` picks the case, and the whole byte feeds case 1's second
// argument and case 3's flag. So bytes 1 and 7 both run case 1 but pass different values.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const uint8_t direction = input.TakeByte();
  switch (direction % 6) {
    case 0: {
      const std::string bytes = input.TakeRest();
      text::ToUtf8(bytes);
      // The UTF-8 result is fed back, so the GBK to UTF-8 to GBK round trip runs on whatever the
      // first conversion produced.
      text::FromUtf8(text::ToUtf8(bytes));
      text::ToQString(bytes);
      text::FromPath(bytes);
      break;
    }
    case 1: {
      const std::string bytes = input.TakeRest();
      text::FromUtf8(bytes, static_cast<char>(direction));
      toolkit::Utf8ToText(bytes);
      text::ToPath(bytes);
      break;
    }
    case 2: {
      const std::string bytes = input.TakeRest();
      // Bytes are read as little-endian 16-bit units and an odd trailing byte is dropped. For
      // example, 5 bytes give 2 units, and 0x41 0x00 gives u'A'.
      std::u16string units(bytes.size() / 2, u'\0');
      for (size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(
            static_cast<unsigned char>(bytes[2 * i]) |
            static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
      text::FromUtf16(units);
      toolkit::Utf16ToText(bytes);
      text::FromQString(QString::fromUtf16(units.data(),
                                           static_cast<qsizetype>(units.size())));
      break;
    }
    case 3: {
      const std::string bytes = input.TakeRest();
      text::ToUtf16(bytes);
      // Bit 0x80 of the direction byte is the flag, so bytes 3 and 131 both pick this case but
      // pass different flags.
      toolkit::TextToUtf16(bytes, direction & 0x80);
      break;
    }
    case 4: {
      const std::string charset = input.TakePart();
      text::Text out;
      text::ConvertToGbk(input.TakeRest(), charset, out);
      break;
    }
    case 5: {
      const std::string bytes = input.TakeRest();
      toolkit::GbkAsUtf8 converted(bytes);
      // Every character start of the UTF-8 text, and a few that are not.
      std::vector<int> offsets;
      const std::string& utf8 = converted.utf8();
      // Only lead bytes are kept, since a continuation byte has the form 10xxxxxx, and at most 256
      // offsets are collected.
      for (size_t i = 0; i < utf8.size() && offsets.size() < 256; ++i) {
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80)
          offsets.push_back(static_cast<int>(i));
      }
      // -1 and the text's length lie outside the character starts, so ToGbkOffsets also gets a
      // position before the text and one at its very end.
      offsets.push_back(-1);
      offsets.push_back(static_cast<int>(utf8.size()));
      // The pointers are taken only after `offsets` is complete, because a later push_back could
      // move its storage and leave them dangling.
      std::vector<int*> pointers;
      for (int& offset : offsets) pointers.push_back(&offset);
      converted.ToGbkOffsets(pointers);
      break;
    }
  }
  return 0;
}
