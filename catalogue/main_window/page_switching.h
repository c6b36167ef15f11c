// Switching the pages of the main window's page container, and the panel
// that scrolling moves.
#pragma once

#include "catalogue/catalogue_state.h"
#include "platform/ui/window.h"
#include "platform/ui/window_system.h"

namespace lumo::catalogue {

// Page numbers of `选择夹1`.
enum MainPage {
  kHotPage = 0,
  kNewestPage = 1,
  kBestRatedPage = 2,
  kEpisodePage = 3,
  kPlayPage = 4,
  kSearchPage = 5,
  kSettingsPage = 6,
};

// Makes the panel of the current page the visible list panel and resets
// the scroll state; on the player and settings pages nothing changes.
void SelectListPanel(ui::Window& main, CatalogueState& state);

// The row of page buttons: shows `page`, moves `marker` under `button`,
// checks `button` and unchecks the other buttons of the row 5..11.
void ShowPageOfRow(ui::Window& main, int page, const char* button,
                   const char* marker);

void ShowEpisodePage(ui::Window& main, CatalogueState& state);
void ShowPlayPage(ui::Window& main);
void ShowSearchPage(ui::Window& main, CatalogueState& state);
void ShowSettingsPage(ui::Window& main);
// Back to the list of the ordering in view, without a new request.
void ReturnToListPage(ui::Window& main, CatalogueState& state);

// Binds the page handlers of the main window's template.
void BindPageSwitching(ui::WindowSystem& windows, CatalogueState& state);

}  // namespace lumo::catalogue
