/*
 * Tests the grid unit's free functions against the QTableWidget behind it. The fixture loads a
 * window with one grid of 5 rows by 2 columns, the first row and column fixed. It fills a heading
 * cell and numbers rows 1..4, each with a URL. It records cell-change events as (row, column)
 * pairs and left and right button releases as words. Tests drive the grid either through the Grid*
 * calls, which they expect to raise no cell-change event, or through mouse events sent by Press,
 * which stand for the user.
 */
#include "platform/ui/grid.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QTableWidget>

#include "platform/ui/window_system.h"

namespace lumo::ui {
namespace {

using text::operator""_gbk;

class GridTest : public ::testing::Test {
 protected:
  GridTest() {
    tmpl_.name = "W";
    tmpl_.rect = {0, 0, 700, 475};
    UnitTemplate grid;
    grid.kind = UnitKind::kGrid;
    grid.name = "高级表格1";
    grid.rect = {0, 0, 700, 475};
    grid.events = {{EventKind::kCellChanged, "OnCellChanged"},
                   {EventKind::kLeftButtonUp, "OnReleased"},
                   {EventKind::kRightButtonUp, "OnRightReleased"}};
    tmpl_.units = {grid};
    system_.AddTemplate(tmpl_);
    system_.Bind("OnCellChanged", [this](Event& e) { changes_.push_back({e.param1, e.param2}); });
    system_.Bind("OnReleased", [this](Event&) { events_.push_back("left"); });
    system_.Bind("OnRightReleased", [this](Event&) { events_.push_back("right"); });
    grid_ = &system_.Load("W")->Get("高级表格1");
    // Rows 1..4 under a heading row, numbers in a fixed column.
    GridSetFixedRowCount(*grid_, 1);
    GridSetFixedColumnCount(*grid_, 1);
    GridSetColumnCount(*grid_, 2);
    GridSetRowCount(*grid_, 5);
    // Cell text goes through the _gbk literal, so cells take GBK strings; the copy test expects
    // the same kind of text to reach the clipboard as UTF-8.
    GridSetCell(*grid_, 0, 0, "接口(ID)"_gbk);
    for (int row = 1; row <= 4; ++row) {
      GridSetCell(*grid_, row, 0, std::to_string(row));
      GridSetCell(*grid_, row, 1, "http://a/" + std::to_string(row));
    }
  }

  // The tests rely on the grid unit's widget being a QTableWidget; static_cast checks nothing at
  // run time.
  QTableWidget& Table() { return *static_cast<QTableWidget*>(grid_->widget()); }
  // Sends a press and then a release at the centre of the cell's visual rectangle, in viewport
  // coordinates, straight to the viewport. sendEvent makes the table handle them before Press
  // returns. The release carries NoButton as the buttons still held, as a real release would.
  void Press(int row, int column, Qt::MouseButton button = Qt::LeftButton) {
    QWidget* viewport = Table().viewport();
    const QPoint at = Table().visualRect(Table().model()->index(row, column)).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), button, button,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), button,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &release);
  }

  WindowTemplate tmpl_;
  WindowSystem system_;
  Unit* grid_ = nullptr;
  std::vector<std::pair<int, int>> changes_;
  std::vector<std::string> events_;
};

TEST_F(GridTest, ShapeAndCells) {
  EXPECT_EQ(GridRowCount(*grid_), 5);
  EXPECT_EQ(GridColumnCount(*grid_), 2);
  EXPECT_EQ(GridFixedRowCount(*grid_), 1);
  EXPECT_EQ(GridFixedColumnCount(*grid_), 1);
  EXPECT_EQ(GridCell(*grid_, 0, 0), "接口(ID)"_gbk);
  EXPECT_EQ(GridCell(*grid_, 4, 1), "http://a/4");
  // Reading outside the grid gives an empty string, and writing outside is dropped without growing
  // the grid.
  EXPECT_EQ(GridCell(*grid_, 9, 9), "");
  GridSetCell(*grid_, 9, 9, "x");  // outside: ignored
  EXPECT_EQ(GridRowCount(*grid_), 5);
  GridSetColumnWidth(*grid_, 1, 300);
  EXPECT_EQ(GridColumnWidth(*grid_, 1), 300);
  // Ranges are clipped, and new rows take the format of the row above.
  GridSetAlignment(*grid_, 0, 0, 9999, 9999, CellAlignment::kRight);
  GridSetWordWrap(*grid_, 0, 0, 9999, 9999, true);
  // Row 99 is past the 5 rows, so the row is appended as row 5, and its column 1 takes the right
  // alignment of row 4. Inserting at 1 pushes the old row 1 down to row 2.
  GridInsertRow(*grid_, "5", 99);
  EXPECT_EQ(GridRowCount(*grid_), 6);
  EXPECT_EQ(GridCell(*grid_, 5, 0), "5");
  EXPECT_TRUE(Table().item(5, 1)->textAlignment() & Qt::AlignRight);
  GridInsertRow(*grid_, "new", 1);
  EXPECT_EQ(GridCell(*grid_, 1, 0), "new");
  EXPECT_EQ(GridCell(*grid_, 2, 1), "http://a/1");
}

TEST_F(GridTest, CursorFromCodeRaisesNothingAndTheUsersMovesAreReported) {
  // -1 in both means no cursor; a grid starts with none.
  EXPECT_EQ(GridCursorRow(*grid_), -1);
  EXPECT_EQ(GridCursorColumn(*grid_), -1);
  GridSetCursor(*grid_, 2, 1);
  EXPECT_EQ(GridCursorRow(*grid_), 2);
  EXPECT_EQ(GridCursorColumn(*grid_), 1);
  // Setting the same cell again and clearing the cursor are code moves too, and must stay silent
  // like the first.
  GridSetCursor(*grid_, 2, 1);
  GridSetCursor(*grid_, -1, -1);
  EXPECT_EQ(GridCursorRow(*grid_), -1);
  EXPECT_TRUE(Table().selectedItems().isEmpty());
  GridSetCursor(*grid_, 0, 1);  // a heading takes no cursor
  EXPECT_EQ(GridCursorRow(*grid_), -1);
  EXPECT_TRUE(changes_.empty());

  Press(3, 1);
  // A user's press on a new cell reports its row and column once.
  EXPECT_EQ(changes_, (std::vector<std::pair<int, int>>{{3, 1}}));
  Press(3, 1);  // the same cell again: no change
  EXPECT_EQ(changes_.size(), 1u);
  // The heading press leaves the cursor on row 3 but is still a left release. The three left
  // presses and one right press give three lefts and a right in events_.
  Press(0, 1);  // the heading row
  EXPECT_EQ(GridCursorRow(*grid_), 3);
  Press(2, 0, Qt::RightButton);
  EXPECT_EQ(events_, (std::vector<std::string>{"left", "left", "left", "right"}));
}

TEST_F(GridTest, DeletingRowsMovesTheCursorAsTheGridDoes) {
  struct Case {
    int cursor, deleted, want_rows, want_cursor;
  } cases[] = {
      {4, 4, 4, 3},    // the last row: the cursor moves up
      {2, 2, 4, 2},    // the row after it takes its place
      {3, 1, 4, 2},    // a row above: the cursor moves with its row
      {-1, 2, 4, -1},  // no cursor stays none
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.deleted);
    // Each case starts again from 5 rows, since the case before deleted one; the cursor is always
    // put in column 1.
    GridSetRowCount(*grid_, 5);
    GridSetCursor(*grid_, c.cursor, 1);
    GridDeleteRow(*grid_, c.deleted);
    EXPECT_EQ(GridRowCount(*grid_), c.want_rows);
    EXPECT_EQ(GridCursorRow(*grid_), c.want_cursor);
  }
  // Cursor moves caused by deletion raise no cell-change event either.
  EXPECT_TRUE(changes_.empty());
}

TEST_F(GridTest, CopyPutsTheSelectedRowOnTheClipboard) {
  GridSetCell(*grid_, 4, 1, "http://中/4"_gbk);
  GridSetCursor(*grid_, 4, 1);
  // The copy holds the cursor's whole row with its cells joined by a tab: column 0 is "4" and
  // column 1 is the text just set.
  GridCopy(*grid_);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("4\thttp://中/4"));
}

}  // namespace
}  // namespace lumo::ui
