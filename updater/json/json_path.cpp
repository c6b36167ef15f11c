/*
 * Turns a JavaScript-style member path into its list of step names, reading it without evaluating
 * anything. ParseJsonPath first requires the leading identifier to equal the root name exactly. It
 * then loops over steps, each either '.' plus an identifier or '[' plus a number or quoted name
 * and ']'. PathReader keeps a single cursor into the text and skips blanks before every token, so
 * "da . a [ 1 ]" gives the steps a and 1. Any malformed step makes the whole result nullopt.
 */
#include "updater/json/json_path.h"

#include <charconv>

#include "updater/json/js_text.h"

namespace lumo::updater {
namespace {

class PathReader {
 public:
  explicit PathReader(std::string_view path) : path_(path) {}

  bool AtEnd() {
    SkipBlanks();
    return at_ == path_.size();
  }

  bool Take(char c) {
    SkipBlanks();
    if (at_ < path_.size() && path_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }

  // An identifier; bytes of non-ASCII characters count as letters, as
  // JavaScript allows letters of any script in names.
  std::optional<std::string> Identifier() {
    SkipBlanks();
    const size_t start = at_;
    while (at_ < path_.size() && IsNameByte(path_[at_], at_ == start)) ++at_;
    if (at_ == start) return std::nullopt;
    return std::string(path_.substr(start, at_ - start));
  }

  // What stands between brackets: a number, or a quoted name.
  std::optional<std::string> BracketKey() {
    SkipBlanks();
    if (at_ < path_.size() && (path_[at_] == '"' || path_[at_] == '\'')) {
      return Quoted();
    }
    return Number();
  }

 private:
  static bool IsNameByte(char c, bool first) {
    const auto u = static_cast<unsigned char>(c);
    // Bytes from 0x80 up are accepted one by one, so every byte of a multi-byte UTF-8 character
    // passes. A digit is allowed only after the first byte, so "1a" is no identifier.
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_' ||
           u == '$' || u >= 0x80 || (!first && u >= '0' && u <= '9');
  }

  void SkipBlanks() {
    while (at_ < path_.size() &&
           (path_[at_] == ' ' || path_[at_] == '\t' || path_[at_] == '\r' ||
            path_[at_] == '\n')) {
      ++at_;
    }
  }

  // A number names the member its JavaScript text names: [01] is [1],
  // [-1] and [1.5] name members that no array has.
  std::optional<std::string> Number() {
    const size_t start = at_;
    if (at_ < path_.size() && path_[at_] == '-') ++at_;
    const size_t digits = at_;
    // The scan takes digits and dots loosely; from_chars below then refuses text such as "1.2.3",
    // because it stops before the scanned end.
    while (at_ < path_.size() &&
           ((path_[at_] >= '0' && path_[at_] <= '9') || path_[at_] == '.')) {
      ++at_;
    }
    if (at_ == digits) return std::nullopt;
    double value = 0;
    const char* end = path_.data() + at_;
    const auto result = std::from_chars(path_.data() + start, end, value);
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return JsNumberText(value);
  }

  // Reads up to the matching quote, decoding backslash escapes. A raw line break fails the name,
  // and so does running out of text before the closing quote.
  std::optional<std::string> Quoted() {
    const char quote = path_[at_++];
    std::string name;
    while (at_ < path_.size()) {
      char c = path_[at_++];
      if (c == quote) return name;
      if (c == '\r' || c == '\n') return std::nullopt;
      if (c == '\\') {
        // A backslash as the last character has nothing to escape, so the name fails.
        if (at_ == path_.size()) return std::nullopt;
        c = path_[at_++];
        switch (c) {
          case 'n': c = '\n'; break;
          case 'r': c = '\r'; break;
          case 't': c = '\t'; break;
          case 'b': c = '\b'; break;
          case 'f': c = '\f'; break;
          case 'v': c = '\v'; break;
          // An escaped 0 puts a real NUL byte inside the name. Any escape not listed, such as \'
          // or \\, stands for the character itself.
          case '0': c = '\0'; break;
          default: break;
        }
      }
      name.push_back(c);
    }
    return std::nullopt;
  }

  std::string_view path_;
  size_t at_ = 0;
};

}  // namespace

std::optional<JsonKeys> ParseJsonPath(std::string_view path,
                                      std::string_view root_name) {
  PathReader reader(path);
  // A missing identifier never equals the root name, so an empty path or one starting with '['
  // fails here. So does a longer name such as "daX" for root "da".
  if (reader.Identifier() != root_name) return std::nullopt;
  JsonKeys keys;
  while (!reader.AtEnd()) {
    std::optional<std::string> key;
    // Only these two step forms exist; any other character, such as '(', leaves key empty and the
    // path is refused below.
    if (reader.Take('.')) {
      key = reader.Identifier();
    } else if (reader.Take('[')) {
      key = reader.BracketKey();
      // A key without its closing bracket is dropped, so the whole path fails.
      if (key && !reader.Take(']')) key.reset();
    }
    if (!key) return std::nullopt;
    keys.push_back(std::move(*key));
  }
  return keys;
}

}  // namespace lumo::updater
