// A grid of text cells with fixed (heading) rows and columns at the top
// and left, a cursor cell and a selection of whole rows. The cursor never
// rests in a fixed row. Changes made from code raise nothing; only the
// user's moves of the cursor are reported (CursorMovedByUser).
#pragma once

#include <QTableWidget>

namespace lumo::ui {

class GridTable : public QTableWidget {
  Q_OBJECT
 public:
  explicit GridTable(QWidget* parent = nullptr);

  int FixedRows() const { return fixed_rows_; }
  int FixedColumns() const { return fixed_columns_; }
  // Grows the grid when it has fewer rows (columns) than fixed ones.
  void SetFixedRows(int count);
  void SetFixedColumns(int count);
  // New rows take the alignment and wrapping of the row above them.
  void SetRows(int count);
  void SetColumns(int count);

  // Cells outside the grid are ignored (and read as "").
  void SetCell(int row, int column, const QString& text);
  QString Cell(int row, int column) const;

  // Ranges are clipped to the grid.
  void SetAlignment(int first_row, int first_column, int last_row, int last_column,
                    Qt::Alignment alignment);
  void SetWordWrap(int first_row, int first_column, int last_row, int last_column, bool wrap);

  // A row whose first cell holds `heading`, before row `before`; a row at
  // or beyond the end appends.
  void InsertRowBefore(const QString& heading, int before);
  // Removes the row; a cursor on a later row moves with it, a cursor on
  // the removed last row moves up one row. The selection is cleared.
  void DeleteRow(int row);

  // -1 when there is no cursor cell.
  int CursorRow() const;
  int CursorColumn() const;
  // Clears the cursor and the selection, then makes a cell outside the
  // fixed rows the cursor and selects its row; (-1, -1) only clears.
  void SetCursor(int row, int column);

  // The selected cells' texts: a tab between cells, CR LF between rows.
  QString SelectedText() const;

 signals:
  void CursorMovedByUser(int row, int column);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

 private:
  QTableWidgetItem* ItemAt(int row, int column);
  bool InGrid(int row, int column) const;
  void Refresh();

  int fixed_rows_ = 0;
  int fixed_columns_ = 0;
  bool quiet_ = false;  // set while code moves the cursor
};

}  // namespace lumo::ui
