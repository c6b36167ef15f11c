#include "shell/hover/search_bar_hover.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <optional>

#include "forms/artwork.h"
#include "forms/main_window_form.h"
#include "forms/search_bar_look.h"
#include "tests/support/wait.h"

namespace lumo::shell {
namespace {

namespace look = forms::search_bar;
using text::operator""_gbk;

const QRect kButtonMiddle(20, 2, 64, 36);

QImage Drawn(const char* picture, const QSize& size) {
  return forms::DrawPicture(picture, size.width(), size.height())
      .convertToFormat(QImage::Format_ARGB32);
}

// The main window with the search bar's hover bound, moved over by a
// pointer that goes through the window system as the user's would.
class SearchBarHoverTest : public ::testing::Test {
 protected:
  SearchBarHoverTest() : windows_(&forms::DrawPicture), hover_(windows_) {
    windows_.AddTemplate(forms::MainWindowForm());
    hover_.Bind();
    main_ = windows_.Load("MainWindow");
  }

  ui::Unit& Unit(const char* name) { return main_->Get(name); }

  // Moves the pointer onto a point of a unit (its middle when not given).
  void PointAt(const char* unit_name, std::optional<QPoint> point = std::nullopt) {
    QWidget* widget = Unit(unit_name).widget();
    QWidget* frame = main_->frame();
    const QPoint at = widget->mapTo(frame, point.value_or(widget->rect().center()));
    QTest::mouseMove(frame->windowHandle(), at);
    QCoreApplication::processEvents();
  }

  QImage BarPicture() {
    const std::string bytes = Unit("图片框3").PictureBytes();
    return QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()),
                            static_cast<int>(bytes.size()))
        .convertToFormat(QImage::Format_ARGB32);
  }
  // The button as it shows, inside its round ends (whose soft edges show
  // the bar behind them).
  QImage ButtonShown() {
    return Unit("图形按钮1").widget()->grab().toImage().convertToFormat(QImage::Format_ARGB32)
        .copy(kButtonMiddle);
  }
  QColor BoxColour() {
    return static_cast<QLineEdit*>(Unit("编辑框_搜索框").widget())->palette().color(QPalette::Base);
  }
  ::testing::AssertionResult Looks(const char* bar, const char* button, ui::Colour box) {
    if (BarPicture() != Drawn(bar, {450, 40})) return ::testing::AssertionFailure() << "bar";
    if (ButtonShown() != Drawn(button, {104, 40}).copy(kButtonMiddle))
      return ::testing::AssertionFailure() << "button";
    if (BoxColour() != QColor::fromRgb(box)) return ::testing::AssertionFailure() << "box";
    return ::testing::AssertionSuccess();
  }

  ui::WindowSystem windows_;
  SearchBarHover hover_;
  ui::Window* main_ = nullptr;
};

TEST_F(SearchBarHoverTest, PointerOverBarBoxButtonAndBackground) {
  ASSERT_NE(main_, nullptr);
  EXPECT_TRUE(Looks(look::kBar, look::kButton, look::kBoxColour));

  PointAt("编辑框_搜索框");
  EXPECT_TRUE(Looks(look::kBarLit, look::kButtonBarLit, look::kBoxHoverColour));
  EXPECT_EQ(hover_.tracker().owner(), &Unit("编辑框_搜索框"));

  PointAt("图形按钮1");
  EXPECT_TRUE(Looks(look::kBarLit, look::kButtonHot, look::kBoxHoverColour));
  EXPECT_EQ(hover_.tracker().owner(), &Unit("图形按钮1"));

  // A unit that is neither the bar nor the background reports nothing:
  // the button keeps its hovered look.
  PointAt("超级按钮1");
  EXPECT_EQ(hover_.tracker().owner(), &Unit("图形按钮1"));
  EXPECT_TRUE(hover_.tracker().Inside());

  PointAt("图片框_背景框架", QPoint(10, 500));
  EXPECT_FALSE(hover_.tracker().Inside());
  EXPECT_TRUE(Looks(look::kBar, look::kButton, look::kBoxColour));

  // The bar's own area, left of the box.
  PointAt("图片框3", QPoint(3, 20));
  EXPECT_EQ(hover_.tracker().owner(), &Unit("图片框3"));
  EXPECT_TRUE(Looks(look::kBarLit, look::kButtonBarLit, look::kBoxHoverColour));
}

TEST_F(SearchBarHoverTest, LeavingTheButtonDropsItsPressedLook) {
  ui::Unit& button = Unit("图形按钮1");
  auto* widget = static_cast<QAbstractButton*>(button.widget());
  widget->setDown(true);
  hover_.PaintSearchHover("搜索按钮移出"_gbk);
  EXPECT_FALSE(widget->isDown());
  EXPECT_FALSE(widget->isCheckable());
  EXPECT_FALSE(widget->isChecked());
}

TEST_F(SearchBarHoverTest, OtherTextsChangeNothing) {
  hover_.PaintSearchHover("搜索按钮移入"_gbk);
  const QImage bar = BarPicture();
  hover_.PaintSearchHover("图片框3鼠标"_gbk);
  hover_.PaintSearchHover("");
  EXPECT_EQ(BarPicture(), bar);
  EXPECT_EQ(BarPicture(), Drawn(look::kBarLit, {450, 40}));
  EXPECT_EQ(BoxColour(), QColor::fromRgb(look::kBoxHoverColour));
}

}  // namespace
}  // namespace lumo::shell
