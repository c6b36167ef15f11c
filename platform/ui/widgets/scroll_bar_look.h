// The scroll bars of the programs' dark look: a dark track, a lighter
// handle that lights up under the pointer or while it is dragged, and no
// arrow buttons, instead of the desktop's own (light) scroll bars.
#pragma once

#include <QString>

namespace lumo::ui {

// Style-sheet rules for every scroll bar inside the widget they are set
// on (the widget itself when it is one).
QString DarkScrollBarRules();

}  // namespace lumo::ui
