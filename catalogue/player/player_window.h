// The player window's life: the browser inside it, docked in the main
// window's play page or detached into its own host window, brought back
// and closed; and the parse-interface picker's show and hide.
#pragma once

#include "catalogue/catalogue_state.h"
#include "catalogue/player/browser_state.h"
#include "catalogue/player/player_controls.h"
#include "catalogue/player/player_state.h"
#include "platform/browser/kit.h"
#include "platform/ui/window_system.h"

namespace lumo::catalogue {

class PlayerWindowController : public PlayerControls {
 public:
  static constexpr int kHostMinimumWidth = 470;
  static constexpr int kHostMinimumHeight = 370;
  static constexpr int kHostInset = 2;

  PlayerWindowController(ui::WindowSystem& windows, browser::Kit& kit,
                         BrowserState& browser, PlayerState& player,
                         CatalogueState& catalogue);

  void Bind();

  void OnPlayerWindowCreated(ui::Window& player);
  // Puts the player into the main window's play page and shows that page.
  void DockPlayerWindow();
  void OnDetachClicked();
  void OnBackToMainClicked();
  void OnPlayerCloseClicked();
  void OnHostWindowCreated(ui::Window& host);
  void OnHostWindowResized(ui::Window& host);
  void OnHostWindowDestroyed();
  void OnPinClicked();
  void OnUnpinClicked();
  void HideInterfacePicker();
  void OnChangeInterfaceClicked();

  // Loads `address` in the player's browser.
  void LoadInPlayer(const text::Text& address);
  void ReloadPlayer();

  // PlayerControls, for the browser's key rule.
  bool PlayerHostExists() const override;
  bool IsFullScreen() const override { return player_.is_full_screen; }
  void EnterFullScreen() override {}
  void ExitFullScreen() override {}
  void ClickPage(int x, int y) override;

 private:
  ui::Window* Player() const { return windows_.Find("PlayerWindow"); }
  ui::Window* Host() const { return windows_.Find("PlayerHostWindow"); }
  ui::Window* Main() const { return windows_.Find("MainWindow"); }
  void SetPinned(bool pinned);

  ui::WindowSystem& windows_;
  browser::Kit& kit_;
  BrowserState& browser_;
  PlayerState& player_;
  CatalogueState& catalogue_;
};

}  // namespace lumo::catalogue
