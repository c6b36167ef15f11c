/*
 * Shows the interface store on the settings page as a grid of ids and addresses. After an add or a
 * delete, the grid and the player's interface picker are refilled from the same records. Add and
 * delete go through RunAlone, so a click cannot start a second edit while the first lets pending
 * events run. The grid's cursor row is remembered on cell change and release. A delete passes that
 * remembered row to the store together with the current cursor. A right click on a cell opens
 * 文本操作, whose copy item copies the grid.
 */
#include "catalogue/interfaces/interface_grid_page.h"

#include <string>

#include "catalogue/player/combo_interface_picker.h"
#include "catalogue/stores/interface_editor.h"
#include "catalogue/stores/interface_loader.h"
#include "platform/ui/grid.h"
#include "platform/ui/popup_menu.h"
#include "toolkit/waiting.h"

namespace lumo::catalogue {
namespace {

using text::operator""_gbk;

constexpr const char* kGrid = "高级表格1";
constexpr int kAddressColumnWidth = 300;
// Every cell the grid may ever have.
constexpr int kWholeGrid = 9999;

}  // namespace

InterfaceGridPage::InterfaceGridPage(ui::WindowSystem& windows, const StoreContext& stores,
                                     PlaybackState& playback, InterfaceSelection& selection)
    : windows_(windows), stores_(stores), playback_(playback), selection_(selection) {}

void InterfaceGridPage::Bind() {
  windows_.Bind("OnAddInterfaceClicked", [this](ui::Event&) { OnAddInterfaceClicked(); });
  windows_.Bind("OnDeleteInterfaceClicked", [this](ui::Event&) { OnDeleteInterfaceClicked(); });
  windows_.Bind("OnInterfaceGridCellChanged", [this](ui::Event&) { RememberSelectedRow(); });
  windows_.Bind("OnInterfaceGridReleased", [this](ui::Event&) { RememberSelectedRow(); });
  windows_.Bind("OnInterfaceGridRightReleased",
                [this](ui::Event&) { OnInterfaceGridRightReleased(); });
  windows_.Bind("OnCopyInterfaceClicked", [this](ui::Event&) { OnCopyInterfaceClicked(); });
}

void InterfaceGridPage::FillInterfaceGrid(ui::Window& settings) {
  ui::Unit& grid = settings.Get(kGrid);
  // One fixed heading row and one fixed id column: column 0 holds the ids and column 1 the
  // addresses.
  ui::GridSetFixedRowCount(grid, 1);
  ui::GridSetFixedColumnCount(grid, 1);
  ui::GridSetColumnCount(grid, 2);
  ui::GridSetCell(grid, 0, 0, "接口(ID)"_gbk);
  ui::GridSetCell(grid, 0, 1, "接口地址"_gbk);
  ui::GridSetAlignment(grid, 0, 0, kWholeGrid, kWholeGrid, ui::CellAlignment::kLeft);
  ui::GridSetWordWrap(grid, 0, 0, kWholeGrid, kWholeGrid, true);
  ui::GridSetColumnWidth(grid, 1, kAddressColumnWidth);
  // A store made here fills the picker itself; the grid shows its rows
  // whether or not the player is there.
  const std::optional<InterfaceRecords> records =
      LoadInterfaceGrid(stores_, playback_, PlayerInterfacePicker(windows_).get());
  if (!records) return;  // no store: the heading row only
  // One row per address, plus the heading row.
  ui::GridSetRowCount(grid, static_cast<int>(records->addresses.size()) + 1);
  // The picker is not refilled here.
  ShowRecords(grid, *records, false);
}

void InterfaceGridPage::ShowRecords(ui::Unit& grid, const InterfaceRecords& records,
                                    bool fill_picker) {
  std::unique_ptr<ComboInterfacePicker> picker;
  if (fill_picker) picker = PlayerInterfacePicker(windows_);
  if (picker) picker->Clear();
  const std::vector<PickerEntry> entries = InterfacePickerEntries(records);
  // Pending events may destroy the grid, so it is tracked across each DoEventsIfInput and the loop
  // stops once it is gone.
  ui::UnitRef alive(&grid);
  for (size_t i = 0; i < entries.size(); ++i) {
    if (picker) picker->AddItem(entries[i].caption, entries[i].data);
    if (!ui::IsAlive(alive)) return;
    // The entry's data is its grid row and its id; e.g. data 3 writes "3" into row 3, column 0,
    // and address i into column 1.
    const int row = entries[i].data;
    ui::GridSetCell(grid, row, 0, std::to_string(row));
    ui::GridSetCell(grid, row, 1, records.addresses[i]);
    toolkit::DoEventsIfInput();
    if (!ui::IsAlive(alive)) return;
  }
  // After a refill the picker selects the remembered item again.
  if (picker) picker->SetCurrentIndex(selection_.selected_item);
}

void InterfaceGridPage::ShowMessage(ui::Window& settings, const text::Text& message) {
  if (!message.empty()) settings.Get("透明标签1").SetCaption(message);
}

void InterfaceGridPage::RunAlone(void (InterfaceGridPage::*edit)()) {
  // A second edit clicked while one is running is dropped, not queued.
  if (editing_) return;
  editing_ = true;
  (this->*edit)();
  editing_ = false;
}

void InterfaceGridPage::OnAddInterfaceClicked() { RunAlone(&InterfaceGridPage::AddTypedInterface); }

void InterfaceGridPage::OnDeleteInterfaceClicked() {
  RunAlone(&InterfaceGridPage::DeleteSelectedInterface);
}

void InterfaceGridPage::AddTypedInterface() {
  ui::WindowRef settings = Settings();
  if (!settings) return;
  ui::Unit& grid = settings->Get(kGrid);
  const InterfaceEdit edit = AddInterface(stores_, settings->Get("编辑框1").Content());
  if (edit.status == InterfaceEditStatus::kAdded) {
    const int n = edit.row;
    ui::GridInsertRow(grid, std::to_string(n), n + 1);
    // Grid rows are 1-based under the heading while the addresses are 0-based, so row n shows
    // address n-1.
    ui::GridSetCell(grid, n, 1, edit.records.addresses[static_cast<size_t>(n - 1)]);
    ShowRecords(grid, edit.records, true);
  }
  // ShowRecords lets events run, so the window may be gone before the message.
  if (settings && !settings->IsDestroyed())
    ShowMessage(*settings, InterfaceEditMessage(edit.status));
}

void InterfaceGridPage::DeleteSelectedInterface() {
  ui::Window* settings = Settings();
  if (!settings) return;
  ui::Unit& grid = settings->Get(kGrid);
  const InterfaceEdit edit = DeleteInterface(
      stores_, selection_, {ui::GridCursorRow(grid), ui::GridCursorColumn(grid)});
  switch (edit.status) {
    case InterfaceEditStatus::kStaleCursor:
      // The cursor fell onto a row the user never chose: choose again.
      ui::GridSetCursor(grid, -1, -1);
      return;
    case InterfaceEditStatus::kDeleted:
      // Only a real delete removes a grid row; a built-in entry skips that and still refreshes the
      // message and the records.
      ui::GridDeleteRow(grid, edit.row);
      [[fallthrough]];
    case InterfaceEditStatus::kBuiltIn:
      break;
    // Every other status shows only its message.
    default:
      ShowMessage(*settings, InterfaceEditMessage(edit.status));
      return;
  }
  ShowMessage(*settings, InterfaceEditMessage(edit.status));
  ui::UnitRef alive(&grid);
  ShowRecords(grid, edit.records, true);
  if (!ui::IsAlive(alive)) return;
  // After the last row the cursor is cleared; otherwise the row that took
  // the deleted one's place is selected again.
  if (selection_.selected_row > static_cast<int>(edit.records.addresses.size()))
    ui::GridSetCursor(grid, -1, -1);
  else
    ui::GridSetCursor(grid, ui::GridCursorRow(grid), ui::GridCursorColumn(grid));
}

void InterfaceGridPage::RememberSelectedRow() {
  if (ui::Window* settings = Settings())
    selection_.selected_row = ui::GridCursorRow(settings->Get(kGrid));
}

void InterfaceGridPage::OnInterfaceGridRightReleased() {
  ui::Window* settings = Settings();
  if (!settings) return;
  ui::Unit& grid = settings->Get(kGrid);
  // The menu opens only when the cursor is on a cell, with neither its row nor its column at -1.
  if (ui::GridCursorColumn(grid) != -1 && ui::GridCursorRow(grid) != -1)
    ui::PopupMenu(*settings, "文本操作");
}

void InterfaceGridPage::OnCopyInterfaceClicked() {
  if (ui::Window* settings = Settings()) ui::GridCopy(settings->Get(kGrid));
}

}  // namespace lumo::catalogue
