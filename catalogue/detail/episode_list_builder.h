// Building the episode buttons of a detail page: one clone of a template
// unit of `EpisodeWindow` per episode (per source site for a movie), in a
// grid inside the episode panel of the main window.
#pragma once

#include <optional>

#include "catalogue/catalogue_state.h"
#include "catalogue/detail/title_page.h"
#include "platform/ui/window_system.h"

namespace lumo::catalogue {

// `BuildEpisodeList`: lists the episodes of `header_block` for a title of
// `kind` whose title line is `title_line`. Gives the number of buttons
// built and kept in `state.episode_buttons`; 0 when the page lists no
// episodes (the heading above the list then says so); nullopt when the
// whole detail build is to stop: the episode pattern matched nothing, or a
// newer build (`ticket` is no longer current) took over while pending
// events ran.
std::optional<int> BuildEpisodeList(ui::WindowSystem& windows,
                                    CatalogueState& state, TitleKind kind,
                                    const text::Text& header_block,
                                    const text::Text& title_line,
                                    const BuildTicket& ticket);

}  // namespace lumo::catalogue
