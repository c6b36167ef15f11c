// The main window and the player with their handlers bound, on a fake
// desktop (a 1920 x 1080 screen unless a test sets another) and a fake
// browser whose place the tests read.
#pragma once

#include <gtest/gtest.h>

#include "catalogue/player/player_window.h"
#include "forms/artwork.h"
#include "forms/main_window_form.h"
#include "forms/player_window_form.h"
#include "tests/catalogue/player/fake_player_browser.h"
#include "tests/support/fake_desktop.h"
#include "tests/support/wait.h"

namespace lumo::catalogue {

class PlayerFixture : public ::testing::Test {
 protected:
  PlayerFixture() : windows_(&forms::DrawPicture), controller_(windows_, browser_, player_state_, state_) {
    windows_.SetDesktop(desktop_);
    windows_.AddTemplate(forms::MainWindowForm());
    windows_.AddTemplate(forms::PlayerWindowForm());
    windows_.AddTemplate(forms::PlayerHostWindowForm());
    controller_.Bind();
    main_ = windows_.Load("MainWindow");
    player_ = windows_.Load("PlayerWindow");
  }
  ui::Unit& P(const char* name) { return player_->Get(name); }
  ui::Window* Host() { return windows_.Find("PlayerHostWindow"); }
  void Settle() { test::WaitFor([] { return false; }, 30); }
  // Docks the player, shows it and detaches it; the host, or null.
  ui::Window* Detach() {
    controller_.DockPlayerWindow();
    player_->Show();
    controller_.OnDetachClicked();
    return Host();
  }
  static QRect RectOf(const ui::Window& window) {
    return QRect(window.Left(), window.Top(), window.Width(), window.Height());
  }

  test::FakeDesktop desktop_;
  test::FakePlayerBrowser browser_;
  ui::WindowSystem windows_;
  PlayerState player_state_;
  CatalogueState state_;
  PlayerWindowController controller_;
  ui::Window* main_ = nullptr;
  ui::Window* player_ = nullptr;
};

}  // namespace lumo::catalogue
