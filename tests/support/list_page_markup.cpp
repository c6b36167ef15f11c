/*
 * Builds a list item's markup line by line from an ItemMarkup, leaving out the optional spans that
 * are empty, and wraps finished items into a whole page.
 */
#include "tests/support/list_page_markup.h"

namespace lumo::test {

std::string ListItem(const ItemMarkup& m, const std::string& eol, int indent_shift) {
  // Indentation is n + indent_shift spaces, so the sum must stay non-negative; the first line and
  // the fixed runs after pay, second and star are not shifted.
  auto sp = [&](int n) { return std::string(static_cast<size_t>(n + indent_shift), ' '); };
  const std::string pay = m.pay.empty() ? "" : "<span class=\"pay\">" + m.pay + "</span>";
  const std::string second = m.second.empty() ? "" : "<span class=\"s2\">" + m.second + "</span>";
  const std::string star = m.star.empty() ? "" : "<p class=\"star\">" + m.star + "</p>";
  const std::string lines[] = {
      "<li class=\"item\">",
      sp(24) + "<a class=\"js-tongjic\" href=\"" + m.link + "\">",
      sp(28) + "<div class=\"cover g-playicon\">",
      sp(32) + "<img src=\"" + m.poster + "\">",
      sp(32) + pay + std::string(64, ' ') + "<div class=\"mask-wrap\">",
      sp(36) + "<span class=\"s1\">" + m.mask + "</span>",
      sp(36) + second + std::string(32, ' ') + "</div>",
      sp(60) + "</div>",
      sp(28) + "<div class=\"detail\">",
      sp(32) + "<p class=\"title g-clear\">",
      sp(36) + "<span class=\"s1\">" + m.title + "</span>",
      sp(32) + "</p>",
      sp(32) + star + std::string(28, ' ') + "</div>",
      sp(24) + "</a>",
      sp(20) + "</li>",
  };
  std::string out;
  // Every line ends in eol, the last one included, so items join end to end in ListPage.
  for (const auto& line : lines) out += line + eol;
  return out;
}

std::string ListPage(const std::vector<std::string>& items) {
  std::string page = "<html><head><meta charset=\"utf-8\"></head><body><ul>\r\n";
  for (const auto& item : items) page += item;
  // The items sit between a head line ending in CRLF and a closing with no line end.
  return page + "</ul></body></html>";
}

}  // namespace lumo::test
