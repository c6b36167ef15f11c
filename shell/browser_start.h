// Starting the browser kit at program start.
#pragma once

#include <functional>
#include <string>

#include "platform/browser/basis_settings.h"
#include "platform/browser/kit.h"
#include "platform/browser/kit_event_sink.h"
#include "platform/text/gbk.h"

namespace lumo::shell {

// The kit's settings for a program in `program_folder` (GBK, no trailing
// "/"): profile and cache in its "User Data" folder, Chinese locale and
// accept-language, certificate errors never ignored.
browser::BasisSettings MakeBasisSettings(const text::Text& program_folder);

// Shows an error box with the message (UTF-8).
using ErrorBox = std::function<void(const std::string& message)>;
void ShowErrorBox(const std::string& message);

// Starts `kit` with the program's settings and `sink`. When the engine
// cannot start, `error_box` names the missing files and the result is
// false: the caller then ends the program.
bool StartBrowserKit(browser::Kit& kit, browser::KitEventSink& sink,
                     const text::Text& program_folder,
                     const ErrorBox& error_box = ShowErrorBox);

}  // namespace lumo::shell
