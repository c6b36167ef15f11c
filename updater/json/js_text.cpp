/*
 * Turns nlohmann JSON values into the texts a JavaScript engine produces. JsStringify recurses
 * through AppendStringified and quotes strings and member names with AppendQuoted. AppendQuoted
 * decodes each UTF-8 sequence to decide whether it needs an escape. JsToString follows toString()
 * rules instead. Both write numbers through NumberText, which keeps integers exact and hands
 * doubles to JsNumberText.
 */
#include "updater/json/js_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace lumo::updater {
namespace {

// Characters that JSON.stringify writes as \u escapes besides the ones with
// a short escape: controls, and characters that are invisible or that some
// JavaScript parsers take as line breaks.
bool InEscapeSet(char32_t c) {
  return c <= 0x1F || (c >= 0x7F && c <= 0x9F) || c == 0xAD ||
         (c >= 0x600 && c <= 0x604) || c == 0x70F || c == 0x17B4 ||
         c == 0x17B5 || (c >= 0x200C && c <= 0x200F) ||
         (c >= 0x2028 && c <= 0x202F) || (c >= 0x2060 && c <= 0x206F) ||
         c == 0xFEFF || (c >= 0xFFF0 && c <= 0xFFFF);
}

// Length of the UTF-8 sequence that begins with `lead`; the document holds
// valid UTF-8 only, so the sequence is complete.
size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  return 2;
}

char32_t DecodeSequence(const std::string& s, size_t at, size_t length) {
  const auto byte = [&](size_t i) {
    return static_cast<unsigned char>(s[at + i]);
  };
  if (length == 1) return byte(0);
  // The lead byte keeps its low 7 - length bits. For three bytes that mask is 0x7F >> 3 = 0x0F, so
  // E4 B8 AD gives 4, then 0x138, then 0x4E2D.
  char32_t c = byte(0) & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) c = (c << 6) | (byte(i) & 0x3F);
  return c;
}

void AppendQuoted(const std::string& s, std::string& out) {
  out.push_back('"');
  for (size_t i = 0; i < s.size();) {
    size_t length = SequenceLength(static_cast<unsigned char>(s[i]));
    // A sequence cut off by the end of the string is shortened so that no byte past the end is
    // read.
    if (i + length > s.size()) length = s.size() - i;
    const char32_t c = DecodeSequence(s, i, length);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\f': out += "\\f"; break;
      case '\r': out += "\\r"; break;
      default:
        if (InEscapeSet(c)) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x",
                        static_cast<unsigned>(c));
          out += escape;
        } else {
          // Characters without an escape are copied as their original bytes, not re-encoded.
          out.append(s, i, length);
        }
    }
    i += length;
  }
  out.push_back('"');
}

// Integers read from the text keep all their digits; fractions and
// integers too large for 64 bits are doubles, written as JavaScript does.
std::string NumberText(const Json& value) {
  // nlohmann also reports unsigned values as integers, so the signed branch has to exclude them
  // before reading an int64.
  if (value.is_number_integer() && !value.is_number_unsigned()) {
    return std::to_string(value.get<std::int64_t>());
  }
  if (value.is_number_unsigned()) {
    return std::to_string(value.get<std::uint64_t>());
  }
  return JsNumberText(value.get<double>());
}

void AppendStringified(const Json& value, std::string& out) {
  switch (value.type()) {
    case Json::value_t::string:
      AppendQuoted(value.get_ref<const std::string&>(), out);
      return;
    case Json::value_t::boolean:
      out += value.get<bool>() ? "true" : "false";
      return;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      out += NumberText(value);
      return;
    case Json::value_t::number_float:
      // JSON.stringify writes NaN and the infinities as null.
      out += std::isfinite(value.get<double>()) ? NumberText(value) : "null";
      return;
    case Json::value_t::array: {
      out.push_back('[');
      bool first = true;
      for (const Json& item : value) {
        if (!first) out.push_back(',');
        first = false;
        AppendStringified(item, out);
      }
      out.push_back(']');
      return;
    }
    case Json::value_t::object: {
      out.push_back('{');
      bool first = true;
      for (const auto& [name, item] : value.items()) {
        if (!first) out.push_back(',');
        first = false;
        AppendQuoted(name, out);
        out.push_back(':');
        AppendStringified(item, out);
      }
      out.push_back('}');
      return;
    }
    default:
      // Null, and every type not handled above, is written as null.
      out += "null";
  }
}

}  // namespace

std::string JsNumberText(double number) {
  if (std::isnan(number)) return "NaN";
  if (std::isinf(number)) return number < 0 ? "-Infinity" : "Infinity";
  if (number == 0) return "0";  // -0 too
  if (number < 0) return "-" + JsNumberText(-number);

  // The shortest round-trip digits d.ddd and the exponent e, from which
  // the value is 0.dddd x 10^n with n = e + 1.
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, number,
                                 std::chars_format::scientific)
                       .ptr;
  std::string scientific(buffer, end);
  const size_t e_at = scientific.find('e');
  std::string digits;
  for (size_t i = 0; i < e_at; ++i) {
    if (scientific[i] != '.') digits.push_back(scientific[i]);
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  // For 1234.5, to_chars gives "1.2345e+03": digits "12345", k = 5 and n = 4. The second form
  // below then yields "1234.5".
  const int n = std::atoi(scientific.c_str() + e_at + 1) + 1;
  const int k = static_cast<int>(digits.size());

  // 1e20 has digits "1" and n = 21, so it prints as 1 followed by 20 zeros. 1e21 has n = 22 and
  // falls through to "1e+21".
  if (k <= n && n <= 21) return digits + std::string(n - k, '0');
  if (0 < n && n <= 21) return digits.substr(0, n) + "." + digits.substr(n);
  // 0.000001 gives "1e-06", so n = -5 and the text is "0." + five zeros + "1". 1e-7 has n = -6 and
  // becomes "1e-7".
  if (-6 < n && n <= 0) return "0." + std::string(-n, '0') + digits;
  const int exponent = n - 1;
  std::string text = digits.substr(0, 1);
  if (k > 1) text += "." + digits.substr(1);
  text += exponent < 0 ? "e-" : "e+";
  text += std::to_string(exponent < 0 ? -exponent : exponent);
  return text;
}

std::string JsToString(const Json& value) {
  switch (value.type()) {
    case Json::value_t::string:
      return value.get<std::string>();
    case Json::value_t::boolean:
      return value.get<bool>() ? "true" : "false";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return NumberText(value);
    case Json::value_t::object:
      return "[object Object]";
    case Json::value_t::array: {
      std::string text;
      bool first = true;
      for (const Json& item : value) {
        if (!first) text.push_back(',');
        first = false;
        // Nested arrays flatten into one comma list, and a null element adds nothing between its
        // commas.
        text += JsToString(item);
      }
      return text;
    }
    default:
      return "";
  }
}

std::string JsStringify(const Json& value) {
  std::string text;
  AppendStringified(value, text);
  return text;
}

}  // namespace lumo::updater
