/*
 * Assembles the main program. The constructor registers the window templates, opens the stores,
 * then creates and binds every controller in an order where each one that takes or calls another
 * comes after it. Start starts the browser kit, then loads the main window, and the startup steps
 * go on from there. The main window's destroy handler stops transfers, the server, the player, the
 * stores and the kit, then ends the event loop. The destructor quits the kit again.
 */
#include "shell/main_program.h"

#include <QApplication>
#include <QFont>
#include <QPalette>

#include "catalogue/detail/title_opening.h"
#include "catalogue/list/list_navigation.h"
#include "catalogue/list/list_page_builder.h"
#include "catalogue/list/list_scrolling.h"
#include "catalogue/main_window/page_switching.h"
#include "forms/artwork.h"
#include "forms/episode_window_form.h"
#include "forms/list_card_window_form.h"
#include "forms/main_window_form.h"
#include "forms/player_window_form.h"
#include "forms/search_card_window_form.h"
#include "catalogue/player/combo_interface_picker.h"
#include "catalogue/stores/interface_loader.h"
#include "catalogue/stores/store_settings.h"
#include "platform/net/http_transport.h"
#include "shell/browser_start.h"
#include "shell/exit/own_name_and_version.h"
#include "platform/shadow/window_shadow.h"
#include "platform/text/qtext.h"

namespace lumo::shell {

// Members initialise in declaration order, and paths_ precedes windows_, so paths_ is already
// moved in when later members use it.
MainProgram::MainProgram(ProgramPaths paths)
    : paths_(std::move(paths)), windows_(&forms::DrawPicture) {
  // Every window template is registered before any handler is bound or any window is loaded.
  for (const ui::WindowTemplate* form :
       {&forms::MainWindowForm(), &forms::ListCardWindowForm(), &forms::EpisodeWindowForm(),
        &forms::SearchCardWindowForm(), &forms::PlayerWindowForm(),
        &forms::PlayerHostWindowForm()})
    windows_.AddTemplate(*form);
  const text::Text data_folder = text::FromPath(paths_.DataFolder());
  // db_ is declared before stores_, so the engine pointer given to the stores refers to a
  // constructed engine; the store password is read from the data folder.
  stores_ = {&db_, data_folder, catalogue::ReadStorePassword(data_folder)};

  catalogue::BindPageSwitching(windows_, state_);
  catalogue::BindListScrolling(windows_, state_);
  navigation_ = std::make_unique<catalogue::ListNavigation>(windows_, state_);
  navigation_->Bind();
  list_builder_ = std::make_unique<catalogue::ListPageBuilder>(windows_, state_);
  list_builder_->Bind();
  catalogue::BindTitleOpening(windows_, state_);
  detail_builder_ = std::make_unique<catalogue::DetailPageBuilder>(windows_, state_);
  detail_builder_->Bind();
  // player_ is made before playback_controls_, direct_player_ and the interface choice, which take
  // *player_ or call it.
  player_ = std::make_unique<catalogue::PlayerWindowController>(windows_, player_browser_,
                                                                player_state_, state_);
  player_->Bind();
  playback_controls_ = std::make_unique<catalogue::EpisodePlayback>(
      windows_, *player_, state_, player_state_, playback_, browser_state_, stores_, speakers_);
  playback_controls_->Bind();
  // The address callbacks capture this and reach player_ or direct_player_ only when called, after
  // both exist.
  direct_player_ = std::make_unique<catalogue::DirectAddressPlayer>(
      windows_, *player_, state_, playback_, player_state_, browser_state_,
      [this](const text::Text& address) { player_->LoadInPlayer(address); });
  search_builder_ = std::make_unique<catalogue::SearchPageBuilder>(
      windows_, state_, [this](const text::Text& address) { direct_player_->Play(address); });
  search_builder_->Bind();
  search_hover_.Bind();
  // The sink is made here so Start can hand it to the kit; it gets the program folder as GBK text
  // and the player.
  sink_ = std::make_unique<BrowserEventSink>(text::FromPath(paths_.ProgramFolder()),
                                             browser_state_, *player_);
  BindMainWindowEnd();
  exit_ = InstallProgramExit(windows_, paths_, state_, processes_);
  interface_choice_ = std::make_unique<catalogue::InterfaceChoice>(
      windows_, stores_, playback_, player_state_, interface_selection_,
      [this](const text::Text& address) { player_->LoadInPlayer(address); },
      [this] { player_->HideInterfacePicker(); });
  interface_choice_->Bind();
  // settings_ must exist before MakeStartupSteps, which passes settings_->about() to the update
  // check.
  settings_ = InstallSettingsWindow(
      {windows_, paths_, state_, playback_, stores_, interface_selection_, *detail_builder_});
  startup_ = std::make_unique<Startup>(windows_, paths_, state_, MakeStartupSteps());
  startup_->Bind();
  // When the last window is gone, the Qt event loop ends.
  windows_.SetOnAllWindowsGone([] { QCoreApplication::quit(); });
}

// Quitting the kit on destruction also covers a run in which the main window's end handler never
// ran.
MainProgram::~MainProgram() { kit_.elibQuit(); }

StartupSteps MainProgram::MakeStartupSteps() {
  StartupSteps steps;
  steps.load_player_window = [this] { windows_.Load("PlayerWindow"); };
  steps.load_settings_window = [this] { windows_.Load("SettingsWindow"); };
  steps.load_interface_store = [this] {
    catalogue::LoadInterfaceStore(stores_, playback_,
                                  catalogue::PlayerInterfacePicker(windows_).get());
  };
  steps.show_tv_hot_list = [this] { navigation_->ShowCategory(catalogue::Category::kTv); };
  // update_check_ is created here, taking the processes, the steps and the settings window's about
  // page.
  update_check_ = InstallUpdateCheck(windows_, paths_, processes_, steps, settings_->about());
  steps.set_main_window_shadow = [this] {
    // Each step looks up the main window again and does nothing when it is not loaded.
    if (ui::Window* main = windows_.Find("MainWindow")) shadow::SetWindowShadow(main->frame(), 0, 5);
  };
  steps.prepare_main_window_for_player = [this] {
    if (ui::Window* main = windows_.Find("MainWindow")) player_->PrepareMainWindow(*main);
  };
  return steps;
}

void MainProgram::BindMainWindowEnd() {
  // The main window's end is the program's end: the player stops, every
  // store is closed and the browser engine shuts down.
  windows_.Bind("OnMainWindowDestroyed", [this](ui::Event& e) {
    // Nothing may outlive the window: every request still waiting ends
    // now (builders waiting on one find their window gone and stop), and
    // the instance port is free for the next start at once.
    WriteOwnNameAndVersion(paths_);
    net::AbortTransfersInFlight();
    // e.window may be null; then the server unit is not stopped.
    if (e.window) e.window->Get("服务器1").StopListening();
    // Loading about:blank in the player stops whatever page was playing.
    player_->LoadInPlayer("about:blank");
    // The stores close before the kit quits and before the event loop ends.
    db_.DbCloseAll();
    kit_.elibQuit();
    QCoreApplication::quit();
  });
}

bool MainProgram::Start() {
  // The main window loads only after the kit has started with the program folder as GBK text.
  if (!StartBrowserKit(kit_, *sink_, text::FromPath(paths_.ProgramFolder()))) return false;
  startup_->LoadMainWindow();
  return true;
}

// Sets a 13-pixel WenQuanYi Micro Hei font and a palette of dark windows, buttons and tooltips
// with light text.
void ApplyLook() {
  QFont font(QStringLiteral("WenQuanYi Micro Hei"));
  font.setPixelSize(13);
  QApplication::setFont(font);
  QPalette pal;
  pal.setColor(QPalette::Window, QColor(0x2e, 0x2e, 0x36));
  pal.setColor(QPalette::WindowText, QColor(0xe8, 0xe8, 0xee));
  // Base and Text give input fields a light background with dark text, against the dark windows.
  pal.setColor(QPalette::Base, QColor(0xf4, 0xf4, 0xf6));
  pal.setColor(QPalette::Text, QColor(0x20, 0x20, 0x28));
  pal.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x44));
  pal.setColor(QPalette::ButtonText, QColor(0xe8, 0xe8, 0xee));
  pal.setColor(QPalette::ToolTipBase, QColor(0x26, 0x26, 0x2d));
  pal.setColor(QPalette::ToolTipText, QColor(0xe8, 0xe8, 0xee));
  QApplication::setPalette(pal);
}

}  // namespace lumo::shell
