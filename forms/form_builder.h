// Short notation for window templates: one line per unit.
#pragma once

#include <string>
#include <utility>

#include "platform/ui/templates.h"

namespace lumo::forms {

using ui::EventKind;
using ui::UnitKind;

// A unit template with chained setters:
//   U(UnitKind::kLabel, "标签2", "图片框_搜索页面", 0, 18, 232, 30).Hidden()
class U {
 public:
  // Only kind, name, parent and rectangle are set here; every other field keeps the
  // ui::UnitTemplate default until a setter changes it.
  U(UnitKind kind, std::string name, std::string parent, int left, int top,
    int width, int height) {
    t_.kind = kind;
    t_.name = std::move(name);
    t_.parent = std::move(parent);
    t_.rect = {left, top, width, height};
  }
  U& Page(int page) { t_.page = page; return *this; }
  U& Caption(std::string caption) { t_.caption = std::move(caption); return *this; }
  U& Tip(std::string tip) { t_.tool_tip = std::move(tip); return *this; }
  // Appends rather than replaces, so repeated calls build the picture list in call order.
  U& Picture(std::string name) { t_.pictures.push_back(std::move(name)); return *this; }
  U& DisabledPicture(std::string name) { t_.disabled_picture = std::move(name); return *this; }
  U& Hidden() { t_.hidden = true; return *this; }
  U& Disabled() { t_.disabled = true; return *this; }
  U& Checkable() { t_.checkable = true; return *this; }
  U& Border() { t_.border = true; return *this; }
  U& Stretch() { t_.scale_picture = true; return *this; }
  U& Animated() { t_.animated = true; return *this; }
  U& Background(ui::Colour c) { t_.background = c; return *this; }
  U& TextColour(ui::Colour c) { t_.text_colour = c; return *this; }
  // Sets the size together with the family, so the default size of 0 overwrites any earlier
  // FontSize; FontSize must come after Font to take effect.
  U& Font(std::string family, int size = 0) {
    t_.font = std::move(family);
    t_.font_size = size;
    return *this;
  }
  U& FontSize(int size) { t_.font_size = size; return *this; }
  U& Layout(ui::PictureLayout layout) { t_.picture_layout = layout; return *this; }
  U& Pages(int pages) { t_.pages = pages; return *this; }
  U& Align(int alignment) { t_.alignment = alignment; return *this; }
  U& SingleLine() { t_.word_wrap = false; return *this; }
  U& MultiLine() { t_.multi_line = true; return *this; }
  // One handler per event: a second On for the same event replaces the first.
  U& On(EventKind event, std::string handler) {
    t_.events[event] = std::move(handler);
    return *this;
  }
  // Yields a copy of the finished template, which lets U values stand directly in braced lists of
  // ui::UnitTemplate.
  operator ui::UnitTemplate() const { return t_; }

 private:
  ui::UnitTemplate t_;
};

// A window never shown on its own whose hidden units are templates cloned
// into a list panel: the panel's background, and the wheel scrolls the list.
inline ui::WindowTemplate CardTemplateWindow(std::string name, std::string caption,
                                             ui::Rect rect = {}) {
  ui::WindowTemplate w;
  w.name = std::move(name);
  w.caption = std::move(caption);
  w.rect = rect;
  w.hidden = true;
  // The same value as kPageBackground in the main window template.
  w.background = 0x303038;
  w.events = {{EventKind::kMouseWheel, "OnListPanelWheel"}};
  return w;
}

}  // namespace lumo::forms
