// Catalogue list pages in the site's markup, for tests and benchmarks.
#pragma once

#include <string>
#include <vector>

namespace lumo::test {

struct ItemMarkup {
  std::string link = "/tv/1.html";
  std::string poster = "/p/1.png";
  std::string pay;     // "" = no pay badge
  std::string mask = "更新至10集";
  std::string second;  // "" = no second span
  std::string title = "标题";
  std::string star;    // "" = no star paragraph
};

// One list item (UTF-8), its lines joined by `eol`, every line's leading
// indentation shifted by `indent_shift` spaces.
std::string ListItem(const ItemMarkup& item, const std::string& eol = "\r\n",
                     int indent_shift = 0);

// A whole page (UTF-8, with its meta charset) holding the items.
std::string ListPage(const std::vector<std::string>& items);

}  // namespace lumo::test
