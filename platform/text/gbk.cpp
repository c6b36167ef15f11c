#include "platform/text/gbk.h"

#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

namespace lumo::text {
namespace {

// glibc calls Microsoft's code page 936 "CP936"; it is GBK plus the euro
// sign at 0x80, which is what the original platform wrote.
constexpr const char* kGbk = "CP936";

// One iconv descriptor. Opening one loads glibc's conversion module for
// its charsets, which costs more than converting a whole page, so each
// thread keeps the descriptors it has used (ThreadConverter below).
class Converter {
 public:
  Converter(std::string to, std::string from)
      : to_(std::move(to)),
        from_(std::move(from)),
        cd_(iconv_open(to_.c_str(), from_.c_str())) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  bool Converts(std::string_view to, std::string_view from) const {
    return to_ == to && from_ == from;
  }

  // Converts `in`; on a byte sequence it cannot convert it calls
  // `on_bad(in, left)`, which appends a stand-in and returns how many input
  // bytes to skip. Every call starts from the initial shift state, so what
  // an earlier call left behind never changes the result.
  template <typename OnBad>
  std::string Run(std::string_view in, OnBad on_bad) {
    std::string out;
    out.reserve(in.size() * 2 + 8);
    Append(in, on_bad, out);
    return out;
  }

  // As Run, appending to `out`.
  template <typename OnBad>
  void Append(std::string_view in, OnBad on_bad, std::string& out) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in.data());
    size_t left = in.size();
    char buffer[4096];
    while (left > 0) {
      char* dst = buffer;
      size_t room = sizeof buffer;
      size_t r = iconv(cd_, &src, &left, &dst, &room);
      out.append(buffer, dst - buffer);
      if (r != static_cast<size_t>(-1)) break;
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL (truncated sequence at the end).
      size_t skip = on_bad(out, src, left);
      if (skip == 0 || skip > left) skip = left;
      src += skip;
      left -= skip;
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    // Flush any shift state.
    char* dst = buffer;
    size_t room = sizeof buffer;
    iconv(cd_, nullptr, nullptr, &dst, &room);
    out.append(buffer, dst - buffer);
  }

 private:
  std::string to_;
  std::string from_;
  iconv_t cd_;
};

// Far more than the four fixed directions and the charsets of the pages
// one session meets; beyond it the converter used least recently goes.
constexpr size_t kConvertersPerThread = 16;

// The calling thread's converter from `from` to `to`, opened on its first
// use and kept until the thread ends; null when iconv knows no such
// conversion (nothing is kept then).
Converter* ThreadConverter(std::string_view to, std::string_view from) {
  thread_local std::vector<std::unique_ptr<Converter>> converters;
  auto found = std::find_if(
      converters.begin(), converters.end(),
      [&](const auto& converter) { return converter->Converts(to, from); });
  if (found == converters.end()) {
    auto opened =
        std::make_unique<Converter>(std::string(to), std::string(from));
    if (!opened->ok()) return nullptr;
    if (converters.size() == kConvertersPerThread)
      converters.erase(converters.begin());
    converters.push_back(std::move(opened));
    return converters.back().get();
  }
  // The most recently used stay at the back.
  std::rotate(found, found + 1, converters.end());
  return converters.back().get();
}

// Between GBK and UTF-8 (or UTF-16) the bytes below 0x80 are the same
// characters, and pages are mostly such markup, while iconv spends far more
// per byte than a copy. So those bytes are copied (`ascii_width` bytes out
// per byte in: 2 for UTF-16LE), and only the runs of other characters go
// through iconv. `RunEnd(in, at)` is where the run starting at `at` ends:
// always where a character ends and where the handling of a bad sequence
// ends too, so the result is exactly that of converting the whole text.
template <typename RunEnd, typename OnBad>
std::string ConvertAsciiApart(Converter& cv, std::string_view in, int ascii_width,
                              RunEnd run_end, OnBad on_bad) {
  std::string out;
  out.reserve(in.size() * 2 + 8);
  size_t at = 0;
  while (at < in.size()) {
    size_t ascii_end = at;
    while (ascii_end < in.size() && static_cast<unsigned char>(in[ascii_end]) < 0x80) ++ascii_end;
    if (ascii_width == 1) {
      out.append(in.data() + at, ascii_end - at);
    } else {
      for (size_t i = at; i < ascii_end; ++i) {
        out.push_back(in[i]);
        out.push_back('\0');
      }
    }
    if (ascii_end == in.size()) break;
    const size_t end = run_end(in, ascii_end);
    cv.Append(in.substr(ascii_end, end - ascii_end), on_bad, out);
    at = end;
  }
  return out;
}

// A run of GBK characters other than ASCII: a lead byte always takes the
// byte after it, as the converter and its bad-sequence handling do.
size_t GbkRunEnd(std::string_view gbk, size_t at) {
  while (at < gbk.size() && static_cast<unsigned char>(gbk[at]) >= 0x80) {
    at += IsLeadByte(static_cast<unsigned char>(gbk[at])) && at + 1 < gbk.size() ? 2 : 1;
  }
  return at;
}

// A run of UTF-8 bytes from 0x80 up: every such byte belongs to a
// character of more than one byte (or to a broken one), never to ASCII.
size_t Utf8RunEnd(std::string_view utf8, size_t at) {
  while (at < utf8.size() && static_cast<unsigned char>(utf8[at]) >= 0x80) ++at;
  return at;
}

// Length of the UTF-8 sequence that starts with `lead` (1 for a stray byte).
size_t Utf8SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  if (lead >= 0xC2) return 2;
  return 1;
}

// U+FFFD, little endian.
constexpr std::string_view kReplacementUtf16 = "\xFD\xFF";

// UTF-16LE bytes as the units they spell.
std::u16string Utf16Units(const std::string& bytes) {
  std::u16string units(bytes.size() / 2, u'\0');
  std::memcpy(units.data(), bytes.data(), units.size() * 2);
  return units;
}

Text Utf8ToGbk(std::string_view utf8, char replacement) {
  Converter* cv = ThreadConverter(kGbk, "UTF-8");
  if (!cv) return {};
  return ConvertAsciiApart(*cv, utf8, 1, Utf8RunEnd, [&](std::string& out, const char* at, size_t left) {
    out.push_back(replacement);
    // Skip the character, or only as much of a broken one as is really
    // part of it: "a\xC3z" keeps its "z".
    const size_t n = Utf8SequenceLength(static_cast<unsigned char>(*at));
    size_t skip = 1;
    while (skip < n && skip < left &&
           (static_cast<unsigned char>(at[skip]) & 0xC0) == 0x80) {
      ++skip;
    }
    return skip;
  });
}

}  // namespace

Text FromUtf8(std::string_view utf8, char replacement) {
  return Utf8ToGbk(utf8, replacement);
}

std::string ToUtf8(std::string_view gbk) {
  Converter* cv = ThreadConverter("UTF-8", kGbk);
  if (!cv) return {};
  return ConvertAsciiApart(*cv, gbk, 1, GbkRunEnd, [](std::string& out, const char* at, size_t left) {
    out.append("\xEF\xBF\xBD");
    // A lead byte takes its trail byte with it; anything else is one byte.
    return IsLeadByte(static_cast<unsigned char>(*at)) && left >= 2 ? 2 : 1;
  });
}

Text FromUtf16(std::u16string_view utf16, char replacement) {
  Converter* cv = ThreadConverter(kGbk, "UTF-16LE");
  if (!cv) return {};
  std::string_view bytes(reinterpret_cast<const char*>(utf16.data()),
                         utf16.size() * 2);
  return cv->Run(bytes, [&](std::string& out, const char* at, size_t left) {
    out.push_back(replacement);
    // A surrogate pair is one character.
    unsigned unit = static_cast<unsigned char>(at[0]) |
                    (left > 1 ? static_cast<unsigned char>(at[1]) << 8 : 0);
    return (unit >= 0xD800 && unit <= 0xDBFF && left >= 4) ? 4 : 2;
  });
}

std::u16string ToUtf16(std::string_view gbk) {
  Converter* cv = ThreadConverter("UTF-16LE", kGbk);
  if (!cv) return {};
  return Utf16Units(
      ConvertAsciiApart(*cv, gbk, 2, GbkRunEnd, [](std::string& out, const char* at, size_t left) {
        out.append(kReplacementUtf16);
        return IsLeadByte(static_cast<unsigned char>(*at)) && left >= 2 ? 2
                                                                        : 1;
      }));
}

bool ConvertToGbk(std::string_view bytes, const std::string& charset,
                  Text& out) {
  // Web pages that say "gb2312" mean its EUC form, which Windows reads as
  // code page 936; glibc's "GB2312" is the bare 94x94 set, so map the name.
  std::string name;
  for (char c : charset) name.push_back(static_cast<char>(std::tolower(c)));
  if (name == "gb2312" || name == "gbk" || name == "x-gbk" ||
      name == "gb_2312-80" || name == "cp936") {
    out = Text(bytes);
    return true;
  }
  // A character GBK lacks is one "?", however many bytes it takes in the
  // page's charset: the page is read as characters first.
  if (name == "utf-8" || name == "utf8") {
    out = Utf8ToGbk(bytes, '?');
    return true;
  }
  Converter* cv = ThreadConverter("UTF-16LE", charset);
  if (!cv) return false;
  // A byte that starts no character of the charset is one U+FFFD.
  out = FromUtf16(Utf16Units(cv->Run(bytes, [](std::string& o, const char*, size_t) {
    o.append(kReplacementUtf16);
    return size_t{1};
  })));
  return true;
}

}  // namespace lumo::text
