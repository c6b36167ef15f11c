// The main window's search bar lights up under the pointer: over the bar
// or the search box the bar shows a red outline and the button an orange
// face, over the button the button turns red, and over the window
// background both return to normal.
#pragma once

#include "platform/text/gbk.h"
#include "platform/ui/window_system.h"
#include "shell/hover/hover_tracker.h"

namespace lumo::shell {

class SearchBarHover {
 public:
  explicit SearchBarHover(ui::WindowSystem& windows);

  // Binds the mouse-move handlers of the search button, the search box,
  // the bar and the main window's background.
  void Bind();

  // Shows the pictures and box colour of one hover text ("图片框3鼠标已移入",
  // "图片框3鼠标已移出", "搜索按钮移入", "搜索按钮移出"); any other text
  // changes nothing.
  void PaintSearchHover(const text::Text& hover_text);

  const HoverTracker& tracker() const { return tracker_; }

 private:
  void OnSearchButtonMouseMove(ui::Event& event);
  void OnSearchBoxMouseMove(ui::Event& event);
  void OnSearchBarMouseMove(ui::Event& event);
  void OnMainBackgroundMouseMove(ui::Event& event);
  void HoverCallback(const text::Text& hover_text);

  ui::WindowSystem& windows_;
  HoverTracker tracker_;  // the one tracker of the search bar
};

}  // namespace lumo::shell
