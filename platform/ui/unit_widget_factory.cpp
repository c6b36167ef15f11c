#include "platform/ui/unit_widget_factory.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <algorithm>

#include "platform/ui/widgets/grid_table.h"
#include "platform/ui/widgets/picture_box.h"
#include "platform/ui/widgets/super_button.h"
#include "platform/ui/window_system.h"

namespace lumo::ui {

QColor ToQColor(Colour c) { return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

QWidget* MakeUnitWidget(const UnitTemplate& t, QWidget* parent,
                        const WindowSystem& system) {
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
      auto* label = new QLabel(parent);
      // Texts shown here come from web pages: never read them as markup.
      label->setTextFormat(Qt::PlainText);
      label->setWordWrap(t.word_wrap);
      label->setAlignment(t.alignment ? Qt::Alignment(t.alignment)
                                      : Qt::AlignLeft | Qt::AlignTop);
      if (t.kind == UnitKind::kTransparentLabel)
        label->setAttribute(Qt::WA_TranslucentBackground);
      QPalette pal = label->palette();
      if (t.text_colour) pal.setColor(QPalette::WindowText, ToQColor(*t.text_colour));
      if (t.background) {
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
      if (!t.disabled_picture.empty())
        button->SetDisabledFace(system.Picture(t.disabled_picture, t.rect.width, t.rect.height));
      button->setCheckable(t.checkable);
      button->SetPictureLayout(t.picture_layout);
      return button;
    }
    case UnitKind::kEditBox: {
      auto* edit = new QLineEdit(parent);
      edit->setFrame(false);
      QPalette pal = edit->palette();
      if (t.background) pal.setColor(QPalette::Base, ToQColor(*t.background));
      if (t.text_colour) pal.setColor(QPalette::Text, ToQColor(*t.text_colour));
      edit->setPalette(pal);
      return edit;
    }
    case UnitKind::kTabContainer: {
      auto* stack = new QStackedWidget(parent);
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
      return new QScrollBar(Qt::Vertical, parent);
    }
    case UnitKind::kComboBox:
      return new QComboBox(parent);
    case UnitKind::kGrid:
      return new GridTable(parent);
    case UnitKind::kProgressBar: {
      auto* bar = new QProgressBar(parent);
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
  return nullptr;
}


}  // namespace lumo::ui
