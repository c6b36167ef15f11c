/*
 * Every operation fetches the unit's widget as a GridTable and forwards to it, turning GBK texts
 * into QString on the way in and back on the way out. No grid state is kept here: the table widget
 * holds the counts, cells, cursor and selection. When the unit's widget is not a grid table,
 * setters return without effect and readers fall back to 0, -1 or an empty text.
 */
#include "platform/ui/grid.h"

#include <QClipboard>
#include <QGuiApplication>

#include "platform/text/qtext.h"
#include "platform/ui/widgets/grid_table.h"

namespace lumo::ui {
namespace {

// qobject_cast yields null both when the unit has no widget and when its widget is of another
// class, so every caller below tests the result before use.
GridTable* Table(const Unit& grid) { return qobject_cast<GridTable*>(grid.widget()); }

}  // namespace

int GridRowCount(const Unit& grid) {
  const GridTable* table = Table(grid);
  return table ? table->rowCount() : 0;
}

int GridColumnCount(const Unit& grid) {
  const GridTable* table = Table(grid);
  return table ? table->columnCount() : 0;
}

int GridFixedRowCount(const Unit& grid) {
  const GridTable* table = Table(grid);
  return table ? table->FixedRows() : 0;
}

int GridFixedColumnCount(const Unit& grid) {
  const GridTable* table = Table(grid);
  return table ? table->FixedColumns() : 0;
}

void GridSetRowCount(Unit& grid, int count) {
  if (GridTable* table = Table(grid)) table->SetRows(count);
}

void GridSetColumnCount(Unit& grid, int count) {
  if (GridTable* table = Table(grid)) table->SetColumns(count);
}

void GridSetFixedRowCount(Unit& grid, int count) {
  if (GridTable* table = Table(grid)) table->SetFixedRows(count);
}

void GridSetFixedColumnCount(Unit& grid, int count) {
  if (GridTable* table = Table(grid)) table->SetFixedColumns(count);
}

void GridSetCell(Unit& grid, int row, int column, const text::Text& value) {
  if (GridTable* table = Table(grid)) table->SetCell(row, column, text::ToQString(value));
}

text::Text GridCell(const Unit& grid, int row, int column) {
  const GridTable* table = Table(grid);
  return table ? text::FromQString(table->Cell(row, column)) : text::Text();
}

void GridSetAlignment(Unit& grid, int first_row, int first_column, int last_row,
                      int last_column, CellAlignment alignment) {
  GridTable* table = Table(grid);
  if (!table) return;
  // Vertical centring is always set, and the enum picks only the horizontal part: kRight gives
  // AlignVCenter | AlignRight. A value outside the three enumerators adds no horizontal flag.
  Qt::Alignment flags = Qt::AlignVCenter;
  switch (alignment) {
    case CellAlignment::kLeft: flags |= Qt::AlignLeft; break;
    case CellAlignment::kCentre: flags |= Qt::AlignHCenter; break;
    case CellAlignment::kRight: flags |= Qt::AlignRight; break;
  }
  table->SetAlignment(first_row, first_column, last_row, last_column, flags);
}

void GridSetWordWrap(Unit& grid, int first_row, int first_column, int last_row,
                     int last_column, bool wrap) {
  if (GridTable* table = Table(grid))
    table->SetWordWrap(first_row, first_column, last_row, last_column, wrap);
}

void GridSetColumnWidth(Unit& grid, int column, int pixels) {
  if (GridTable* table = Table(grid)) table->setColumnWidth(column, pixels);
}

int GridColumnWidth(const Unit& grid, int column) {
  const GridTable* table = Table(grid);
  return table ? table->columnWidth(column) : 0;
}

void GridInsertRow(Unit& grid, const text::Text& heading, int before) {
  if (GridTable* table = Table(grid)) table->InsertRowBefore(text::ToQString(heading), before);
}

void GridDeleteRow(Unit& grid, int row) {
  if (GridTable* table = Table(grid)) table->DeleteRow(row);
}

int GridCursorRow(const Unit& grid) {
  const GridTable* table = Table(grid);
  // The fallback is -1 rather than 0 because 0 is a real row.
  return table ? table->CursorRow() : -1;
}

int GridCursorColumn(const Unit& grid) {
  const GridTable* table = Table(grid);
  return table ? table->CursorColumn() : -1;
}

void GridSetCursor(Unit& grid, int row, int column) {
  if (GridTable* table = Table(grid)) table->SetCursor(row, column);
}

void GridCopy(Unit& grid) {
  const GridTable* table = Table(grid);
  if (!table) return;
  // Nothing is written when no clipboard object is returned.
  if (QClipboard* clipboard = QGuiApplication::clipboard())
    clipboard->setText(table->SelectedText());
}

}  // namespace lumo::ui
