// The main program put together: the window system with the program's
// templates and pictures, the program state, and the handlers of every
// part, then start-up.
#pragma once

#include <memory>

#include "catalogue/catalogue_state.h"
#include "catalogue/detail/detail_page_builder.h"
#include "catalogue/list/list_navigation.h"
#include "catalogue/list/list_page_builder.h"
#include "platform/ui/window_system.h"
#include "shell/program_paths.h"
#include "shell/startup.h"

namespace lumo::shell {

class MainProgram {
 public:
  explicit MainProgram(ProgramPaths paths);
  ~MainProgram();

  // Loads the main window; start-up goes on from its events.
  void Start();

  ui::WindowSystem& windows() { return windows_; }
  catalogue::CatalogueState& state() { return state_; }

 private:
  ProgramPaths paths_;
  ui::WindowSystem windows_;
  catalogue::CatalogueState state_;
  std::unique_ptr<catalogue::ListNavigation> navigation_;
  std::unique_ptr<catalogue::ListPageBuilder> list_builder_;
  std::unique_ptr<catalogue::DetailPageBuilder> detail_builder_;
  std::unique_ptr<Startup> startup_;
};

// Sets the application-wide font and colours of the dark look.
void ApplyLook();

}  // namespace lumo::shell
