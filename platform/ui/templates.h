// Window templates as data: every window of the programs is declared as a
// list of units (controls) with kind, name, parent, rectangle, caption,
// pictures, flags and event bindings, and is built from that at load time.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lumo::ui {

enum class UnitKind {
  kPictureBox,
  kShapeBox,
  kLabel,
  kTransparentLabel,
  kSuperButton,
  kPictureButton,
  kEditBox,
  kTabContainer,
  kVerticalScrollBar,
  kDrawingBoard,
  kComboBox,
  kTimer,
  kClientSocket,
  kServerSocket,
  kVolume,
  kGrid,
  kProgressBar,
  kPushButton,
};

enum class EventKind {
  // Window events.
  kCreated,
  kFirstActivated,
  kWillBeDestroyed,
  kResized,
  // The user asks to close the window (its close box); a handler result
  // of 0 refuses, and the window stays.
  kCloseRequested,
  // Unit (and window) events.
  kClicked,
  kLeftButtonDown,
  kLeftButtonUp,
  kRightButtonUp,
  kDoubleClicked,
  kMouseMove,
  kMouseWheel,
  kKeyDown,
  kKeyUp,
  kGotFocus,
  kPositionChanged,
  kItemSelected,
  kCellChanged,  // a grid's cursor cell moved by the user
  kTick,
  kFeedback,
};

// How a super button lays its picture and caption out.
enum class PictureLayout { kBackground, kPictureLeft, kPictureAbove };

struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
};

// Colours are 0xRRGGBB.
using Colour = std::uint32_t;

struct UnitTemplate {
  UnitKind kind = UnitKind::kPictureBox;
  std::string name;    // UTF-8, unique in its window
  std::string parent;  // name of the parent unit; "" = the window itself
  int page = -1;       // page of the parent when it is a tab container
  Rect rect;
  std::string caption;  // UTF-8
  std::string tool_tip;  // UTF-8
  // Picture names, resolved by the window system's picture source. A super
  // button's are its faces: normal, then hovered/checked, then pressed.
  std::vector<std::string> pictures;
  // A button's face while it is disabled ("" = its normal face).
  std::string disabled_picture;
  bool hidden = false;
  bool disabled = false;
  bool checkable = false;    // works as a check box
  bool border = false;       // single-line border
  bool scale_picture = false;  // stretch the picture to the unit
  bool animated = false;     // a turning "loading" picture
  bool word_wrap = true;
  bool multi_line = false;   // edit box: several lines of text
  std::optional<Colour> background;
  std::optional<Colour> text_colour;
  int font_size = 0;         // points; 0 = the window's font
  std::string font;          // family name, UTF-8; "" = the default
  PictureLayout picture_layout = PictureLayout::kBackground;
  int pages = 0;             // tab container: number of pages
  int alignment = 0;         // Qt::Alignment flags; 0 = the kind's default
  int maximum = 100;         // scroll and progress bars: the range's top at load
  std::map<EventKind, std::string> events;  // event -> handler name
};

// A pop-up menu of a window, shown at the mouse pointer by the program.
struct MenuItemTemplate {
  std::string caption;  // UTF-8; "" = a separator line
  std::string handler;  // bound by name, run when the item is chosen
};

struct MenuTemplate {
  std::string name;  // UTF-8, unique in its window
  std::vector<MenuItemTemplate> items;
};

struct WindowTemplate {
  std::string name;     // "MainWindow"
  std::string caption;  // UTF-8
  std::string window_class;
  Rect rect;            // left/top used unless `centred`
  bool borderless = true;
  // With a border: a frame the user cannot resize, whose title bar has
  // only the close box.
  bool fixed_size = false;
  bool always_on_top = false;
  bool centred = false;
  bool hidden = false;  // not shown at load
  std::optional<Colour> background;
  // A picture name drawn over the whole window behind its units.
  std::string picture;
  std::map<EventKind, std::string> events;
  std::vector<UnitTemplate> units;  // every parent before its children
  std::vector<MenuTemplate> menus;

  const MenuTemplate* FindMenu(const std::string& menu_name) const {
    for (const auto& m : menus)
      if (m.name == menu_name) return &m;
    return nullptr;
  }

  const UnitTemplate* FindUnit(const std::string& unit_name) const {
    for (const auto& u : units)
      if (u.name == unit_name) return &u;
    return nullptr;
  }
};

}  // namespace lumo::ui
