// Builds a catalogue list page: fetches the page at the current list
// address, cuts it into items and shows them as poster cards, cloned from
// the list card templates into the list panel of the ordering in view.
#pragma once

#include <vector>

#include "catalogue/catalogue_state.h"
#include "catalogue/list/card_layout.h"
#include "platform/ui/window_system.h"
#include "toolkit/picture_batch.h"

namespace lumo::catalogue {

// The cards of the last list build, in item order (`ListCards` for styles
// "1" and "2", `ListPosterBoxes` and `ListCaptionLabels` for style "3").
struct ListCards {
  std::vector<ui::UnitRef> cards;
  std::vector<ui::UnitRef> poster_boxes;
  std::vector<ui::UnitRef> caption_labels;
};

class ListPageBuilder {
 public:
  ListPageBuilder(ui::WindowSystem& windows, CatalogueState& state);

  // `BuildListPage`: runs on the UI thread when a list request arrives.
  void Build();
  void Bind();  // OnListFeedback

  const ListCards& cards() const { return cards_; }

  // Cuts a list page into its items.
  static std::vector<CatalogueItem> CutItems(const text::Text& page);

 private:
  void MarkOrdering(ui::Window& main);
  // Whether the build may still write: no newer list build has begun and
  // the main window is still there. Checked after every wait.
  bool StillOurs(const BuildTicket& ticket, const ui::WindowRef& main) const;
  // Clones and fills the cards; false when a newer build took over or the
  // window went away.
  bool BuildCards(const ui::WindowRef& main, ui::Window& card_window,
                  const std::vector<CatalogueItem>& items, toolkit::PictureBatch& posters,
                  const BuildTicket& ticket);
  void SizeAndShowPanel(ui::Window& main, ui::Window& card_window, int count);
  void HideLoadingPictures(ui::Window& main);

  ui::WindowSystem& windows_;
  CatalogueState& state_;
  ListCards cards_;
  text::Text style_;  // the style of the build under way
  toolkit::PictureBatch* posters_ = nullptr;  // the posters of the build under way
};

}  // namespace lumo::catalogue
