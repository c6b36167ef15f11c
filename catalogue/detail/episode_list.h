// The episode list of a title's page: the part of the header block that
// lists the episodes (for a movie: the source sites), the buttons it makes
// and where they go.
#pragma once

#include <optional>
#include <vector>

#include "catalogue/detail/title_page.h"
#include "catalogue/list/card_layout.h"
#include "platform/text/gbk.h"

namespace lumo::catalogue {

// What one episode button shows and plays.
struct EpisodeEntry {
  text::Text caption;
  text::Text tag;          // the address that is played
  text::Text tool_tip;     // the title the player shows
  text::Text picture_url;  // variety cards only
};

// The block of the header block that lists the kind's episodes; "" when
// the page has none (an anime page without either episode container
// included).
text::Text EpisodeBlock(TitleKind kind, const text::Text& header_block);

// One entry per match of the kind's pattern in the block, in page order;
// nullopt when the pattern matches nothing. `title_line` starts every
// tool tip.
std::optional<std::vector<EpisodeEntry>> MatchEpisodes(
    TitleKind kind, const text::Text& block, const text::Text& title_line);

// The grid of a kind: the template unit of `EpisodeWindow` its buttons are
// cloned from, and its columns and steps.
struct EpisodeGrid {
  const char* template_unit;
  CardStyle layout;
};
const EpisodeGrid& EpisodeGridOf(TitleKind kind);

}  // namespace lumo::catalogue
