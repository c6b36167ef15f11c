/*
 * Scrolls the visible list panel along with the main window's vertical scroll bar. A wheel turn
 * steps the bar by one page, and the panel's top follows the bar's position negated. Moving the
 * bar directly moves the panel the same way. BindListScrolling attaches both to their named
 * events.
 */
#include "catalogue/list/list_scrolling.h"

namespace lumo::catalogue {
namespace {

void MovePanel(CatalogueState& state, int position) {
  // Before the first page there is no panel to move.
  if (ui::IsAlive(state.visible_list_panel)) state.visible_list_panel->SetTop(-position);
}

}  // namespace

bool StepScrollBarByWheel(ui::Unit& bar, int wheel_distance) {
  // A distance of zero or less scrolls down, clamped to the maximum. Example: position 500, page
  // step 100 and maximum 550 become 550. A bar already past its maximum is refused and nothing
  // moves.
  if (wheel_distance <= 0) {
    if (bar.Maximum() < bar.Position()) return false;
    bar.SetPosition(bar.Position() + bar.PageStep());
    if (bar.Maximum() < bar.Position()) bar.SetPosition(bar.Maximum());
  } else {
    // Scrolling up is not clamped here.
    bar.SetPosition(bar.Position() - bar.PageStep());
  }
  return true;
}

bool OnListPanelWheel(ui::Window& main, CatalogueState& state, int wheel_distance) {
  ui::Unit& bar = main.Get("纵向滚动条1");
  if (!StepScrollBarByWheel(bar, wheel_distance)) return false;
  MovePanel(state, bar.Position());
  return true;
}

void OnListScrollBarChanged(ui::Window& main, CatalogueState& state) {
  MovePanel(state, main.Get("纵向滚动条1").Position());
}

void BindListScrolling(ui::WindowSystem& windows, CatalogueState& state) {
  windows.Bind("OnListPanelWheel", [&windows, &state](ui::Event& e) {
    // The result is 1 when the wheel moved the bar and 0 when the step was refused.
    if (ui::Window* main = windows.Find("MainWindow"))
      e.result = OnListPanelWheel(*main, state, e.wheel_delta) ? 1 : 0;
  });
  windows.Bind("OnListScrollBarChanged", [&windows, &state](ui::Event&) {
    if (ui::Window* main = windows.Find("MainWindow")) OnListScrollBarChanged(*main, state);
  });
}

}  // namespace lumo::catalogue
