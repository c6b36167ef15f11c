// Search pages in the catalogue site's markup, for the search tests.
#pragma once

#include <string>
#include <vector>

namespace lumo::catalogue::test_markup {

struct ResultMarkup {
  std::string kind = "tv";
  int number = 1;
  std::string title = "标题";
  std::string poster;  // full address
};

// One result as the site writes it, lines joined by LF. `host` is
// "127.0.0.1:port" or a host name.
inline std::string ResultBlock(const std::string& host, const ResultMarkup& r, int position) {
  const std::string link = "http://" + host + "/" + r.kind + "/" + std::to_string(r.number) + ".html";
  return "        <li class=\"so-item g-clear\">\n"
         "            <div class=\"m-mainpic\">\n"
         "                <a href=\"" + link + "\" class=\"g-playicon js-playicon\" title=\"" +
         r.title + "\" data-logger=\"ctype=" + r.kind + "&amp;pos=" + std::to_string(position) +
         "\">\n"
         "                    <img src=\"" + r.poster + "\" alt=\"" + r.title + "\">\n"
         "                    <span class=\"m-label\">x</span>\n"
         "                </a>\n"
         "            </div>\n"
         "            <div class=\"m-info\">\n"
         "                <h3 class=\"title\"><a href=\"" + link + "\">" + r.title + "</a></h3>\n"
         "                <p class=\"m-desc\"><i>简&nbsp;&nbsp;介&nbsp;：</i>简介</p>\n"
         "            </div>\n"
         "        </li>\n";
}

inline std::string SearchPage(const std::string& host, const std::vector<ResultMarkup>& results) {
  std::string page =
      "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n</head>\n<body>\n"
      "    <ul class=\"so-result-list\">\n";
  int position = 0;
  for (const auto& r : results) page += ResultBlock(host, r, ++position);
  return page + "    </ul>\n</body>\n</html>\n";
}

}  // namespace lumo::catalogue::test_markup
