#include "catalogue/stores/interface_editor.h"

#include "catalogue/stores/built_in_interfaces.h"
#include "catalogue/stores/store_access.h"
#include "platform/text/ascii.h"

namespace lumo::catalogue {
namespace {

using text::operator""_gbk;

// The only check of an address: its first three bytes are "htt" in any
// letter case.
bool LooksLikeAddress(const text::Text& t) { return text::StartsWithIgnoringAsciiCase(t, "htt"); }

// Ends an edit: the store's records for the window, then the store closed.
InterfaceEdit Finish(const StoreContext& context, InterfaceEditStatus status,
                     int row) {
  InterfaceEdit edit{status, row, ReadInterfaceRecords(*context.engine)};
  CloseStore(context, kInterfaceStoreName);
  return edit;
}

InterfaceEdit Stop(const StoreContext& context, InterfaceEditStatus status) {
  CloseStore(context, kInterfaceStoreName);
  return {status, 0, {}};
}

}  // namespace

const text::Text& InterfaceEditMessage(InterfaceEditStatus status) {
  static const text::Text kNothing;
  switch (status) {
    case InterfaceEditStatus::kAdded:
      return "已成功添加了一条数据！"_gbk;
    case InterfaceEditStatus::kDeleted:
      return "已成功删除了一条数据！"_gbk;
    case InterfaceEditStatus::kBuiltIn:
      return "这是内置接口，不允许删除！"_gbk;
    case InterfaceEditStatus::kStoreMissing:
      return "数据库文件已丢失..."_gbk;
    case InterfaceEditStatus::kEmptyAddress:
      return "不接受空数据哦！"_gbk;
    case InterfaceEditStatus::kNotAnAddress:
      return "只接受网址形式的数据！"_gbk;
    case InterfaceEditStatus::kNoSelection:
      return "请单击左则表格选中一条数据"_gbk;
    case InterfaceEditStatus::kStaleCursor:
    case InterfaceEditStatus::kStoreUnusable:
      break;
  }
  return kNothing;
}

InterfaceEdit AddInterface(const StoreContext& context,
                           const text::Text& typed) {
  if (!InterfaceStoreExists(context))
    return {InterfaceEditStatus::kStoreMissing, 0, {}};
  if (typed.empty()) return {InterfaceEditStatus::kEmptyAddress, 0, {}};
  if (!LooksLikeAddress(typed))
    return {InterfaceEditStatus::kNotAnAddress, 0, {}};

  if (!OpenStoreToChange(context, kInterfaceStoreName, InterfaceFields()))
    return Stop(context, InterfaceEditStatus::kStoreUnusable);
  db::Engine& db = *context.engine;
  const int count = db.DbRecordCount();
  if (!ChangeAtOnce(db, [&] { return AppendInterface(db, count + 1, typed); }))
    return Stop(context, InterfaceEditStatus::kStoreUnusable);
  return Finish(context, InterfaceEditStatus::kAdded, db.DbRecordCount());
}

InterfaceEdit DeleteInterface(const StoreContext& context,
                              InterfaceSelection& selection,
                              GridCursor cursor) {
  CloseStore(context, kInterfaceStoreName);
  if (!OpenStoreToChange(context, kInterfaceStoreName, InterfaceFields()))
    return Stop(context, InterfaceEditStatus::kStoreUnusable);
  db::Engine& db = *context.engine;
  const int count = db.DbRecordCount();

  // After the last row was deleted the grid's cursor falls onto the new
  // last row, which the user never chose: make them choose again.
  if (selection.selected_row > 0 && selection.selected_row > cursor.row &&
      cursor.row == count)
    return Stop(context, InterfaceEditStatus::kStaleCursor);
  // A row without a record (the header, or a grid out of step with the
  // store) must not let the clamped record number delete another record.
  if (cursor.column == -1 || cursor.row < 1 || cursor.row > count)
    return Stop(context, InterfaceEditStatus::kNoSelection);

  const int row = cursor.row;
  selection.selected_row = row;
  db.DbGoTo(row);
  if (IsBuiltInInterface(db.DbReadField(interface_field::Address()).AsText()))
    return Finish(context, InterfaceEditStatus::kBuiltIn, row);
  if (!ChangeAtOnce(db, [&] { return db.DbDelete() && db.DbPack(); }))
    return Stop(context, InterfaceEditStatus::kStoreUnusable);
  return Finish(context, InterfaceEditStatus::kDeleted, row);
}

bool SelectInterface(const StoreContext& context, PlaybackState& state,
                     InterfaceSelection& selection, int item_data, int entry) {
  CloseStore(context, kInterfaceStoreName);
  if (!OpenStore(context, kInterfaceStoreName)) return false;
  db::Engine& db = *context.engine;
  db.DbGoTo(item_data);
  state.current_interface_prefix =
      db.DbReadField(interface_field::Address()).AsText();
  selection.selected_item = entry;
  CloseStore(context, kInterfaceStoreName);
  return true;
}

}  // namespace lumo::catalogue
