/*
 * Builds the catalogue's window system, state and page handlers, binds them, and loads the main
 * window, so tests can click through the pages.
 */
#include "tests/catalogue/catalogue_under_test.h"

#include <QAbstractButton>

#include "catalogue/detail/title_opening.h"
#include "catalogue/list/list_scrolling.h"
#include "forms/artwork.h"
#include "forms/episode_window_form.h"
#include "forms/list_card_window_form.h"
#include "forms/main_window_form.h"

namespace lumo::catalogue {

// Members are initialized in their header order, so windows and state exist before the handlers
// that take them. Templates and bindings are in place before MainWindow is loaded.
CatalogueUnderTest::CatalogueUnderTest()
    : windows(&forms::DrawPicture),
      navigation(windows, state),
      lists(windows, state),
      details(windows, state) {
  windows.AddTemplate(forms::MainWindowForm());
  windows.AddTemplate(forms::ListCardWindowForm());
  windows.AddTemplate(forms::EpisodeWindowForm());
  navigation.Bind();
  lists.Bind();
  details.Bind();
  BindTitleOpening(windows, state);
  BindListScrolling(windows, state);
  main = windows.Load("MainWindow");
}

// The unit's widget must be a QAbstractButton; click() emits its signals at once.
void ClickButton(ui::Unit& unit) { static_cast<QAbstractButton*>(unit.widget())->click(); }

}  // namespace lumo::catalogue
