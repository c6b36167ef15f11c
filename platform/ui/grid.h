// The grid unit's operations as the program calls them. Texts are GBK;
// they meet Qt and the system clipboard only here. Called on a unit that
// is not a grid they do nothing (and read as empty, 0 or -1).
#pragma once

#include "platform/text/gbk.h"
#include "platform/ui/unit.h"

namespace lumo::ui {

int GridRowCount(const Unit& grid);
int GridColumnCount(const Unit& grid);
int GridFixedRowCount(const Unit& grid);
int GridFixedColumnCount(const Unit& grid);
void GridSetRowCount(Unit& grid, int count);
void GridSetColumnCount(Unit& grid, int count);
void GridSetFixedRowCount(Unit& grid, int count);
void GridSetFixedColumnCount(Unit& grid, int count);

void GridSetCell(Unit& grid, int row, int column, const text::Text& value);
text::Text GridCell(const Unit& grid, int row, int column);

enum class CellAlignment { kLeft = 1, kCentre = 2, kRight = 3 };
// Ranges are clipped to the grid.
void GridSetAlignment(Unit& grid, int first_row, int first_column, int last_row,
                      int last_column, CellAlignment alignment);
void GridSetWordWrap(Unit& grid, int first_row, int first_column, int last_row,
                     int last_column, bool wrap);
void GridSetColumnWidth(Unit& grid, int column, int pixels);
int GridColumnWidth(const Unit& grid, int column);

// A row whose first cell holds `heading`, before row `before`; at or beyond
// the end it appends.
void GridInsertRow(Unit& grid, const text::Text& heading, int before);
// Removes the row; a cursor on the removed last row moves up one row.
void GridDeleteRow(Unit& grid, int row);

// The cursor cell; -1 when there is none.
int GridCursorRow(const Unit& grid);
int GridCursorColumn(const Unit& grid);
// Clears the selection and the cursor, then makes a valid cell the cursor
// and selects it; (-1, -1) only clears. Raises no cell-changed event.
void GridSetCursor(Unit& grid, int row, int column);

// Puts the selected cells' texts on the clipboard: a tab between cells,
// CR LF between rows.
void GridCopy(Unit& grid);

}  // namespace lumo::ui
