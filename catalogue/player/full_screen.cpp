/*
 * Switches the detached player to and from full screen, and hides its bars while the pointer
 * rests. Full screen needs a host; without one only the buttons are rearranged and the picker is
 * hidden. Entering saves the host rectangle, moves the host over the whole screen and starts 时钟1.
 * Each tick of 时钟1 runs OnFullScreenTimer, which compares the pointer with idle_mouse_position. A
 * moved pointer shows the bars and fits the browser between them, while kIdleTicksToHide unmoved
 * ticks over the browser or host frame hide the bars and spread the browser over the screen.
 * Leaving stops the timer and returns the host to the maximised or saved rectangle.
 */
#include "catalogue/player/full_screen.h"

#include <QWidget>

#include "catalogue/player/player_layout.h"

namespace lumo::catalogue {
namespace {

// Distance in pixels between neighbouring buttons of the top bar.
constexpr int kButtonStep = 43;

// 最小化 one step left of `anchor_left`, the pin pair two steps.
void PlaceMinimizeAndPins(ui::Window& player, int anchor_left) {
  // For example, with the anchor at left 800, 最小化 goes to 757 and both pin buttons to 714.
  player.Get("超级按钮_最小化").SetLeft(anchor_left - kButtonStep);
  player.Get("超级按钮_取消置顶").SetLeft(anchor_left - 2 * kButtonStep);
  player.Get("超级按钮_置顶").SetLeft(anchor_left - 2 * kButtonStep);
}

}  // namespace

FullScreenPlayer::FullScreenPlayer(ui::WindowSystem& windows, PlayerBrowser& browser,
                                   PlayerState& player, DetachedPlayerWindow& detached)
    : windows_(windows), browser_(browser), player_(player), detached_(detached) {}

void FullScreenPlayer::Bind() {
  windows_.Bind("EnterFullScreen", [this](ui::Event&) { EnterFullScreen(); });
  windows_.Bind("ExitFullScreen", [this](ui::Event&) { ExitFullScreen(); });
  windows_.Bind("OnFullScreenTimer", [this](ui::Event&) { OnFullScreenTimer(); });
}

void FullScreenPlayer::ShowBars(ui::Window& player, bool shown) {
  player.Get("图片框_顶部菜单栏").SetVisible(shown);
  player.Get("图片框_底部菜单栏").SetVisible(shown);
}

void FullScreenPlayer::EnterFullScreen() {
  ui::Window* player = Player();
  if (!player) return;
  // 最大化 is hidden in full screen: the buttons close up towards 关闭.
  PlaceMinimizeAndPins(*player, player->Get("超级按钮_关闭").Left());
  if (ui::Window* host = Host()) {
    detached_.SavePlayerRect();
    player->Get("超级按钮_最大化").Hide();
    player->Get("超级按钮_窗口还原").Hide();
    detached_.MoveHost(*host, windows_.desktop().ScreenOf(host->frame()).screen);
    player->Get("超级按钮_全屏").Hide();
    player->Get("超级按钮_退出全屏").Show();
    player_.is_full_screen = true;
    // The browser is inset by 1 on every side, so a 1280 by 720 player gives a browser at (1, 1)
    // of 1278 by 718.
    browser_.Place(1, 1, player->Width() - 2, player->Height() - 2);
    // Until the pointer first moves the browser covers the player; the
    // bars stay drawn above it.
    player->Get("图片框_顶部菜单栏").widget()->raise();
    player->Get("图片框_底部菜单栏").widget()->raise();
    // A non-zero period starts the idle timer; leaving full screen sets it to 0 to stop it.
    player->Get("时钟1").SetPeriod(kTickMs);
  }
  HideInterfacePicker(windows_);
}

void FullScreenPlayer::ExitFullScreen() {
  ui::Window* player = Player();
  if (!player) return;
  // On leaving, the buttons line up from 最大化 again.
  PlaceMinimizeAndPins(*player, player->Get("超级按钮_最大化").Left());
  if (ui::Window* host = Host()) {
    player->Get("超级按钮_退出全屏").Hide();
    player->Get("超级按钮_全屏").Show();
    ShowBars(*player, true);
    // is_maximized is unchanged by full screen, and SavePlayerRect saves nothing while maximised,
    // so either branch returns to the state from before entering.
    if (player_.is_maximized) {
      player->Get("超级按钮_窗口还原").Show();
      // Back beside the task bar, never left lying over it.
      detached_.MoveHost(*host, detached_.MaximizedRect());
    } else {
      player->Get("超级按钮_最大化").Show();
      const PlayerState::Rect& saved = player_.saved_player_rect;
      detached_.MoveHost(*host, QRect(saved.left, saved.top, saved.width, saved.height));
    }
    player_.is_full_screen = false;
    player->Get("时钟1").SetPeriod(0);
  }
  HideInterfacePicker(windows_);
}

void FullScreenPlayer::OnFullScreenTimer() {
  ui::Window* host = Host();
  ui::Window* player = Player();
  if (!host || !player || !browser_.Window()) return;
  const ui::Desktop& desktop = windows_.desktop();
  const QPoint pointer = desktop.PointerPosition();
  const PlayerState::Point at{pointer.x(), pointer.y()};
  if (at == player_.idle_mouse_position) {
    // The counter increments before the test, so with kIdleTicksToHide of 3 the bars go at the
    // third unmoved tick. It keeps growing afterwards until the pointer moves.
    if (++player_.idle_ticks < kIdleTicksToHide) return;
    // A pointer resting on a bar, a button or another program keeps the
    // bars.
    QWidget* under = desktop.WidgetAt(pointer);
    if (!under || (under != browser_.BrowserRenderWindow() && under != host->frame())) return;
    // The bars are hidden only when both are shown, so later idle ticks leave the layout alone.
    if (player->Get("图片框_顶部菜单栏").Visible() && player->Get("图片框_底部菜单栏").Visible()) {
      const QRect screen = desktop.ScreenOf(host->frame()).screen;
      // The browser then covers the whole screen from (0, 0).
      browser_.Place(0, 0, screen.width(), screen.height());
      ShowBars(*player, false);
      detached_.FocusWindow(browser_.Window());
    }
    return;
  }
  const ui::Unit& area = player->Get("图片框1");
  // A moved pointer puts the browser between the bars. For example, an area 720 high with bars of
  // 40 and 60 gives a browser 620 high starting at 40.
  browser_.Place(0, kPlayerTopBarHeight, area.Width(),
                 area.Height() - kPlayerTopBarHeight - kPlayerBottomBarHeight);
  ShowBars(*player, true);
  // Storing the new position lets the next unmoved tick start a fresh count from 0.
  player_.idle_mouse_position = at;
  player_.idle_ticks = 0;
}

}  // namespace lumo::catalogue
