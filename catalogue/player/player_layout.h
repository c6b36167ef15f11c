// Where the player's bars, buttons and browser go for its current size,
// docked and detached.
#pragma once

#include "catalogue/player/player_browser.h"
#include "catalogue/player/player_state.h"
#include "platform/ui/window.h"
#include "platform/ui/window_system.h"

namespace lumo::catalogue {

inline constexpr int kPlayerTopBarHeight = 40;
inline constexpr int kPlayerBottomBarHeight = 60;
// The host's smallest size is one pixel less than these.
inline constexpr int kHostMinimumWidth = 470;
inline constexpr int kHostMinimumHeight = 370;
// The player sits this far inside its host; the host's surface around it
// is the frame that resizes the host.
inline constexpr int kHostInset = 2;

// Bars to the player's width, the bottom bar to its bottom, both button
// blocks to the right edge, the browser between the bars.
void LayoutPlayerContent(ui::Window& player, PlayerBrowser& browser);

// What the host does whenever its size changes: it keeps to its smallest
// size, and the player fills it inside the frame, laid out anew.
void FitPlayerInHost(ui::Window& host, ui::Window* player, PlayerBrowser& browser);
// True when the player fills the host inside the frame already.
bool PlayerFillsHost(const ui::Window& host, const ui::Window& player);

// Closes the parse-interface picker: 更换接口 shows again.
void HideInterfacePicker(const ui::WindowSystem& windows);

// Docked: 独立窗口, 置顶 or 取消置顶 and 关闭 on top; 刷新 and 音量 or 静音 below.
void LayoutDockedButtons(ui::Window& player, PlayerState& state);

// Detached: every window button on top; 刷新, 音量 and 全屏 below.
void LayoutDetachedButtons(ui::Window& player);

}  // namespace lumo::catalogue
