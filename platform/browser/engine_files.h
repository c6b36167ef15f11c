// The files Qt WebEngine needs before it can start. The engine ends the
// process on its own when one is missing, so the kit looks first and lets
// the program say what is missing.
#pragma once

#include <string>
#include <vector>

namespace lumo::browser {

// One line per missing file: its name and where it was looked for (UTF-8).
// Empty when everything is in place. Follows the engine's own search:
// QTWEBENGINEPROCESS_PATH and QTWEBENGINE_RESOURCES_PATH when set, else
// Qt's installation folders and then the program's folder.
std::vector<std::string> MissingEngineFiles();

}  // namespace lumo::browser
