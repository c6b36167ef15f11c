#define PCRE2_CODE_UNIT_WIDTH 8
#include "platform/regex/regex.h"

#include <pcre2.h>

#include <list>
#include <mutex>
#include <string>
#include <utility>

namespace lumo::regex {
namespace {

// JIT matching of long pages with repeated groups ("(.|\n)*" over a whole
// page) needs far more than PCRE2's default 32 KB machine stack. The stack
// is reserved once per thread and grows only as far as a match needs it.
constexpr size_t kJitStackStart = 32 * 1024;
constexpr size_t kJitStackMax = 64 * 1024 * 1024;

// The match context that carries the thread's JIT stack.
class JitStack {
 public:
  JitStack()
      : stack_(pcre2_jit_stack_create(kJitStackStart, kJitStackMax, nullptr)),
        context_(pcre2_match_context_create(nullptr)) {
    if (stack_ && context_) {
      pcre2_jit_stack_assign(context_, nullptr, stack_);
    }
  }
  ~JitStack() {
    pcre2_match_context_free(context_);
    pcre2_jit_stack_free(stack_);
  }
  JitStack(const JitStack&) = delete;
  JitStack& operator=(const JitStack&) = delete;
  pcre2_match_context* context() const { return context_; }

  static pcre2_match_context* ForThisThread() {
    thread_local JitStack stack;
    return stack.context();
  }

 private:
  pcre2_jit_stack* stack_;
  pcre2_match_context* context_;
};

// In the dialect, multi-line "^" and "$" also match after and before a CR;
// PCRE2 (with LF as its newline, so that "." still matches CR) needs that
// spelled out. Escapes and character classes are copied unchanged.
std::string WithCrLineEnds(std::string_view pattern) {
  std::string out;
  out.reserve(pattern.size() + 16);
  bool in_class = false;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '\\' && i + 1 < pattern.size()) {
      out.push_back(c);
      out.push_back(pattern[++i]);
    } else if (in_class) {
      out.push_back(c);
      if (c == ']') in_class = false;
    } else if (c == '[') {
      out.push_back(c);
      in_class = true;
      // "[]" and "[^]" close at once; a "]" there is not a member.
      if (i + 1 < pattern.size() && pattern[i + 1] == '^') {
        out.push_back(pattern[++i]);
      }
    } else if (c == '^') {
      out += "(?:^|(?<=\\r))";
    } else if (c == '$') {
      out += "(?:$|(?=\\r))";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

struct Regex::Compiled {
  pcre2_code* code = nullptr;
  ~Compiled() { pcre2_code_free(code); }
};

namespace {

// Compiling a pattern (and its JIT code) costs far more than running it
// over a page, and the program runs the same few patterns again and again
// (every build of a list cuts its page with one). The patterns compiled
// last are kept, for every thread: a compiled pattern is only read while
// matching, and each match brings its own match data and stack.
class CompiledPatterns {
 public:
  static constexpr std::size_t kKept = 32;

  std::shared_ptr<const Regex::Compiled> Find(const std::string& key) {
    std::lock_guard lock(mutex_);
    for (auto it = kept_.begin(); it != kept_.end(); ++it) {
      if (it->first != key) continue;
      kept_.splice(kept_.begin(), kept_, it);  // the most recent first
      return kept_.front().second;
    }
    return nullptr;
  }

  void Keep(const std::string& key, std::shared_ptr<const Regex::Compiled> compiled) {
    std::lock_guard lock(mutex_);
    kept_.emplace_front(key, std::move(compiled));
    if (kept_.size() > kKept) kept_.pop_back();
  }

 private:
  std::mutex mutex_;
  std::list<std::pair<std::string, std::shared_ptr<const Regex::Compiled>>> kept_;
};

CompiledPatterns& TheCompiledPatterns() {
  static CompiledPatterns patterns;
  return patterns;
}

}  // namespace

Regex::Regex() = default;
Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

bool Regex::Compile(std::string_view pattern, const RegexOptions& options) {
  compiled_.reset();
  const std::string source =
      options.multi_line ? WithCrLineEnds(pattern) : std::string(pattern);
  uint32_t flags = PCRE2_UTF | PCRE2_ALT_BSUX | PCRE2_ALLOW_EMPTY_CLASS |
                   PCRE2_MATCH_UNSET_BACKREF | PCRE2_DOLLAR_ENDONLY |
                   PCRE2_NEVER_BACKSLASH_C;
  if (options.ignore_case) flags |= PCRE2_CASELESS;
  if (options.multi_line) flags |= PCRE2_MULTILINE | PCRE2_ALT_CIRCUMFLEX;

  const std::string key = std::to_string(flags) + ':' + source;
  compiled_ = TheCompiledPatterns().Find(key);
  if (compiled_) return true;

  pcre2_compile_context* compile_context = pcre2_compile_context_create(nullptr);
  if (!compile_context) return false;
  pcre2_set_newline(compile_context, PCRE2_NEWLINE_LF);
  int error = 0;
  PCRE2_SIZE error_offset = 0;
  pcre2_code* code =
      pcre2_compile(reinterpret_cast<PCRE2_SPTR>(source.data()), source.size(),
                    flags, &error, &error_offset, compile_context);
  pcre2_compile_context_free(compile_context);
  if (!code) return false;

  auto compiled = std::make_unique<Compiled>();
  compiled->code = code;
  // Without JIT (an unsupported machine) PCRE2 interprets the pattern.
  pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
  compiled_ = std::move(compiled);
  TheCompiledPatterns().Keep(key, compiled_);
  return true;
}

bool Regex::ok() const { return compiled_ != nullptr; }

int Regex::GroupCount() const {
  if (!compiled_) return 0;
  uint32_t count = 0;
  pcre2_pattern_info(compiled_->code, PCRE2_INFO_CAPTURECOUNT, &count);
  return static_cast<int>(count);
}

std::vector<Match> Regex::FindAll(std::string_view subject, bool global) const {
  std::vector<Match> matches;
  if (!compiled_) return matches;
  pcre2_match_data* data =
      pcre2_match_data_create_from_pattern(compiled_->code, nullptr);
  if (!data) return matches;
  const int groups = GroupCount();
  pcre2_match_context* context = JitStack::ForThisThread();
  const auto* bytes = reinterpret_cast<PCRE2_SPTR>(subject.data());
  // The subject of a run may hold invalid UTF-8 only if the caller made it
  // so; PCRE2 then reports an error and the run ends.
  uint32_t check = 0;
  size_t start = 0;
  while (start <= subject.size()) {
    const int rc = pcre2_match(compiled_->code, bytes, subject.size(), start,
                               check, data, context);
    if (rc < 0) break;  // no further match, or a resource limit was hit
    check = PCRE2_NO_UTF_CHECK;
    const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(data);
    Match match;
    match.whole = {static_cast<int>(ov[0]), static_cast<int>(ov[1])};
    match.groups.resize(groups);
    for (int g = 1; g <= groups && g < rc; ++g) {
      if (ov[2 * g] != PCRE2_UNSET) {
        match.groups[g - 1] = {static_cast<int>(ov[2 * g]),
                               static_cast<int>(ov[2 * g + 1])};
      }
    }
    matches.push_back(std::move(match));
    if (!global) break;
    start = ov[1];
    if (ov[1] == ov[0]) {
      // An empty match: go on one character further, as the dialect does.
      if (start >= subject.size()) break;
      start += Utf8Length(static_cast<unsigned char>(subject[start]));
    }
  }
  pcre2_match_data_free(data);
  return matches;
}

}  // namespace lumo::regex
