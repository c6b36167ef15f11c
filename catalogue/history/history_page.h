// The settings page 播放历史: the play history as poster cards, the most
// recent play first, three to a row, in a panel that scrolls with the
// wheel and the page's scroll bar. A right click on a card opens the menu
// 操作: 播放 opens the title again and plays the stored episode without
// recording it, 删除 removes the entry, 全部清空 removes them all.
#pragma once

#include <vector>

#include "catalogue/catalogue_state.h"
#include "catalogue/history/history_card.h"
#include "catalogue/playback_state.h"
#include "catalogue/stores/store_context.h"
#include "platform/ui/window_system.h"
#include "toolkit/picture_batch.h"

namespace lumo::catalogue {

class HistoryPage {
 public:
  HistoryPage(ui::WindowSystem& windows, CatalogueState& catalogue, PlaybackState& playback,
              const StoreContext& stores);

  // The handlers of the page's units, of HistoryWindow and of its menu.
  void Bind();

  // Shows the store as cards in a newly loaded HistoryWindow inside the
  // settings window's history panel, with the status texts on the way.
  void LoadHistoryCards();
  // One page step of the scroll bar per turn; false when nothing moved.
  bool OnHistoryPanelWheel(int wheel_distance);
  void OnHistoryScrollChanged();
  void OnHistoryCardRightReleased(ui::Unit& card);
  void OnHistoryPlayClicked();
  void DeleteHistoryEntry();
  void OnClearHistoryClicked();

  // The detail page that 播放 asked for has been built: when it played no
  // episode, the play it was meant to leave out is not waited for.
  void OnDetailPageBuilt(bool replay_clicked);

  // The cards of the last load, card k at [k - 1].
  const std::vector<ui::UnitRef>& cards() const { return cards_; }

 private:
  ui::Window* Settings() const { return windows_.Find("SettingsWindow"); }
  void ShowStatus(const text::Text& status);
  void CloseHistoryWindow();
  // Sizes HistoryWindow and the scroll range after card `last` (1-based).
  void FitPanel(ui::Window& history, ui::Window& settings, int last, int panel_width);

  ui::WindowSystem& windows_;
  CatalogueState& catalogue_;
  PlaybackState& playback_;
  const StoreContext& stores_;
  std::vector<ui::UnitRef> cards_;
  // The card right-clicked last, and the title and episode its tag names:
  // they reach the program state only when 播放 is chosen.
  ui::UnitRef clicked_card_;
  HistoryCardTarget clicked_target_;
  bool awaiting_replay_ = false;
  unsigned load_generation_ = 0;
  toolkit::PictureBatch* posters_ = nullptr;  // the posters of the load under way
};

}  // namespace lumo::catalogue
