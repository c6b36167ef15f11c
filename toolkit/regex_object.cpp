/*
 * Wraps one regex run. Create resets every result, then stores the pattern (with the quote marker
 * replaced when asked) and the subject. It compiles the UTF-8 form of the pattern and, when that
 * is accepted, keeps every match as GBK byte spans. The query methods reach those spans through
 * MatchAt with 1-based indices, and SpanText cuts them out of the stored subject. Replace walks
 * the same spans in order, copying the gaps between them and expanding the replacement through
 * ExpandReplacement.
 */
#include "toolkit/regex_object.h"

#include "platform/regex/regex.h"
#include "toolkit/gbk_as_utf8.h"
#include "toolkit/text_cut.h"

namespace lumo::toolkit {

using text::operator""_gbk;

bool RegexObject::Create(const Text& pattern, const Text& subject,
                         bool case_sensitive, bool multi_line, bool global,
                         bool replace_quote_marker) {
  // Results are cleared before compiling, so a rejected pattern leaves no matches and Replace
  // gives "", while GetPattern still returns the new pattern.
  matches_.clear();
  executed_ = false;
  group_count_ = 0;
  pattern_ = replace_quote_marker ? ReplaceAll(pattern, "#引号"_gbk, "\"")
                                  : pattern;
  has_pattern_ = true;
  subject_ = subject;

  regex::Regex engine;
  if (!engine.Compile(text::ToUtf8(pattern_),
                      {.ignore_case = !case_sensitive,
                       .multi_line = multi_line})) {
    return false;
  }
  executed_ = true;
  group_count_ = engine.GroupCount();
  const GbkAsUtf8 converted(subject_);
  // The engine's offsets count bytes of the UTF-8 copy; they are turned into GBK offsets below.
  const std::vector<regex::Match> found =
      engine.FindAll(converted.utf8(), global);
  matches_.reserve(found.size());
  std::vector<int*> offsets;
  offsets.reserve(found.size() * (2 + 2 * group_count_));
  for (const regex::Match& m : found) {
    Match& match = matches_.emplace_back();
    match.whole = {m.whole.start, m.whole.end};
    match.groups.reserve(m.groups.size());
    for (const regex::Span& g : m.groups) {
      match.groups.push_back({g.start, g.end});
    }
  }
  // Pointers into matches_ are taken only after it has stopped growing, so no later push can move
  // what they point at; ToGbkOffsets then rewrites every offset in one pass.
  for (Match& match : matches_) {
    offsets.push_back(&match.whole.start);
    offsets.push_back(&match.whole.end);
    for (Span& g : match.groups) {
      offsets.push_back(&g.start);
      offsets.push_back(&g.end);
    }
  }
  converted.ToGbkOffsets(offsets);
  return true;
}

Text RegexObject::GetPattern() const { return has_pattern_ ? pattern_ : Text(); }

int RegexObject::MatchCount() const {
  return static_cast<int>(matches_.size());
}

int RegexObject::SubMatchCount() const {
  return matches_.empty() ? 0 : group_count_;
}

const RegexObject::Match* RegexObject::MatchAt(int i) const {
  if (i < 1 || i > MatchCount()) return nullptr;
  return &matches_[i - 1];
}

Text RegexObject::SpanText(const Span& span) const {
  // A negative start, as for a group that did not take part, gives "".
  if (span.start < 0 || span.end < span.start) return {};
  return subject_.substr(span.start, span.end - span.start);
}

Text RegexObject::MatchText(int i, int* position) const {
  const Match* match = MatchAt(i);
  if (!match) return {};
  if (position) *position = match->whole.start;
  return SpanText(match->whole);
}

Text RegexObject::SubMatchText(int i, int j, int* position) const {
  const Match* match = MatchAt(i);
  if (!match || j < 1 || j > static_cast<int>(match->groups.size())) return {};
  const Span& group = match->groups[j - 1];
  if (position) *position = group.start;
  return SpanText(group);
}

void RegexObject::ExpandReplacement(const Text& replacement,
                                    const Match& match, Text& out) const {
  const size_t n = replacement.size();
  for (size_t i = 0; i < n; ++i) {
    const char c = replacement[i];
    // A '$' with nothing after it is copied as it stands.
    if (c != '$' || i + 1 == n) {
      out.push_back(c);
      continue;
    }
    const char next = replacement[i + 1];
    const auto is_digit = [](char d) { return d >= '0' && d <= '9'; };
    if (next == '$') {
      out.push_back('$');
      ++i;
    } else if (next == '&') {
      out += SpanText(match.whole);
      ++i;
    } else if (next == '`') {
      out.append(subject_, 0, match.whole.start);
      ++i;
    } else if (next == '\'') {
      out.append(subject_, match.whole.end);
      ++i;
    } else if (is_digit(next)) {
      // Two digits when they name a group, else one, else literal.
      int group = 0;
      size_t used = 0;
      // Example: with 12 groups "$12" is group 12; with 3 groups it is group 1 followed by a
      // literal "2". "$0" names no group, so the '$' is copied and the "0" is copied on the next
      // step.
      if (i + 2 < n && is_digit(replacement[i + 2])) {
        const int two = (next - '0') * 10 + (replacement[i + 2] - '0');
        if (two >= 1 && two <= group_count_) {
          group = two;
          used = 2;
        }
      }
      if (used == 0 && next - '0' >= 1 && next - '0' <= group_count_) {
        group = next - '0';
        used = 1;
      }
      if (used == 0) {
        out.push_back(c);
        continue;
      }
      out += SpanText(match.groups[group - 1]);
      i += used;
    } else {
      // Any other character after '$' leaves the '$' literal; that character is handled on the
      // next step.
      out.push_back(c);
    }
  }
}

Text RegexObject::Replace(const Text& replacement) const {
  if (!executed_) return {};
  Text out;
  size_t copied = 0;
  for (const Match& match : matches_) {
    // Copies the subject from the end of the previous match to this match's start; e.g. subject
    // "a1b2", pattern \d and "<$&>" give "a<1>b<2>".
    out.append(subject_, copied, match.whole.start - copied);
    ExpandReplacement(replacement, match, out);
    copied = match.whole.end;
  }
  out.append(subject_, copied);
  return out;
}

}  // namespace lumo::toolkit
