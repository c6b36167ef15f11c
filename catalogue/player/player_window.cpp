/*
 * Binds the player's window events and owns DetachedPlayerWindow and FullScreenPlayer, which share
 * its windows, browser and PlayerState. The player moves between two parents: the main window's
 * play page when docked, and PlayerHostWindow when detached. Windows are looked up by name on each
 * call, so every handler copes with a missing window. The pin exists only as 取消置顶's visibility and
 * is applied to the host if there is one, otherwise to the main window. skip_host_stop_once
 * carries over from back-to-main into the host's destruction.
 */
#include "catalogue/player/player_window.h"

#include "catalogue/main_window/page_switching.h"
#include "catalogue/player/player_layout.h"
#include "platform/shadow/window_shadow.h"
#include "platform/ui/events.h"

namespace lumo::catalogue {
namespace {

constexpr const char* kBlankPage = "about:blank";

}  // namespace

PlayerWindowController::PlayerWindowController(ui::WindowSystem& windows,
                                               PlayerBrowser& browser, PlayerState& player,
                                               CatalogueState& catalogue)
    : windows_(windows),
      browser_(browser),
      player_(player),
      catalogue_(catalogue),
      detached_(windows, browser, player),
      full_screen_(windows, browser, player, detached_) {}

void PlayerWindowController::Bind() {
  // For events whose handler does not need the event itself.
  auto bind = [this](const char* name, auto action) {
    windows_.Bind(name, [action](ui::Event&) { action(); });
  };
  windows_.Bind("OnPlayerWindowCreated", [this](ui::Event& e) { OnPlayerWindowCreated(*e.window); });
  windows_.Bind("OnHostWindowCreated", [this](ui::Event& e) { OnHostWindowCreated(*e.window); });
  windows_.Bind("OnHostWindowResized", [this](ui::Event& e) { OnHostWindowResized(*e.window); });
  bind("OnHostWindowDestroyed", [this] { OnHostWindowDestroyed(); });
  bind("OnDetachClicked", [this] { OnDetachClicked(); });
  bind("OnBackToMainClicked", [this] { OnBackToMainClicked(); });
  bind("OnPlayerCloseClicked", [this] { OnPlayerCloseClicked(); });
  bind("OnPinClicked", [this] { OnPinClicked(); });
  bind("OnUnpinClicked", [this] { OnUnpinClicked(); });
  bind("HideInterfacePicker", [this] { HideInterfacePicker(); });
  bind("OnChangeInterfaceClicked", [this] { OnChangeInterfaceClicked(); });
  // The two owned parts add their own bindings after the controller's.
  detached_.Bind();
  full_screen_.Bind();
}

void PlayerWindowController::OnPlayerWindowCreated(ui::Window& player) {
  // The player starts with no size, and the browser is made in 图片框1 on a blank page.
  player.Move(0, 0, 0, 0);
  browser_.Create(player.Get("图片框1").widget(), kBlankPage);
}

void PlayerWindowController::PrepareMainWindow(ui::Window& main) {
  browser_.PrepareHostWindow(main.frame());
}

void PlayerWindowController::DockPlayerWindow() {
  ui::Window* main = Main();
  if (!main) return;
  if (ui::Window* player = Player()) {
    // This also resets the full-screen and maximised flags before the player is reparented.
    LayoutDockedButtons(*player, player_);
    ui::Unit& page = main->Get("图片框_播放页面");
    player->SetParentUnit(&page);
    player->Move(0, 0, page.Width(), page.Height());
    LayoutPlayerContent(*player, browser_);
    // Pinned buttons carry the pin over to the main window once the player is docked there.
    if (IsPinned()) main->SetAlwaysOnTop(true);
  }
  main->Get("选择夹1").SetCurrentPage(kPlayPage);
  main->Get("图片框_橙色滑块").SetLeft(main->Get("超级按钮9").Left());
  main->Get("超级按钮9").SetChecked(true);
  main->Get("超级按钮8").SetChecked(false);
}

void PlayerWindowController::OnDetachClicked() {
  ui::Window* player = Player();
  ui::Window* main = Main();
  if (!player || !main) return;
  LayoutDetachedButtons(*player);
  // The main window is minimised before the host loads. If Load returns null, the player stays
  // where it is, but the episode page and the picker are still handled.
  MinimizeWindow(*main);
  player->Get("超级按钮_独立窗口").Hide();
  ui::Window* host = windows_.Load("PlayerHostWindow");
  if (host) {
    player->SetParentWindow(host);
    // This uses the same inset as FitPlayerInHost: a host of 800×600 gives the player 796×596 at
    // (2, 2).
    player->Move(kHostInset, kHostInset, host->Width() - 2 * kHostInset,
                 host->Height() - 2 * kHostInset);
    player->Show();
    LayoutPlayerContent(*player, browser_);
    // The pin moves from the main window to the host.
    if (IsPinned()) {
      main->SetAlwaysOnTop(false);
      host->SetAlwaysOnTop(true);
    }
  }
  ShowEpisodePage(*main, catalogue_);
  HideInterfacePicker();
}

void PlayerWindowController::OnHostWindowCreated(ui::Window& host) {
  // The host is readied here, in its creation event, before it is first shown. Its caption is
  // copied from the player's title label.
  browser_.PrepareHostWindow(host.frame());
  shadow::SetWindowShadow(host.frame(), 0, 8);
  if (ui::Window* player = Player()) host.SetCaption(player->Get("透明标签1").Caption());
}

void PlayerWindowController::OnHostWindowResized(ui::Window& host) {
  // The program lays the player out itself whenever it moves the host; the
  // window system's later report of that same size changes nothing (full
  // screen has placed the browser by then).
  ui::Window* player = Player();
  // This skips the echo of a size the program already laid out, so the browser's placement is left
  // alone.
  if (player && PlayerFillsHost(host, *player)) return;
  FitPlayerInHost(host, player, browser_);
  // Queued window events run before the handler returns.
  ui::ProcessPendingEvents();
}

void PlayerWindowController::OnBackToMainClicked() {
  ui::Window* main = Main();
  if (!main) return;
  main->Get("选择夹1").SetCurrentPage(kPlayPage);
  if (ui::Window* player = Player()) player->Get("时钟1").SetPeriod(0);
  // This must be set before the host's Destroy below, because OnHostWindowDestroyed reads the flag
  // and clears it.
  player_.skip_host_stop_once = true;
  HideInterfacePicker();
  if (ui::Window* host = Host()) {
    host->Destroy();
    // Restoring undoes the minimise from detaching.
    main->Restore();
  }
  DockPlayerWindow();
}

void PlayerWindowController::OnPlayerCloseClicked() {
  // Unpinning first drops the always-on-top state from whichever window holds it and hides the
  // picker.
  OnUnpinClicked();
  ui::Window* player = Player();
  // With no host, the docked player is stopped here. With a host, destroying it stops playback in
  // OnHostWindowDestroyed.
  if (player && !Host()) {
    HideInterfacePicker();
    player->Hide();
    player->Move(0, 0, 0, 0);
    // The link is set to the blank page before loading, so the state records playback as stopped.
    LoadInPlayer(player_.current_episode_link = kBlankPage);
    return;
  }
  if (ui::Window* host = Host()) host->Destroy();
}

void PlayerWindowController::OnHostWindowDestroyed() {
  // The one-shot flag is consumed, so only the first destruction after back-to-main keeps playback
  // going.
  if (player_.skip_host_stop_once) {
    player_.skip_host_stop_once = false;
  } else if (ui::Window* player = Player()) {
    player->Get("时钟1").SetPeriod(0);
    player->Hide();
    player->Move(0, 0, 0, 0);
    LoadInPlayer(player_.current_episode_link = kBlankPage);
    // Back into the play page, so the player survives its host.
    if (ui::Window* main = Main()) {
      player->SetParentUnit(&main->Get("图片框_播放页面"));
      player->Move(0, 0, 0, 0);
      main->Restore();
      ShowEpisodePage(*main, catalogue_);
    }
  }
  ui::ProcessPendingEvents();
}

void PlayerWindowController::SetPinned(bool pinned) {
  ui::Window* player = Player();
  if (!player) return;
  player->Get("超级按钮_置顶").SetVisible(!pinned);
  player->Get("超级按钮_取消置顶").SetVisible(pinned);
  // The host takes the pin when it exists; otherwise the main window does.
  if (ui::Window* host = Host()) host->SetAlwaysOnTop(pinned);
  else if (ui::Window* main = Main()) main->SetAlwaysOnTop(pinned);
  HideInterfacePicker();
  ui::ProcessPendingEvents();
}

void PlayerWindowController::OnPinClicked() { SetPinned(true); }
void PlayerWindowController::OnUnpinClicked() { SetPinned(false); }

bool PlayerWindowController::IsPinned() const {
  ui::Window* player = Player();
  // Without a player this is false.
  return player && player->Get("超级按钮_取消置顶").Visible();
}

bool PlayerWindowController::BringHostToFront(std::chrono::milliseconds moment) {
  ui::WindowRef host = Host();
  if (!host) return false;
  host->SetAlwaysOnTop(true);
  if (moment.count() > 0) {
    // Window events run during the wait, so the host may be destroyed; the WindowRef is checked
    // again afterwards.
    ui::WaitProcessingEvents(moment);
    ui::ProcessPendingEvents();
  }
  if (!host || host->IsDestroyed()) return false;
  // The pin as it stands now: the user may have changed it meanwhile.
  host->SetAlwaysOnTop(IsPinned());
  return true;
}

void PlayerWindowController::HideInterfacePicker() { catalogue::HideInterfacePicker(windows_); }

void PlayerWindowController::OnChangeInterfaceClicked() {
  ui::Window* player = Player();
  if (!player) return;
  player->Get("超级按钮_更换接口").Hide();
  player->Get("超级按钮_更换接口1").Show();
  player->Get("组合框1").Show();
}

void PlayerWindowController::LoadInPlayer(const text::Text& address) {
  browser_.Load(address);
  // The pause button shows again because the loaded page plays.
  ShowPlayingFace();
}

void PlayerWindowController::ReloadPlayer() {
  browser_.Reload();
  ShowPlayingFace();
}

void PlayerWindowController::ShowPlayingFace() {
  if (ui::Window* player = Player()) {
    player->Get("超级按钮_播放").Hide();
    player->Get("超级按钮_暂停").Show();
  }
}

bool PlayerWindowController::PlayerHostExists() const { return Host() != nullptr; }

void PlayerWindowController::ClickPage(int x, int y) { browser_.Click(x, y); }

}  // namespace lumo::catalogue
