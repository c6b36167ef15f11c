// The search bar's look, shared by the main window's template, the
// artwork and the hover effect: the names of its pictures and the search
// box's background colours.
#pragma once

#include "platform/ui/templates.h"

namespace lumo::forms::search_bar {

// The search box's background: normal, and while the pointer is over the
// search bar (the bar's own fill in each state).
inline constexpr ui::Colour kBoxColour = 0x383842;       // 56, 56, 66
inline constexpr ui::Colour kBoxHoverColour = 0x362f36;  // 54, 47, 54

// The bar, 450 x 40: normal, and highlighted with a thin red outline.
inline constexpr const char* kBar = "search-bar";
inline constexpr const char* kBarLit = "search-bar-lit";
// The button's faces, 104 x 40: normal (dark with an orange label), while
// the bar is hovered (orange), while the button is hovered (red), pressed.
inline constexpr const char* kButton = "search-button";
inline constexpr const char* kButtonBarLit = "search-button-bar-lit";
inline constexpr const char* kButtonHot = "search-button-hot";
inline constexpr const char* kButtonDown = "search-button-down";

}  // namespace lumo::forms::search_bar
