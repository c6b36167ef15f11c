// The one kind of message box the programs show: a caption, a text, an OK
// button and no icon.
#pragma once

#include "platform/text/gbk.h"

namespace lumo::ui {

// Shows the message modally and returns when the user has closed it.
void ShowMessage(const text::Text& caption, const text::Text& message);

}  // namespace lumo::ui
