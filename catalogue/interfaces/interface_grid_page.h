// The settings page 增删接口: the parse-interface store in the grid
// `高级表格1`, adding the address typed in `编辑框1`, deleting the row under
// the grid's cursor, and copying the selected row to the clipboard. The
// player's picker is filled again after every change.
#pragma once

#include "catalogue/playback_state.h"
#include "catalogue/stores/interface_selection.h"
#include "catalogue/stores/interface_store.h"
#include "catalogue/stores/store_context.h"
#include "platform/ui/window_system.h"

namespace lumo::catalogue {

class InterfaceGridPage {
 public:
  InterfaceGridPage(ui::WindowSystem& windows, const StoreContext& stores,
                    PlaybackState& playback, InterfaceSelection& selection);

  void Bind();

  // Sets the grid up and shows the store in it; creates the store when
  // its file is missing (and then fills the player's picker, as at start).
  void FillInterfaceGrid(ui::Window& settings);
  // A click on either button while an add or a delete is still under way
  // is ignored (see RunAlone).
  void OnAddInterfaceClicked();
  void OnDeleteInterfaceClicked();
  // The grid's cursor moved, or a button was released over the grid.
  void RememberSelectedRow();
  void OnInterfaceGridRightReleased();
  void OnCopyInterfaceClicked();

 private:
  ui::Window* Settings() const { return windows_.Find("SettingsWindow"); }
  // Rows 1.. of the grid and the picker's entries from `records`.
  void ShowRecords(ui::Unit& grid, const InterfaceRecords& records, bool fill_picker);
  void ShowMessage(ui::Window& settings, const text::Text& message);
  void AddTypedInterface();
  void DeleteSelectedInterface();
  // Runs an add or a delete unless one is under way already: refilling the
  // grid and the picker lets window events through, among them further
  // clicks, and an edit run inside another would leave the outer one to
  // go on with records that are no longer the store's.
  void RunAlone(void (InterfaceGridPage::*edit)());

  ui::WindowSystem& windows_;
  const StoreContext& stores_;
  PlaybackState& playback_;
  InterfaceSelection& selection_;
  bool editing_ = false;
};

}  // namespace lumo::catalogue
