/*
 * Switches the pages of 选择夹1 and keeps the scroll state in step with the page shown. ShowPageOfRow
 * sets the current page, moves a marker unit under a button and checks only that button of the
 * row. SelectListPanel then reads the current page back, makes its panel the visible list panel in
 * the shared CatalogueState, and resets 纵向滚动条1 and the panel top, so it must run after the page
 * changes. The bound handlers look up MainWindow when each event arrives and do nothing while it
 * is absent.
 */
#include "catalogue/main_window/page_switching.h"

#include <array>
#include <string>

namespace lumo::catalogue {
namespace {

// ShowPageOfRow compares each of these names with its button by text content, so a button passed
// as another pointer with the same text still matches.
constexpr std::array<const char*, 7> kPageButtons = {
    "超级按钮5", "超级按钮6", "超级按钮7", "超级按钮8",
    "超级按钮9", "超级按钮10", "超级按钮11"};

// Ties a page to the panel that scrolls on it and to the unit whose height is the visible part of
// that panel.
struct PanelOfPage {
  int page;
  const char* panel;
  const char* viewport;
};

// Tested in this order.
constexpr std::array<PanelOfPage, 5> kPanels = {{
    {kSearchPage, "图片框_搜索分类", "外形框2"},
    {kEpisodePage, "图片框_集数", "外形框1"},
    {kHotPage, "图片框_最近热映", "外形框3"},
    {kNewestPage, "图片框_最近上映", "外形框4"},
    {kBestRatedPage, "图片框_最受好评", "外形框5"},
}};

struct Ordering {
  const char* button;
  int page;
};
// ReturnToListPage recognises the ordering in view by its button sharing the left edge of
// 透明标签_遮挡1.
constexpr std::array<Ordering, 3> kOrderings = {{
    {"超级按钮5", kHotPage}, {"超级按钮6", kNewestPage}, {"超级按钮7", kBestRatedPage}}};

}  // namespace

void SelectListPanel(ui::Window& main, CatalogueState& state) {
  // 标签2 is emptied on every call, including for pages that have no entry in kPanels.
  main.Get("标签2").SetCaption("");
  const int page = main.Get("选择夹1").CurrentPage();
  for (const auto& entry : kPanels) {
    if (entry.page != page) continue;
    ui::Unit& panel = main.Get(entry.panel);
    state.visible_list_panel = &panel;
    ui::Unit& bar = main.Get("纵向滚动条1");
    // Maximum is the part of the panel that does not fit. For example, a panel 1200 high in a
    // viewport 400 high gives 800, so at position 800 the panel top is -800 and its bottom meets
    // the viewport's bottom.
    bar.SetMaximum(panel.Height() - main.Get(entry.viewport).Height());
    // Position and panel top are both reset so that the panel top stays minus the bar position.
    bar.SetPosition(0);
    panel.SetTop(0);
    return;
  }
}

void ShowPageOfRow(ui::Window& main, int page, const char* button,
                   const char* marker) {
  main.Get("选择夹1").SetCurrentPage(page);
  // Only the marker's left is changed, so it lines up with the button without moving vertically.
  main.Get(marker).SetLeft(main.Get(button).Left());
  for (const char* name : kPageButtons)
    main.Get(name).SetChecked(std::string(name) == button);
}

void ShowEpisodePage(ui::Window& main, CatalogueState& state) {
  ShowPageOfRow(main, kEpisodePage, "超级按钮8", "图片框_橙色滑块");
  SelectListPanel(main, state);
}

void ShowPlayPage(ui::Window& main) {
  ShowPageOfRow(main, kPlayPage, "超级按钮9", "图片框_橙色滑块");
}

void ShowSearchPage(ui::Window& main, CatalogueState& state) {
  ShowPageOfRow(main, kSearchPage, "超级按钮10", "图片框_橙色滑块");
  SelectListPanel(main, state);
}

void ShowSettingsPage(ui::Window& main) {
  ShowPageOfRow(main, kSettingsPage, "超级按钮11", "图片框_橙色滑块");
}

void ReturnToListPage(ui::Window& main, CatalogueState& state) {
  const int cover_left = main.Get("透明标签_遮挡1").Left();
  for (const auto& ordering : kOrderings) {
    // When no ordering button sits at the cover's left, the page is not switched and
    // SelectListPanel works on whatever page is current.
    if (main.Get(ordering.button).Left() != cover_left) continue;
    // Orderings move 图片框_金色滑块, while the other Show functions move 图片框_橙色滑块.
    ShowPageOfRow(main, ordering.page, ordering.button, "图片框_金色滑块");
    break;
  }
  SelectListPanel(main, state);
}

void BindPageSwitching(ui::WindowSystem& windows, CatalogueState& state) {
  // Wraps an action taking the main window into an event handler that ignores the event and skips
  // the action while MainWindow is not loaded.
  auto on_main = [&windows](auto action) {
    return [&windows, action](ui::Event&) {
      if (ui::Window* main = windows.Find("MainWindow")) action(*main);
    };
  };
  windows.Bind("ShowEpisodePage", on_main([&state](ui::Window& m) { ShowEpisodePage(m, state); }));
  windows.Bind("ShowPlayPage", on_main([](ui::Window& m) { ShowPlayPage(m); }));
  windows.Bind("ShowSearchPage", on_main([&state](ui::Window& m) { ShowSearchPage(m, state); }));
  windows.Bind("ShowSettingsPage", on_main([](ui::Window& m) { ShowSettingsPage(m); }));
  windows.Bind("ReturnToListPage", [&windows, &state](ui::Event& e) {
    if (ui::Window* main = windows.Find("MainWindow")) ReturnToListPage(*main, state);
    // Of these handlers only this one sets the event result, and it does so even when MainWindow
    // is not found.
    e.result = 0;
  });
  // Focusing the page box empties it, so typing starts from an empty box.
  windows.Bind("OnPageBoxFocused", on_main([](ui::Window& m) { m.Get("编辑框1").SetContent(""); }));
}

}  // namespace lumo::catalogue
