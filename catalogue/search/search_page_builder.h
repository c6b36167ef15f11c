// The search bar and the search result page: the search button and Enter
// hand the request to the UI thread; the builder then reads the search box
// and either plays a typed address or fetches the catalogue's search page
// and shows one poster card per result, five to a row.
#pragma once

#include <functional>
#include <vector>

#include "catalogue/catalogue_state.h"
#include "catalogue/search/search_results.h"
#include "platform/ui/window_system.h"
#include "toolkit/picture_batch.h"

namespace lumo::catalogue {

class SearchPageBuilder {
 public:
  // Plays a typed web address; in the program, DirectAddressPlayer::Play.
  using PlayAddress = std::function<void(const text::Text& address)>;

  SearchPageBuilder(ui::WindowSystem& windows, CatalogueState& state, PlayAddress play);

  // OnSearchButtonClicked, OnSearchBoxKeyUp, OnSearchBoxDoubleClicked and
  // OnSearchFeedback.
  void Bind();

  // Start the search request unless the box is empty.
  void OnSearchButtonClicked();
  void OnSearchBoxKeyUp(int key);
  void OnSearchBoxDoubleClicked();

  // `RunSearch`: runs on the UI thread when a search request arrives.
  void RunSearch();

  // The cards of the last card build, in result order (`SearchCards`).
  const std::vector<ui::UnitRef>& cards() const { return cards_; }

 private:
  void StartSearchIfNotEmpty();
  // Clones and fills the cards; false when a newer search took over.
  bool BuildCards(ui::Window& main, const std::vector<SearchResult>& results,
                  const BuildTicket& ticket);
  void SizeAndShowPanel(ui::Window& main, ui::Window& card_window, int count);

  ui::WindowSystem& windows_;
  CatalogueState& state_;
  PlayAddress play_;
  std::vector<ui::UnitRef> cards_;
  toolkit::PictureBatch* posters_ = nullptr;  // the posters of the search under way
};

}  // namespace lumo::catalogue
