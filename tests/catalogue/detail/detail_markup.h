// Title pages in the catalogue site's markup, for the detail page tests.
// Everything is UTF-8; the page declares it, so the request routine hands
// the program GBK.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace lumo::catalogue::test_markup {

struct TitlePage {
  std::string kind_marker = "playtype: 'tv',";
  // Lines of the header before the episode list (poster, title, tags).
  std::vector<std::string> header = {};
  std::string synopsis = "剧情简介";
  std::string episodes;  // the episode part of the header
};

// The header lines of a title: the poster image and the h1 title, then
// `tags` written as plain tag paragraphs.
std::vector<std::string> Header(const std::string& poster_url,
                                const std::string& title,
                                const std::vector<std::string>& tags = {});

// A whole page: the header block, then a script padding the page so that
// the kind marker stands after byte 36000.
std::string Page(const TitlePage& page);

// Numbered episodes 1..count linking to base + "/<n>.html"; TV markup has a
// blank before data-daochu, anime markup none.
std::string TvEpisodes(int count, const std::string& base);
enum class AnimeContainer { kVisible, kHidden };
std::string AnimeEpisodes(int count, const std::string& base,
                          AnimeContainer container);
// Source sites: (address, site name).
std::string MovieSources(
    const std::vector<std::pair<std::string, std::string>>& sources);
// Variety cards 1..count: picture `still_url`, title "第<n>期", date line
// "2024-01-<n>".
std::string VarietyEpisodes(int count, const std::string& base,
                            const std::string& still_url);

}  // namespace lumo::catalogue::test_markup
