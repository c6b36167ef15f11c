// Handing a web address to the user's own browser.
#pragma once

#include <string>

namespace lumo::ui {

// Opens `address` (an http or https address, UTF-8) in the desktop's
// default browser. False when it is no such address or the desktop could
// not open it.
bool OpenInDefaultBrowser(const std::string& address);

}  // namespace lumo::ui
