/*
 * Assembles the list pattern once from fifteen line strings. Each line starts with the exact run
 * of spaces the page uses, and the lines are joined with CR LF. ListRegexPattern builds the text
 * on its first call and returns the same static text afterwards.
 */
#include "catalogue/list/list_regex_pattern.h"

#include <string>

namespace lumo::catalogue {
namespace {

text::Text Build() {
  // sp(n) is a run of n spaces.
  const auto sp = [](int n) { return std::string(static_cast<size_t>(n), ' '); };
  const std::string lines[] = {
      R"re(<li class="item">)re",
      sp(24) + R"re(<a class="js-tongjic" href="(.*?)">)re",
      sp(28) + R"re(<div class="cover g-playicon">)re",
      sp(32) + R"re(<img src="(.*?)">)re",
      sp(32) + R"re((<span class="pay">(.*?)</span>)?)re" + sp(64) + R"re(<div class="mask-wrap">)re",
      sp(36) + R"re(<span class=".*?">(.*?)</span>)re",
      sp(36) + R"re((<span class=".*?">(.*?)</span>)?)re" + sp(32) + R"re(</div>)re",
      sp(60) + R"re(</div>)re",
      sp(28) + R"re(<div class="detail">)re",
      sp(32) + R"re(<p class="title g-clear">)re",
      sp(36) + R"re(<span class="s1">(.*?)</span>)re",
      sp(32) + R"re(</p>)re",
      sp(32) + R"re((<p class="star">(.*?)</p>)?)re" + sp(28) + R"re(</div>)re",
      sp(24) + R"re(</a>)re",
      sp(20) + R"re(</li>)re",
  };
  text::Text pattern;
  for (const auto& line : lines) {
    // CR LF goes between lines only, never before the first or after the last.
    if (!pattern.empty()) pattern += "\r\n";
    pattern += line;
  }
  return pattern;
}

}  // namespace

const text::Text& ListRegexPattern() {
  // A function-local static is initialised once, even with concurrent first calls.
  static const text::Text pattern = Build();
  return pattern;
}

}  // namespace lumo::catalogue
