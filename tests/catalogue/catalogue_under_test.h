// The catalogue's windows and handlers put together as the program puts
// them together, for tests that drive the pages as a user does.
#pragma once

#include "catalogue/catalogue_state.h"
#include "catalogue/detail/detail_page_builder.h"
#include "catalogue/list/list_navigation.h"
#include "catalogue/list/list_page_builder.h"
#include "platform/ui/window_system.h"

namespace lumo::catalogue {

struct CatalogueUnderTest {
  CatalogueUnderTest();

  ui::WindowSystem windows;
  CatalogueState state;
  ListNavigation navigation;
  ListPageBuilder lists;
  DetailPageBuilder details;
  ui::Window* main = nullptr;  // loaded
};

// Clicks a button unit as the user would.
void ClickButton(ui::Unit& unit);

}  // namespace lumo::catalogue
