// The versions of the browser engine the program runs on, for the about
// page: the Chromium it is built from and the Qt libraries around it.
#pragma once

#include <string>

namespace lumo::browser {

struct EngineVersions {
  std::string chromium;    // "108.0.5359.220"
  std::string web_engine;  // Qt WebEngine
  std::string qt;          // the Qt libraries in use
};

EngineVersions BrowserEngineVersions();

}  // namespace lumo::browser
