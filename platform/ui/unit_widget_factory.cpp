/*
 * Builds the Qt widget that stands for a unit, choosing the widget class by the template's kind
 * and applying the template's colours, pictures and kind-specific settings. Kinds with no widget
 * of their own (timer, sockets, volume) give null, and the Unit keeps a service object for them
 * instead. Pictures come from the WindowSystem at the template's rectangle size, so they are drawn
 * at the unit's size. Each widget is created with `parent`, so a non-null parent owns it under
 * Qt's usual rules.
 */
#include "platform/ui/unit_widget_factory.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <algorithm>

#include "platform/ui/widgets/caption_label.h"
#include "platform/ui/widgets/edit_box.h"
#include "platform/ui/widgets/grid_table.h"
#include "platform/ui/widgets/picture_box.h"
#include "platform/ui/widgets/scroll_bar_look.h"
#include "platform/ui/widgets/super_button.h"
#include "platform/ui/window_system.h"

namespace lumo::ui {

// Colour packs red, green and blue into the low three bytes. For example, 0x3A7F20 gives red 0x3A,
// green 0x7F and blue 0x20; any bits above the low 24 are masked away.
QColor ToQColor(Colour c) { return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

namespace {

// A combo box in the dark look: the box and every entry of its list light
// on dark, the entry under the pointer or chosen on the highlight colour.
QComboBox* MakeComboBox(QWidget* parent) {
  auto* combo = new QComboBox(parent);
  QPalette pal = combo->palette();
  const QColor face(0x3a, 0x3a, 0x44), list(0x26, 0x26, 0x2d), text(0xe8, 0xe8, 0xee);
  // Only the Active and Inactive groups are set, so a disabled combo box keeps the style's own
  // disabled colours.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    pal.setColor(group, QPalette::Button, face);
    pal.setColor(group, QPalette::ButtonText, text);
    pal.setColor(group, QPalette::Base, list);
    pal.setColor(group, QPalette::Window, list);
    pal.setColor(group, QPalette::Text, text);
    pal.setColor(group, QPalette::WindowText, text);
    pal.setColor(group, QPalette::Highlight, QColor(0x2f, 0x8f, 0x5a));
    pal.setColor(group, QPalette::HighlightedText, Qt::white);
  }
  combo->setPalette(pal);
  // The drop-down list view gets the same palette explicitly, so its entries use the dark colours
  // as well as the box.
  combo->view()->setPalette(pal);
  return combo;
}

}  // namespace

QWidget* MakeUnitWidget(const UnitTemplate& t, QWidget* parent,
                        const WindowSystem& system) {
  // Deferred in a lambda so the face pictures are loaded only for the button kinds that use them.
  // It yields one image per name in t.pictures, in order, each at the template's width and height.
  auto faces = [&] {
    std::vector<QImage> images;
    for (const auto& name : t.pictures)
      images.push_back(system.Picture(name, t.rect.width, t.rect.height));
    return images;
  };
  switch (t.kind) {
    case UnitKind::kPictureBox:
    case UnitKind::kShapeBox:
    case UnitKind::kDrawingBoard: {
      auto* box = new PictureBox(parent);
      if (t.background) box->SetBackground(ToQColor(*t.background));
      // A picture box shows only the first named picture; any further names in the template are
      // not used here.
      if (!t.pictures.empty())
        box->SetPicture(system.Picture(t.pictures.front(), t.rect.width,
                                       t.rect.height));
      box->SetStretch(t.scale_picture);
      box->SetBorder(t.border);
      box->SetAnimated(t.animated);
      return box;
    }
    case UnitKind::kLabel:
    case UnitKind::kTransparentLabel: {
      auto* label = new CaptionLabel(parent);
      label->setWordWrap(t.word_wrap);
      // A zero alignment means none was given and falls back to top-left; any other value is taken
      // as Qt alignment flags as it stands.
      label->setAlignment(t.alignment ? Qt::Alignment(t.alignment)
                                      : Qt::AlignLeft | Qt::AlignTop);
      if (t.kind == UnitKind::kTransparentLabel)
        label->setAttribute(Qt::WA_TranslucentBackground);
      QPalette pal = label->palette();
      if (t.text_colour) pal.setColor(QPalette::WindowText, ToQColor(*t.text_colour));
      if (t.background) {
        // Auto-fill is needed for the label to paint the Window colour at all; without it, the
        // background colour would have no effect.
        label->setAutoFillBackground(true);
        pal.setColor(QPalette::Window, ToQColor(*t.background));
      }
      label->setPalette(pal);
      return label;
    }
    case UnitKind::kSuperButton:
    case UnitKind::kPictureButton: {
      auto* button = new SuperButton(parent);
      button->SetFaces(faces());
      // An empty name leaves SuperButton with no separate disabled face.
      if (!t.disabled_picture.empty())
        button->SetDisabledFace(system.Picture(t.disabled_picture, t.rect.width, t.rect.height));
      button->setCheckable(t.checkable);
      button->SetPictureLayout(t.picture_layout);
      return button;
    }
    case UnitKind::kEditBox: {
      QWidget* edit = nullptr;
      // A multi-line box is a plain-text editor, while a single-line box is an EditBox, which
      // narrows text that is too wide. Both are frameless, and both take Base and Text colours
      // from the template.
      if (t.multi_line) {
        auto* lines = new QPlainTextEdit(parent);
        lines->setFrameShape(QFrame::NoFrame);
        edit = lines;
      } else {
        auto* line = new EditBox(parent);
        line->setFrame(false);
        edit = line;
      }
      QPalette pal = edit->palette();
      if (t.background) pal.setColor(QPalette::Base, ToQColor(*t.background));
      if (t.text_colour) pal.setColor(QPalette::Text, ToQColor(*t.text_colour));
      edit->setPalette(pal);
      return edit;
    }
    case UnitKind::kTabContainer: {
      auto* stack = new QStackedWidget(parent);
      // There is always at least one page. For example, pages = 3 gives three blank pages, while
      // pages = 0 or a negative number gives one. Pages are created without a parent and
      // reparented to the stack by addWidget.
      for (int i = 0; i < std::max(1, t.pages); ++i) stack->addWidget(new QWidget);
      if (t.background) {
        QPalette pal = stack->palette();
        pal.setColor(QPalette::Window, ToQColor(*t.background));
        stack->setPalette(pal);
        stack->setAutoFillBackground(true);
      }
      return stack;
    }
    case UnitKind::kVerticalScrollBar: {
      auto* bar = new QScrollBar(Qt::Vertical, parent);
      bar->setStyleSheet(DarkScrollBarRules());
      return bar;
    }
    case UnitKind::kComboBox:
      return MakeComboBox(parent);
    case UnitKind::kGrid:
      return new GridTable(parent);
    case UnitKind::kProgressBar: {
      auto* bar = new QProgressBar(parent);
      // The bar shows no percentage text.
      bar->setTextVisible(false);
      return bar;
    }
    case UnitKind::kPushButton:
      return new QPushButton(parent);
    case UnitKind::kTimer:
    case UnitKind::kClientSocket:
    case UnitKind::kServerSocket:
    case UnitKind::kVolume:
      return nullptr;
  }
  // Reached only for a kind value outside the named cases, since every case above returns.
  return nullptr;
}


}  // namespace lumo::ui
