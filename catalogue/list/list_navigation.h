// Choosing a category, an ordering or a page of the catalogue lists: each
// handler marks its choice in the main window, writes the list address and
// starts the list request.
#pragma once

#include <optional>

#include "catalogue/catalogue_state.h"
#include "platform/ui/window_system.h"

namespace lumo::catalogue {

enum class Category { kTv = 0, kMovie = 1, kVariety = 2, kAnime = 3 };
enum class Ordering { kHot = 0, kNewest = 1, kBestRated = 2 };

// The list address of a category and ordering at page 1, after the site
// root; "" where the site has no such list.
const char* ListPath(Category category, Ordering ordering);

class ListNavigation {
 public:
  ListNavigation(ui::WindowSystem& windows, CatalogueState& state);

  void ShowCategory(Category category);   // ShowTvHotList, ...
  void ShowOrdering(Ordering ordering);   // ShowHotOrdering, ...
  void ShowPreviousPage();
  void ShowNextPage();
  void GoToEnteredPage();
  // Enter in the page box; false when the box is empty (the key is refused).
  std::optional<bool> OnPageBoxKeyUp(int key);

  void Bind();

 private:
  ui::Window* Main() const { return windows_.Find("MainWindow"); }
  void Request(const text::Text& address);

  ui::WindowSystem& windows_;
  CatalogueState& state_;
};

}  // namespace lumo::catalogue
