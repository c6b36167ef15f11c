/*
 * Builds catalogue title pages as UTF-8 HTML strings. Header gives the poster and title lines, the
 * episode functions and MovieSources give the episode part, and Page joins a TitlePage into a full
 * document. Page pads a script string so the kind marker lands after a fixed byte offset.
 */
#include "tests/catalogue/detail/detail_markup.h"

namespace lumo::catalogue::test_markup {
namespace {

const std::string kCrLf = "\r\n";
// Byte length that Page pads the page to before writing the kind marker.
constexpr size_t kMarkerAt = 36000;

// Writes one link per line for 1..count, with gap between the data-num and data-daochu attributes;
// a count of 0 or less gives an empty string. For n = 2 and base "/b", the link target is
// "/b/2.html" and its text is "2".
std::string Numbered(int count, const std::string& base, const std::string& gap) {
  std::string out;
  for (int n = 1; n <= count; ++n) {
    const std::string number = std::to_string(n);
    out += "    <a data-num=\"" + number + "\"" + gap + "data-daochu=\"to=site\" href=\"" +
           base + "/" + number + ".html\">" + number + "</a>" + kCrLf;
  }
  return out;
}

}  // namespace

std::vector<std::string> Header(const std::string& poster_url, const std::string& title,
                                const std::vector<std::string>& tags) {
  std::vector<std::string> lines = {
      "<a class=\"s-cover-img\" href=\"/play\">",
      "    <img src=\"" + poster_url + "\">",
      "</a>",
      "<h1>" + title + "</h1>",
  };
  for (const auto& tag : tags) lines.push_back("<p class=\"tag\">" + tag + "</p>");
  return lines;
}

// Lines are joined with CRLF. The header lines come before the hidden synopsis block, then the
// episode markup, all inside the s-top div.
std::string Page(const TitlePage& page) {
  std::string out = "<!DOCTYPE html>" + kCrLf + "<html><head><meta charset=\"utf-8\"></head>" +
                    kCrLf + "<body>" + kCrLf +
                    "<div class=\"s-top\" monitor-desc=\"大海报\" monitor-shortpv "
                    "id='js-s-cover'>" + kCrLf;
  for (const auto& line : page.header) out += line + kCrLf;
  out += "<div class=\"item-desc-wrap\" style=\"display:none;\"><span>简介 ：</span>"
         "<p class=\"item-desc\">" + page.synopsis +
         "<a href=\"#\" class=\"js-close btn\">收起</a></p></div>" + kCrLf;
  out += page.episodes;
  out += "</div>" + kCrLf + "<div class=\"c-body g-clear\">" + kCrLf +
         "<div class=\"c-body-left\"></div></div>" + kCrLf + "<script>var slots = '";
  // Pads with 'x' until the page reaches kMarkerAt bytes, so a 1200-byte prefix gets 34800 of
  // them. A longer prefix gets none, and the marker then follows wherever the prefix ends.
  out.append(kMarkerAt > out.size() ? kMarkerAt - out.size() : 0, 'x');
  return out + "';" + kCrLf + "var serverdata = {" + kCrLf + "    " + page.kind_marker +
         kCrLf + "};</script></body></html>" + kCrLf;
}

std::string TvEpisodes(int count, const std::string& base) {
  return "<div class=\"num-tab-main g-clear js-tab\" style=\"display:block;\">" + kCrLf +
         Numbered(count, base, " ") + "</div>" + kCrLf;
}

std::string AnimeEpisodes(int count, const std::string& base, AnimeContainer container) {
  // The two containers differ only in their opening tag; the hidden one carries display: none and
  // data-block="all".
  const std::string open =
      container == AnimeContainer::kVisible
          ? "<div class=\"m-series-number-container g-clear\" data-block=\"tj\">"
          : "<div class=\"js-series-all m-series-number-container\" "
            "style=\"display: none;\" data-block=\"all\">";
  return open + kCrLf + Numbered(count, base, "") + "</div>" + kCrLf;
}

std::string MovieSources(const std::vector<std::pair<std::string, std::string>>& sources) {
  std::string out = "<span class=\"txt\">站点排序 ：</span>" + kCrLf;
  // Links appear in the order given, with the address as href and the name as link text.
  for (const auto& [address, name] : sources)
    out += "    <a class=\"site-item\" href=\"" + address + "\">" + name + "</a>" + kCrLf;
  return out + "<div style=' visibility:hidden' class=\"more\"></div>" + kCrLf;
}

std::string VarietyEpisodes(int count, const std::string& base,
                            const std::string& still_url) {
  std::string out = "<ul class=\"w-newfigure-list\">" + kCrLf;
  // Each card links to base + "/<n>.html" and names its picture through data-src, with alt 第<n>期.
  // The number in the hint span is not zero-padded.
  for (int n = 1; n <= count; ++n) {
    const std::string number = std::to_string(n);
    out += "<li><a href='" + base + "/" + number + ".html' class='js-link'><img data-src='" +
           still_url + "' alt='第" + number + "期'  /><span class='hint'>2024-01-" +
           number + "</span></a></li>" + kCrLf;
  }
  return out + "</ul>" + kCrLf;
}

}  // namespace lumo::catalogue::test_markup
