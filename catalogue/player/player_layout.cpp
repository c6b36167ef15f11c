/*
 * Places the player's units and buttons for its current size. LayoutPlayerContent stretches the
 * page box and both bars to the player and gives the browser the band between the bars.
 * FitPlayerInHost first clamps the host, then fits the player inside its inset and lays it out.
 * The docked and detached button layouts place buttons in steps of 43 pixels, measured from 最大化,
 * 最小化 and 全屏.
 */
#include "catalogue/player/player_layout.h"

namespace lumo::catalogue {

void LayoutPlayerContent(ui::Window& player, PlayerBrowser& browser) {
  const int width = player.Width();
  const int height = player.Height();
  player.Get("图片框1").Move(0, 0, width, height);
  ui::Unit& top_bar = player.Get("图片框_顶部菜单栏");
  ui::Unit& bottom_bar = player.Get("图片框_底部菜单栏");
  ui::Unit& top_block = player.Get("图片框_按钮位置");
  ui::Unit& bottom_block = player.Get("图片框_按钮位置1");
  top_bar.SetWidth(width);
  bottom_bar.SetWidth(width);
  bottom_bar.SetTop(height - kPlayerBottomBarHeight);
  ui::Unit& title = player.Get("透明标签1");
  // This reads the bar's width after SetWidth above, so the title runs from its own left edge up
  // to the right-hand block. With a width of 800, the title's left at 50 and a block 200 wide, the
  // title is 550 wide.
  title.SetWidth(top_bar.Width() - title.Left() - top_block.Width());
  top_block.SetLeft(width - top_block.Width());
  bottom_block.SetLeft(width - bottom_block.Width());
  // The browser takes the height left after 40 for the top bar and 60 for the bottom bar. A player
  // 500 high puts the browser at top 40 with a height of 400.
  browser.Place(0, kPlayerTopBarHeight, width,
                height - kPlayerTopBarHeight - kPlayerBottomBarHeight);
}

void FitPlayerInHost(ui::Window& host, ui::Window* player, PlayerBrowser& browser) {
  int width = host.Width();
  int height = host.Height();
  // A size below the minimum becomes the minimum minus one. A width of 300 becomes 469, and 469 is
  // not below 470, so it then stays.
  if (width < kHostMinimumWidth) width = kHostMinimumWidth - 1;
  if (height < kHostMinimumHeight) height = kHostMinimumHeight - 1;
  // SetSize runs only when the clamp changed something, so a valid size triggers no further
  // resize.
  if (width != host.Width() || height != host.Height()) host.SetSize(width, height);
  // With no player, the host is still clamped.
  if (!player) return;
  // A host of 800×600 puts the player at (2, 2) with a size of 796×596.
  player->Move(kHostInset, kHostInset, host.Width() - 2 * kHostInset,
               host.Height() - 2 * kHostInset);
  LayoutPlayerContent(*player, browser);
}

bool PlayerFillsHost(const ui::Window& host, const ui::Window& player) {
  const int width = host.Width() - 2 * kHostInset;
  const int height = host.Height() - 2 * kHostInset;
  // 图片框1 is checked as well, so a player that was moved but not yet laid out still counts as not
  // filling the host.
  return player.Left() == kHostInset && player.Top() == kHostInset && player.Width() == width &&
         player.Height() == height && player.Get("图片框1").Width() == width &&
         player.Get("图片框1").Height() == height;
}

void HideInterfacePicker(const ui::WindowSystem& windows) {
  ui::Window* player = windows.Find("PlayerWindow");
  if (!player) return;
  player->Get("超级按钮_更换接口1").Hide();
  player->Get("组合框1").Hide();
  player->Get("超级按钮_更换接口").Show();
}

void LayoutDockedButtons(ui::Window& player, PlayerState& state) {
  ui::Unit& minimize = player.Get("超级按钮_最小化");
  ui::Unit& maximize = player.Get("超级按钮_最大化");
  ui::Unit& pin = player.Get("超级按钮_置顶");
  ui::Unit& unpin = player.Get("超级按钮_取消置顶");
  ui::Unit& full_screen = player.Get("超级按钮_全屏");
  // Full screen and maximise move 最小化; the pins follow 最大化 below.
  if (state.is_full_screen || state.is_maximized) minimize.SetLeft(maximize.Left() - 43);
  // A host closed while full screen may have taken the bars away; the
  // docked player always has them.
  if (state.is_full_screen) {
    player.Get("图片框_顶部菜单栏").Show();
    player.Get("图片框_底部菜单栏").Show();
  }
  // After docking, both flags are false whatever they were before.
  state.is_full_screen = false;
  state.is_maximized = false;
  for (const char* name : {"超级按钮_回到主界面", "超级按钮_全屏", "超级按钮_退出全屏",
                           "超级按钮_最大化", "超级按钮_窗口还原", "超级按钮_最小化"})
    player.Get(name).Hide();
  // Both pin buttons take 最大化's position; 独立窗口 takes 最小化's position.
  unpin.SetLeft(maximize.Left());
  pin.SetLeft(maximize.Left());
  ui::Unit& detach = player.Get("超级按钮_独立窗口");
  detach.SetLeft(minimize.Left());
  detach.Show();
  // 刷新 sits one step left of 全屏, and both volume buttons take 全屏's place.
  player.Get("超级按钮_刷新").SetLeft(full_screen.Left() - 43);
  player.Get("超级按钮_静音").SetLeft(full_screen.Left());
  player.Get("超级按钮_音量").SetLeft(full_screen.Left());
}

void LayoutDetachedButtons(ui::Window& player) {
  for (const char* name : {"超级按钮_回到主界面", "超级按钮_全屏", "超级按钮_最大化",
                           "超级按钮_最小化"})
    player.Get(name).Show();
  player.Get("超级按钮_退出全屏").Hide();
  player.Get("超级按钮_窗口还原").Hide();
  const int minimize_left = player.Get("超级按钮_最小化").Left();
  // The pins go one step left of 最小化 and 独立窗口 two steps left. The lower row shifts left of 全屏 the
  // same way.
  player.Get("超级按钮_取消置顶").SetLeft(minimize_left - 43);
  player.Get("超级按钮_置顶").SetLeft(minimize_left - 43);
  player.Get("超级按钮_独立窗口").SetLeft(minimize_left - 86);
  const int full_screen_left = player.Get("超级按钮_全屏").Left();
  player.Get("超级按钮_刷新").SetLeft(full_screen_left - 86);
  player.Get("超级按钮_静音").SetLeft(full_screen_left - 43);
  player.Get("超级按钮_音量").SetLeft(full_screen_left - 43);
}

}  // namespace lumo::catalogue
