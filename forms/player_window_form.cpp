/*
 * Builds two templates, each once on first use: the 720 x 415 player with its bars and icon
 * buttons, and a host window with no units, only event handlers. The player's top bar (40 tall)
 * and bottom bar (60 tall, from 355) each hold a 220-wide right-hand box at 500 that ends at 720.
 * Several buttons share a place in pairs. After the list is built, a name loop hides one of each
 * pair, plus the combo box and the back-to-main button.
 */
#include "forms/player_window_form.h"

#include "forms/form_builder.h"

namespace lumo::forms {
namespace {

// The same value as the artwork palette's frame colour; it paints the bars and the host window's
// background.
constexpr ui::Colour kBar = 0x2e2e36;

ui::WindowTemplate BuildPlayer() {
  using K = UnitKind;
  using E = EventKind;
  ui::WindowTemplate w;
  w.name = "PlayerWindow";
  w.caption = "Lumo-播放器";
  w.rect = {0, 0, 720, 415};
  w.hidden = true;
  w.background = 0x000000;
  w.events = {{E::kCreated, "OnPlayerWindowCreated"},
              {E::kWillBeDestroyed, "OnPlayerWindowDestroyed"}};

  // A 20 x 20 icon button of the bars.
  auto icon = [](const char* name, const char* parent, int left, int top, const char* tip,
                 const char* picture, const char* handler) {
    // Every icon button is 20 x 20 and names its glyph after "icon:", so PlayerIcon draws it plain
    // and lit with that name.
    return U(K::kSuperButton, name, parent, left, top, 20, 20)
        .Tip(tip)
        .Picture(std::string("icon:") + picture)
        .Picture(std::string("icon-lit:") + picture)
        .On(E::kClicked, handler);
  };
  auto bar = [](const char* name, const char* parent, int left, int top, int width,
                int height) {
    // The bars, and the title label on the top bar, send the left-button press to one handler.
    return U(K::kPictureBox, name, parent, left, top, width, height)
        .Background(kBar)
        .On(E::kLeftButtonDown, "OnPlayerBarMouseDown");
  };
  constexpr const char* kTop = "图片框_顶部菜单栏";
  constexpr const char* kTopRight = "图片框_按钮位置";
  constexpr const char* kBottom = "图片框_底部菜单栏";
  constexpr const char* kBottomRight = "图片框_按钮位置1";
  w.units = {
      U(K::kPictureBox, "图片框1", "", 0, 0, 720, 415).Background(0x000000),
      U(K::kTimer, "时钟1", "图片框1", 0, 0, 0, 0).On(E::kTick, "OnFullScreenTimer"),
      U(K::kVolume, "系统音量1", "图片框1", 0, 0, 0, 0),
      bar(kTop, "图片框1", 0, 0, 720, 40),
      U(K::kTransparentLabel, "透明标签1", kTop, 70, 10, 430, 20)
          .TextColour(0xe8e8ee).SingleLine()
          .On(E::kLeftButtonDown, "OnPlayerBarMouseDown"),
      icon("超级按钮_回到主界面", kTop, 30, 10, "回到主界面", "home", "OnBackToMainClicked"),
      bar(kTopRight, kTop, 500, 0, 220, 40),
      icon("超级按钮_独立窗口", kTopRight, 20, 10, "独立窗口播放", "detach", "OnDetachClicked"),
      icon("超级按钮_置顶", kTopRight, 60, 10, "置顶", "pin", "OnPinClicked"),
      icon("超级按钮_取消置顶", kTopRight, 60, 10, "取消置顶", "unpin", "OnUnpinClicked"),
      icon("超级按钮_最小化", kTopRight, 100, 10, "最小化", "minimize", "OnPlayerMinimizeClicked"),
      icon("超级按钮_最大化", kTopRight, 140, 10, "最大化", "maximize", "OnPlayerMaximizeClicked"),
      icon("超级按钮_窗口还原", kTopRight, 140, 10, "还原", "restore", "OnPlayerRestoreClicked"),
      icon("超级按钮_关闭", kTopRight, 180, 10, "关闭", "close", "OnPlayerCloseClicked"),
      bar(kBottom, "图片框1", 0, 355, 720, 60),
      icon("超级按钮_上一集", kBottom, 30, 20, "上一集", "previous", "OnPreviousEpisodeClicked"),
      icon("超级按钮_暂停", kBottom, 79, 20, "暂停", "pause", "OnPauseClicked"),
      icon("超级按钮_播放", kBottom, 79, 20, "播放", "play", "OnPlayClicked"),
      icon("超级按钮_下一集", kBottom, 129, 20, "下一集", "next", "OnNextEpisodeClicked"),
      U(K::kSuperButton, "超级按钮_更换接口", kBottom, 176, 18, 50, 25)
          .Tip("更换解析接口").Caption("接口").FontSize(9)
          .On(E::kClicked, "OnChangeInterfaceClicked"),
      U(K::kSuperButton, "超级按钮_更换接口1", kBottom, 176, 18, 50, 25)
          .Tip("更换解析接口").Caption("接口").FontSize(9)
          .On(E::kClicked, "HideInterfacePicker"),
      U(K::kComboBox, "组合框1", kBottom, 240, 20, 72, 20)
          .On(E::kItemSelected, "OnInterfaceSelected"),
      bar(kBottomRight, kBottom, 500, 0, 220, 60),
      icon("超级按钮_刷新", kBottomRight, 100, 20, "刷新", "refresh", "OnRefreshClicked"),
      icon("超级按钮_音量", kBottomRight, 140, 20, "系统音量", "volume", "OnVolumeClicked"),
      icon("超级按钮_静音", kBottomRight, 140, 20, "系统静音", "mute", "OnMuteClicked"),
      icon("超级按钮_全屏", kBottomRight, 180, 20, "全屏", "fullscreen", "EnterFullScreen"),
      icon("超级按钮_退出全屏", kBottomRight, 180, 20, "退出全屏", "exit-fullscreen",
           "ExitFullScreen"),
  };
  // Hidden at load: the second member of every pair that shares a place.
  for (auto& unit : w.units) {
    // Each unit is compared with all eight names. A listed name that no unit carries is never
    // matched, so renaming one of these units without this list leaves it shown at load.
    for (const char* name : {"超级按钮_回到主界面", "超级按钮_取消置顶", "超级按钮_窗口还原",
                             "超级按钮_播放", "超级按钮_更换接口1", "组合框1", "超级按钮_静音",
                             "超级按钮_退出全屏"})
      if (unit.name == name) unit.hidden = true;
  }
  return w;
}

ui::WindowTemplate BuildHost() {
  using E = EventKind;
  ui::WindowTemplate w;
  w.name = "PlayerHostWindow";
  w.caption = "";
  // The host is 30 pixels wider and 35 taller than the player's 720 x 415.
  w.rect = {50, 50, 750, 450};
  w.background = kBar;
  w.events = {{E::kCreated, "OnHostWindowCreated"},
              {E::kResized, "OnHostWindowResized"},
              {E::kLeftButtonDown, "OnHostMouseDown"},
              {E::kMouseMove, "OnHostMouseMove"},
              {E::kWillBeDestroyed, "OnHostWindowDestroyed"}};
  return w;
}

}  // namespace

const ui::WindowTemplate& PlayerWindowForm() {
  static const ui::WindowTemplate form = BuildPlayer();
  return form;
}

// Each form has its own static, so building one never builds the other.
const ui::WindowTemplate& PlayerHostWindowForm() {
  static const ui::WindowTemplate form = BuildHost();
  return form;
}

}  // namespace lumo::forms
