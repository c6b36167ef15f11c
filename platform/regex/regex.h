// Regular expressions in the dialect of the VBScript/JScript engine that
// every pattern of the system is written for, run on PCRE2 with JIT:
// "." matches anything but LF; "^" and "$" match only at the ends of the
// subject, or with multi-line also after and before CR and LF; \w, \d and
// \b are ASCII; \xhh and \uhhhh escapes; a back reference to a group that
// did not take part matches the empty text; after an empty match the
// search goes on one character later. Subjects and patterns are UTF-8.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace lumo::regex {

// Byte offsets into the UTF-8 subject; -1 for a group that did not take
// part in the match.
struct Span {
  int start = -1;
  int end = -1;
  bool matched() const { return start >= 0; }
};

struct Match {
  Span whole;
  std::vector<Span> groups;  // capture group n at index n - 1
};

struct RegexOptions {
  bool ignore_case = false;
  bool multi_line = false;
};

class Regex {
 public:
  struct Compiled;

  Regex();
  ~Regex();
  Regex(Regex&&) noexcept;
  Regex& operator=(Regex&&) noexcept;

  // False when the pattern is not valid UTF-8 or not a valid expression;
  // the object then matches nothing.
  // Patterns compiled before are taken from a cache.
  bool Compile(std::string_view pattern, const RegexOptions& options);
  bool ok() const;
  int GroupCount() const;

  // The matches in subject order: every one when `global`, else the first.
  std::vector<Match> FindAll(std::string_view subject, bool global) const;

 private:
  std::shared_ptr<const Compiled> compiled_;
};

}  // namespace lumo::regex
