// The modal update notice: loaded hidden, filled, then shown; the call
// that shows it returns once it has been closed.
#pragma once

#include "platform/ui/window_system.h"
#include "shell/update/notice_content.h"

namespace lumo::shell {

// Shows `notice` in a new `NoticeWindow` and returns when that window is
// gone (or at once when a notice is open already).
void ShowNotice(ui::WindowSystem& windows, const NoticeContent& notice);

// The open notice (if any) now says `title` and `text`; its buttons stay.
void RetellNotice(ui::WindowSystem& windows, const text::Text& title, const text::Text& text);

// Closes the open notice, if any.
void CloseNotice(ui::WindowSystem& windows);

}  // namespace lumo::shell
