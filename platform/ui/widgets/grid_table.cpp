/*
 * GridTable is a QTableWidget whose cells are made on demand by ItemAt, each copying the alignment
 * and wrap flag of the nearest made cell above it. GridDelegate reads that per-cell wrap flag and
 * the live fixed counts when it paints. A quiet_ flag, set around every cursor change made from
 * code, keeps CursorMovedByUser for moves the user makes. mousePressEvent and moveCursor keep the
 * cursor out of fixed rows, but fixed columns can still take it.
 */
#include "platform/ui/widgets/grid_table.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <algorithm>
#include <map>

#include "platform/ui/widgets/scroll_bar_look.h"

namespace lumo::ui {
namespace {

// Custom item data role holding a bool: whether that cell wraps its text.
constexpr int kWrapRole = Qt::UserRole + 1;
const QColor kCellFace(0x30, 0x30, 0x38);
const QColor kFixedFace(0x3a, 0x3a, 0x44);
const QColor kText(0xe8, 0xe8, 0xee);
const QColor kLines(0x4a, 0x4a, 0x56);
const QColor kSelected(0x2f, 0x8f, 0x5a);
constexpr int kRowHeight = 30;
constexpr int kColumnWidth = 64;

// Paints fixed cells as headings and wraps the cells that ask for it.
class GridDelegate : public QStyledItemDelegate {
 public:
  explicit GridDelegate(GridTable* grid) : QStyledItemDelegate(grid), grid_(grid) {}

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.data(kWrapRole).toBool()) option->features |= QStyleOptionViewItem::WrapText;
    else option->features &= ~QStyleOptionViewItem::WrapText;
    // The counts are read from the grid at paint time, so a change of fixed rows or columns needs
    // only a repaint.
    if (index.row() < grid_->FixedRows() || index.column() < grid_->FixedColumns())
      option->backgroundBrush = kFixedFace;
  }

 private:
  GridTable* grid_;
};

}  // namespace

GridTable::GridTable(QWidget* parent) : QTableWidget(parent) {
  setItemDelegate(new GridDelegate(this));
  horizontalHeader()->hide();
  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(kRowHeight);
  horizontalHeader()->setDefaultSectionSize(kColumnWidth);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Wrapping is off for the whole view; the delegate turns it on cell by cell from kWrapRole.
  setWordWrap(false);
  QPalette pal = palette();
  pal.setColor(QPalette::Base, kCellFace);
  pal.setColor(QPalette::Text, kText);
  pal.setColor(QPalette::Highlight, kSelected);
  pal.setColor(QPalette::HighlightedText, Qt::white);
  setPalette(pal);
  setStyleSheet(QStringLiteral("QTableWidget { gridline-color: %1; border: none; }")
                    .arg(kLines.name()) +
                DarkScrollBarRules());
  // currentCellChanged fires for code moves too; quiet_ filters those, and row < 0 means the
  // cursor was cleared.
  connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int column, int, int) {
    if (!quiet_ && row >= 0) emit CursorMovedByUser(row, column);
  });
}

bool GridTable::InGrid(int row, int column) const {
  return row >= 0 && row < rowCount() && column >= 0 && column < columnCount();
}

// Returns the existing item, or makes one left-aligned and vertically centred, then copies the
// format of the nearest made cell above in the same column. For example, with items in rows 0 and
// 3 and none in row 4, a new row 5 cell copies row 3.
QTableWidgetItem* GridTable::ItemAt(int row, int column) {
  if (QTableWidgetItem* existing = item(row, column)) return existing;
  auto* made = new QTableWidgetItem;
  made->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // A new cell looks like the nearest cell above it.
  for (int above = row - 1; above >= 0; --above) {
    if (const QTableWidgetItem* model = item(above, column)) {
      made->setTextAlignment(Qt::Alignment(model->textAlignment()));
      made->setData(kWrapRole, model->data(kWrapRole));
      break;
    }
  }
  setItem(row, column, made);
  return made;
}

void GridTable::Refresh() { viewport()->update(); }

void GridTable::SetFixedRows(int count) {
  fixed_rows_ = std::max(0, count);
  if (rowCount() < fixed_rows_) setRowCount(fixed_rows_);
  // A cursor now inside the fixed rows is cleared; with 2 fixed rows, a cursor on row 1 goes.
  if (CursorRow() >= 0 && CursorRow() < fixed_rows_) SetCursor(-1, -1);
  Refresh();
}

void GridTable::SetFixedColumns(int count) {
  fixed_columns_ = std::max(0, count);
  if (columnCount() < fixed_columns_) setColumnCount(fixed_columns_);
  Refresh();
}

void GridTable::SetRows(int count) {
  const int before = rowCount();
  // Shrinking only drops rows; growing makes every new cell at once, so each copies the format of
  // the row above.
  setRowCount(std::max(0, count));
  // Shape the new rows' cells now, so they take the rows' formats.
  for (int row = before; row < rowCount(); ++row)
    for (int column = 0; column < columnCount(); ++column) ItemAt(row, column);
}

void GridTable::SetColumns(int count) { setColumnCount(std::max(0, count)); }

void GridTable::SetCell(int row, int column, const QString& text) {
  if (!InGrid(row, column)) return;
  QTableWidgetItem* cell = ItemAt(row, column);
  cell->setText(text);
  // Only wrapping cells resize their row, never below kRowHeight: contents needing 18 px still get
  // 30.
  if (cell->data(kWrapRole).toBool()) {
    resizeRowToContents(row);
    if (rowHeight(row) < kRowHeight) setRowHeight(row, kRowHeight);
  }
}

QString GridTable::Cell(int row, int column) const {
  const QTableWidgetItem* cell = InGrid(row, column) ? item(row, column) : nullptr;
  return cell ? cell->text() : QString();
}

void GridTable::SetAlignment(int first_row, int first_column, int last_row, int last_column,
                             Qt::Alignment alignment) {
  // Both ends are clipped. Rows -5..100 in a 10-row grid become 0..9, and a range whose last is
  // below its first does nothing. Every cell in the range is made if missing.
  for (int row = std::max(0, first_row); row <= std::min(last_row, rowCount() - 1); ++row)
    for (int column = std::max(0, first_column);
         column <= std::min(last_column, columnCount() - 1); ++column)
      ItemAt(row, column)->setTextAlignment(alignment);
}

void GridTable::SetWordWrap(int first_row, int first_column, int last_row, int last_column,
                            bool wrap) {
  for (int row = std::max(0, first_row); row <= std::min(last_row, rowCount() - 1); ++row)
    for (int column = std::max(0, first_column);
         column <= std::min(last_column, columnCount() - 1); ++column)
      ItemAt(row, column)->setData(kWrapRole, wrap);
}

void GridTable::InsertRowBefore(const QString& heading, int before) {
  const int row = std::clamp(before, 0, rowCount());
  // Inserting a row shifts the current index and would raise currentCellChanged as if the user had
  // moved.
  quiet_ = true;
  insertRow(row);
  quiet_ = false;
  for (int column = 0; column < columnCount(); ++column) ItemAt(row, column);
  // With no columns, InGrid fails and the heading is dropped.
  SetCell(row, 0, heading);
}

void GridTable::DeleteRow(int row) {
  if (row < 0 || row >= rowCount()) return;
  const int cursor_row = CursorRow();
  const int cursor_column = CursorColumn();
  const bool was_last = row == rowCount() - 1;
  quiet_ = true;
  // The current index is cleared before removal so Qt does not move it on its own. The position is
  // then worked out here: with the cursor on row 7, deleting row 3 gives row 6. Deleting row 4
  // under the cursor, when it is not the last row, keeps row 4, which is now the next row.
  // Deleting row 9, the last of 10, gives row 8.
  setCurrentIndex(QModelIndex());
  clearSelection();
  removeRow(row);
  int moved = cursor_row;
  if (cursor_row > row || (cursor_row == row && was_last)) moved = cursor_row - 1;
  // The cursor comes back only outside the fixed rows. NoUpdate leaves the selection cleared.
  if (cursor_row >= 0 && moved >= fixed_rows_ && InGrid(moved, cursor_column))
    selectionModel()->setCurrentIndex(model()->index(moved, cursor_column),
                                      QItemSelectionModel::NoUpdate);
  quiet_ = false;
}

int GridTable::CursorRow() const {
  const QModelIndex current = currentIndex();
  return current.isValid() ? current.row() : -1;
}

int GridTable::CursorColumn() const {
  const QModelIndex current = currentIndex();
  return current.isValid() ? current.column() : -1;
}

void GridTable::SetCursor(int row, int column) {
  quiet_ = true;
  clearSelection();
  setCurrentIndex(QModelIndex());
  // Under SelectRows, setCurrentCell also selects the whole row.
  if (InGrid(row, column) && row >= fixed_rows_) setCurrentCell(row, column);
  quiet_ = false;
}

QString GridTable::SelectedText() const {
  // The nested maps order the cells by row, then by column, whatever order selectedIndexes returns
  // them in.
  std::map<int, std::map<int, QString>> rows;
  for (const QModelIndex& index : selectedIndexes())
    rows[index.row()][index.column()] = index.data().toString();
  QStringList lines;
  for (const auto& [row, cells] : rows) {
    QStringList texts;
    for (const auto& [column, text] : cells) texts << text;
    lines << texts.join(QLatin1Char('\t'));
  }
  return lines.join(QStringLiteral("\r\n"));
}

void GridTable::mousePressEvent(QMouseEvent* event) {
  // Headings take no cursor.
  const QModelIndex index = indexAt(event->position().toPoint());
  // A click on a fixed row is taken and dropped; fixed columns still get the normal press.
  if (index.isValid() && index.row() < fixed_rows_) {
    event->accept();
    return;
  }
  QTableWidget::mousePressEvent(event);
}

QModelIndex GridTable::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  const QModelIndex next = QTableWidget::moveCursor(action, modifiers);
  // A key move that would land in a fixed row keeps the current cell; Up from the first non-fixed
  // row stays put.
  if (next.isValid() && next.row() < fixed_rows_) return currentIndex();
  return next;
}

}  // namespace lumo::ui
