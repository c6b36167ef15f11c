/*
 * Builds and drives the settings window. The constructor assembles the history, interface, style
 * and about pages from shared services, and Bind wires their handlers together with the window's
 * navigation, mouse and close events. Creating the window fills the about texts and the interface
 * grid, creates the history store and opens the style page. ShowPage is the path every navigation
 * takes: it prepares the page, switches the tab and marker, then loads what needs the page in
 * view. Handlers look the window up by name each time, since closing destroys it and a later
 * opening loads a new one.
 */
#include "shell/settings/settings_window.h"

#include <string>

#include "catalogue/stores/history_store.h"
#include "common/own_version.h"
#include "forms/history_window_form.h"
#include "forms/settings_window_form.h"
#include "platform/shadow/window_shadow.h"
#include "platform/ui/grid.h"
#include "toolkit/waiting.h"

namespace lumo::shell {
namespace {

Text OwnVersion() {
  Text file_name;
  return common::GetOwnFileVersion(file_name);
}

}  // namespace

SettingsWindowController::SettingsWindowController(const SettingsServices& services)
    : windows_(services.windows),
      stores_(services.stores),
      history_(services.windows, services.catalogue, services.playback, services.stores),
      interfaces_(services.windows, services.stores, services.playback,
                  services.interface_selection),
      styles_(services.windows, services.paths.SettingsFile(), services.catalogue),
      about_(services.windows, services.paths.SettingsFile(), OwnVersion()) {
  // The detail page builder reports when a detail page is built and whether its replay button was
  // clicked; the history page receives every such report.
  services.detail_builder.SetOnBuildEnded(
      [this](bool replay_clicked) { history_.OnDetailPageBuilt(replay_clicked); });
}

void SettingsWindowController::Bind() {
  history_.Bind();
  interfaces_.Bind();
  styles_.Bind();
  about_.Bind();
  windows_.Bind("ShowSettingsWindow", [this](ui::Event&) { ShowSettingsWindow(); });
  windows_.Bind("OnSettingsWindowCreated",
                [this](ui::Event& e) { OnSettingsWindowCreated(*e.window); });
  // Each name opens the page with that enum value; the same values number the buttons 图形按钮1 to
  // 图形按钮5 in SwitchTo.
  const std::pair<const char*, Page> navigation[] = {
      {"ShowStylePage", kStylePage},         {"ShowHistoryPage", kHistoryPage},
      {"ShowInterfacePage", kInterfacePage}, {"ShowDisclaimerPage", kDisclaimerPage},
      {"ShowAboutPage", kAboutPage}};
  for (const auto& [name, page] : navigation)
    windows_.Bind(name, [this, page = page](ui::Event&) { ShowPage(page); });
  for (const char* name : {"OnInterfaceNoteMouseDown", "OnInterfaceEditFocused"})
    windows_.Bind(name, [this](ui::Event&) { ClearGridCursor(); });
  windows_.Bind("OnSettingsBackgroundMouseDown", [this](ui::Event&) {
    ClearGridCursor();
    toolkit::DoEventsIfInput();
  });
  windows_.Bind("OnSettingsTitleMouseDown", [this](ui::Event& e) {
    ClearGridCursor();
    // The window manager moves the borderless window while the button is down.
    e.window->StartSystemMove();
    toolkit::DoEventsIfInput();
  });
  windows_.Bind("OnInterfaceEditDoubleClicked", [](ui::Event& e) {
    ui::Unit& edit = *e.sender;
    edit.SetSelectionLength(static_cast<int>(edit.Content().size()));
    e.result = 0;  // the whole text stays selected, not the word under the pointer
  });
  windows_.Bind("OnSettingsCloseClicked", [this](ui::Event&) {
    if (ui::Window* settings = Settings()) settings->Destroy();
  });
}

void SettingsWindowController::ShowSettingsWindow() {
  ui::Window* settings = Settings();
  if (!settings) settings = windows_.Load("SettingsWindow");
  if (!settings) return;
  settings->Show();
  settings->BringToFront();
}

void SettingsWindowController::OnSettingsWindowCreated(ui::Window& settings) {
  // The pages have no headers of their own; the strip over their top
  // drags the window.
  ui::Unit& strip = settings.Get("透明标签14");
  strip.Move(200, strip.Top(), 700, 29);
  shadow::SetWindowShadow(settings.frame(), 0, 3);
  about_.Fill(settings);
  interfaces_.FillInterfaceGrid(settings);
  catalogue::CreateHistoryStore(stores_);
  ShowPage(kStylePage);
}

// The style and the update switch are set before the tab switches, so the page appears already
// right; the history cards and the update texts, which read the share page, come after it is in
// view.
void SettingsWindowController::ShowPage(Page page) {
  ui::WindowRef settings = Settings();
  if (!settings) return;
  if (page == kStylePage) styles_.ShowSelectedStyle(*settings);
  if (page == kAboutPage) about_.ShowUpdateSwitch(*settings);
  SwitchTo(*settings, page);
  if (page == kHistoryPage) history_.LoadHistoryCards();
  // settings is a WindowRef and is tested again before the update texts are read.
  if (page == kAboutPage && settings) about_.RefreshUpdateTexts(*settings);
}

void SettingsWindowController::SwitchTo(ui::Window& settings, Page page) {
  settings.Get("选择夹1").SetCurrentPage(page);
  // The page's own button shows as chosen (disabled); the others work.
  for (int i = 0; i < 5; ++i)
    settings.Get("图形按钮" + std::to_string(i + 1)).SetEnabled(i != page);
  // The frame 外形框1 moves to the height of the chosen page's button, e.g. kInterfacePage (2) to
  // 图形按钮3.
  settings.Get("外形框1").SetTop(settings.Get("图形按钮" + std::to_string(page + 1)).Top());
  // The same call as ClearGridCursor, so a page switch leaves no grid cursor behind.
  ui::GridSetCursor(settings.Get("高级表格1"), -1, -1);
}

void SettingsWindowController::ClearGridCursor() {
  if (ui::Window* settings = Settings()) ui::GridSetCursor(settings->Get("高级表格1"), -1, -1);
}

// Both templates must be known before a handler can load their windows; the handlers capture the
// controller's address, so it lives on the heap and the caller keeps it.
std::unique_ptr<SettingsWindowController> InstallSettingsWindow(const SettingsServices& services) {
  services.windows.AddTemplate(forms::SettingsWindowForm());
  services.windows.AddTemplate(forms::HistoryWindowForm());
  auto controller = std::make_unique<SettingsWindowController>(services);
  controller->Bind();
  return controller;
}

}  // namespace lumo::shell
