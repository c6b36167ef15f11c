/*
 * Builds a synthetic list page in GBK for the benchmarks: a fixed head with category links, then
 * numbered item cards, then a pager linking to the next page. Cards are appended as UTF-8 text.
 * The growing page is converted to GBK every tenth card to measure it, and the finished page is
 * converted once more with the pager attached.
 */
#include "bench/catalogue_page.h"

#include <string>

namespace lumo::bench {
namespace {

// Card ids vary each card's links, its score (8.0 to 8.9 from id % 10) and its episode count (1 to
// 40 from id % 40 + 1); id 10008 gives 8.8 and 更新至9集.
std::string Card(int id) {
  const std::string n = std::to_string(id);
  return "<li class=\"item\">\n"
         "  <a class=\"pic\" href=\"https://www.example.test/detail/" + n +
         ".html\" title=\"第" + n + "号剧名·都市情感\"><img src=\"https://img."
         "example.test/poster/" + n + ".jpg\" alt=\"第" + n +
         "号剧名\"></a>\n"
         "  <div class=\"info\"><p class=\"title\"><a href=\"https://www."
         "example.test/detail/" + n + ".html\">第" + n + "号剧名·都市情感</a>"
         "</p>\n"
         "  <p class=\"star\">主演：演员甲 演员乙 演员丙</p>"
         "<span class=\"score\">8." + std::to_string(id % 10) + "</span>"
         "<span class=\"update\">更新至" + std::to_string(id % 40 + 1) +
         "集</span></div>\n</li>\n";
}

}  // namespace

text::Text CatalogueListPage(std::size_t bytes) {
  std::string page =
      "<!DOCTYPE html>\n<html><head><meta charset=\"gbk\">"
      "<title>电视剧大全_热门电视剧排行</title></head>\n<body>\n"
      "<div class=\"nav\"><a href=\"/dianshi/list?\">电视剧</a>"
      "<a href=\"/dianying/list?\">电影</a><a href=\"/zongyi/list?\">综艺</a>"
      "<a href=\"/dongman/list?\">动漫</a></div>\n<ul class=\"list-box\">\n";
  const std::string pager =
      "</ul>\n<div class=\"pager\"><a href=\"/dianshi/list?rank=rankhot&cat="
      "all&area=all&act=all&year=all&pageno=2\">下一页</a></div>\n"
      "</body></html>\n";
  text::Text gbk;
  // The size check uses the last GBK measure, which is refreshed only every tenth card, so the
  // page can run up to ten cards past `bytes`; a `bytes` no larger than the pager adds no card.
  for (int card = 0; gbk.size() + pager.size() < bytes; ++card) {
    // Ids step by 7 from 10001, so the cards get 10001, 10008, 10015 and so on.
    page += Card(10001 + 7 * card);
    // Measure in GBK, which is shorter than the UTF-8 source.
    if (card % 10 == 0) gbk = text::FromUtf8(page);
  }
  // The result is the measured page plus the pager, so it usually ends somewhat above `bytes`.
  return text::FromUtf8(page + pager);
}

}  // namespace lumo::bench
