// Where the player's bars, buttons and browser go for its current size,
// docked and detached.
#pragma once

#include "catalogue/player/player_state.h"
#include "platform/browser/kit.h"
#include "platform/ui/window.h"

namespace lumo::catalogue {

inline constexpr int kPlayerTopBarHeight = 40;
inline constexpr int kPlayerBottomBarHeight = 60;

// Bars to the player's width, the bottom bar to its bottom, both button
// blocks to the right edge, the browser between the bars.
void LayoutPlayerContent(ui::Window& player, browser::Kit& kit);

// Docked: 独立窗口, 置顶 or 取消置顶 and 关闭 on top; 刷新 and 音量 or 静音 below.
void LayoutDockedButtons(ui::Window& player, PlayerState& state);

// Detached: every window button on top; 刷新, 音量 and 全屏 below.
void LayoutDetachedButtons(ui::Window& player);

}  // namespace lumo::catalogue
