// One regular expression run over one subject, with questions about the
// matches. Patterns are in the VBScript dialect (see platform/regex);
// subject, pattern and results are GBK texts; match and submatch indices
// are 1-based. Nothing fails loudly: a rejected pattern or an index out of
// range gives false, "" or 0.
#pragma once

#include <vector>

#include "platform/text/gbk.h"

namespace lumo::toolkit {

using text::Text;

class RegexObject {
 public:
  // Runs `pattern` over `subject`. With `replace_quote_marker` every
  // "#引号" in the pattern stands for a double quote. True when the pattern
  // was accepted (also when nothing matched).
  bool Create(const Text& pattern, const Text& subject,
              bool case_sensitive = false, bool multi_line = true,
              bool global = true, bool replace_quote_marker = false);

  // The pattern last set; "" before any Create.
  Text GetPattern() const;

  // The last subject with the matches (all of them, or the first when not
  // global) replaced. In `replacement`, "$n" or "$nn" is capture group n,
  // "$&" the match, "$`" and "$'" the text before and after it, "$$" a
  // dollar sign. "" when the last pattern was rejected.
  Text Replace(const Text& replacement) const;

  int MatchCount() const;

  // The text of match i; "" when i is outside 1..MatchCount(). `position`,
  // when given, receives the match's 0-based byte offset in the subject.
  Text MatchText(int i, int* position = nullptr) const;

  // The text of capture group j of match i; "" when an index is out of
  // range or the group did not take part. `position`, when given and the
  // indices are valid, receives the group's 0-based byte offset, or -1.
  Text SubMatchText(int i, int j, int* position = nullptr) const;

  // The number of capture groups; 0 when there is no match.
  int SubMatchCount() const;

 private:
  struct Span {
    int start = -1;
    int end = -1;
  };
  struct Match {
    Span whole;
    std::vector<Span> groups;
  };

  const Match* MatchAt(int i) const;
  Text SpanText(const Span& span) const;
  // Appends `replacement` for `match` to `out`, expanding "$" references.
  void ExpandReplacement(const Text& replacement, const Match& match,
                         Text& out) const;

  bool has_pattern_ = false;
  bool executed_ = false;  // the last pattern was accepted and run
  Text pattern_;
  Text subject_;
  int group_count_ = 0;
  std::vector<Match> matches_;  // GBK byte offsets
};

}  // namespace lumo::toolkit
