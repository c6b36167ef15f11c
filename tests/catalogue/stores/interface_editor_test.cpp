/*
 * Tests adding, deleting and selecting parse interface addresses through AddInterface,
 * DeleteInterface and SelectInterface, and the message InterfaceEditMessage gives for each status.
 * Every test starts from a newly created store holding the four built-in records, so user records
 * begin at record 5. The prefix is preset to a marker, which lets tests check that an edit leaves
 * the chosen interface alone. The grid cursor passed to DeleteInterface, together with the row
 * remembered in selection_, decides which record a deletion targets.
 */
#include "catalogue/stores/interface_editor.h"

#include <gtest/gtest.h>

#include "catalogue/stores/built_in_interfaces.h"
#include "catalogue/stores/interface_loader.h"
#include "tests/catalogue/stores/store_fixture.h"

namespace lumo::catalogue {
namespace {

using text::operator""_gbk;
using Status = InterfaceEditStatus;

class InterfaceEditorTest : public StoreTest {
 protected:
  // Runs before each test, so every test sees exactly four records and the marker prefix "chosen".
  void SetUp() override {
    ASSERT_TRUE(CreateInterfaceStore(context_));
    state_.current_interface_prefix = "chosen";
  }
  // Reads the stored addresses back through the grid loader, with no picker, and dereferences its
  // result, so this helper assumes the store opens.
  std::vector<text::Text> Addresses() {
    return LoadInterfaceGrid(context_, state_, nullptr)->addresses;
  }
  // The selection shared by DeleteInterface and SelectInterface; selected_row starts at 0, as the
  // unusable-store test expects.
  InterfaceSelection selection_;
};

TEST_F(InterfaceEditorTest, AddRefusesWhatIsNotAnAddress) {
  // Only an empty string gets kEmptyAddress; a too-short string, a non-http scheme and a leading
  // space are all kNotAnAddress, so input is not trimmed first.
  struct Case {
    std::string typed;
    Status status;
    const text::Text& message;
  } cases[] = {
      {"", Status::kEmptyAddress, "不接受空数据哦！"_gbk},
      {"ht", Status::kNotAnAddress, "只接受网址形式的数据！"_gbk},
      {"ftp://x", Status::kNotAnAddress, "只接受网址形式的数据！"_gbk},
      {" http://x", Status::kNotAnAddress, "只接受网址形式的数据！"_gbk},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    InterfaceEdit edit = AddInterface(context_, c.typed);
    EXPECT_EQ(edit.status, c.status);
    EXPECT_EQ(InterfaceEditMessage(edit.status), c.message);
  }
  // None of the refused additions reached the store: only the four built-ins remain.
  EXPECT_EQ(Addresses().size(), 4u);
}

TEST_F(InterfaceEditorTest, AddStoresTheAddressAsNextRecord) {
  // The mixed-case scheme is accepted, so the scheme check ignores letter case.
  InterfaceEdit edit = AddInterface(context_, "HtTp://mine/?v=");
  EXPECT_EQ(edit.status, Status::kAdded);
  EXPECT_EQ(InterfaceEditMessage(edit.status), "已成功添加了一条数据！"_gbk);
  // row is the 1-based record number: after four built-ins the new record is 5, and its picker
  // caption carries the same number.
  EXPECT_EQ(edit.row, 5);
  ASSERT_EQ(edit.records.addresses.size(), 5u);
  EXPECT_EQ(edit.records.addresses[4], "HtTp://mine/?v=");
  EXPECT_EQ(InterfacePickerEntries(edit.records)[4].caption, "接口5"_gbk);
  EXPECT_EQ(state_.current_interface_prefix, "chosen");

  // The stored Number field of the new record equals its record position, 5.
  ASSERT_TRUE(OpenStore(context_, kInterfaceStoreName));
  db_.DbGoTo(5);
  EXPECT_EQ(db_.DbReadField(interface_field::Number()).AsNumber(), 5);
  CloseStore(context_, kInterfaceStoreName);

  // 8 + 300 = 308 characters go in; only the first 255 are stored.
  const std::string long_address = "https://" + std::string(300, 'a');
  edit = AddInterface(context_, long_address);
  EXPECT_EQ(edit.records.addresses.back(), long_address.substr(0, 255));
}

TEST_F(InterfaceEditorTest, AddNeedsAUsableStore) {
  // With the file gone, the addition reports kStoreMissing and does not create a new store, so the
  // folder stays empty.
  std::filesystem::remove(dir_.File("use_url.EDB"));
  InterfaceEdit edit = AddInterface(context_, "http://x");
  EXPECT_EQ(edit.status, Status::kStoreMissing);
  EXPECT_EQ(InterfaceEditMessage(edit.status), "数据库文件已丢失..."_gbk);
  EXPECT_TRUE(Files().empty());

  // A store that does not open is not reported as a success.
  StoreContext other = context_;
  // The file is recreated under another password, which context_ cannot open. That yields
  // kStoreUnusable with an empty message.
  other.password = "other";
  ASSERT_TRUE(CreateInterfaceStore(other));
  edit = AddInterface(context_, "http://x");
  EXPECT_EQ(edit.status, Status::kStoreUnusable);
  EXPECT_EQ(InterfaceEditMessage(edit.status), "");
}

TEST_F(InterfaceEditorTest, BuiltInsCannotBeDeleted) {
  // Also a user record whose address equals a built-in one.
  AddInterface(context_, BuiltInInterfaces()[1].address);
  // Row 5 is refused like rows 1, 2 and 4, because its address matches a built-in. Each refusal
  // still returns all five records and moves selected_row to the row.
  for (int row : {1, 2, 4, 5}) {
    SCOPED_TRACE(row);
    InterfaceEdit edit = DeleteInterface(context_, selection_, {row, 1});
    EXPECT_EQ(edit.status, Status::kBuiltIn);
    EXPECT_EQ(InterfaceEditMessage(edit.status),
              "这是内置接口，不允许删除！"_gbk);
    EXPECT_EQ(edit.records.addresses.size(), 5u);  // for the rebuild
    EXPECT_EQ(selection_.selected_row, row);
  }
}

TEST_F(InterfaceEditorTest, DeletingAUserRecordRenumbersTheOnesAfterIt) {
  for (const char* address : {"http://a", "http://b", "http://c"})
    AddInterface(context_, address);
  // Records 5, 6 and 7 hold a, b and c. Deleting row 6 removes b and moves c up to record 6, with
  // its caption renumbered to match.
  InterfaceEdit edit = DeleteInterface(context_, selection_, {6, 0});
  EXPECT_EQ(edit.status, Status::kDeleted);
  EXPECT_EQ(InterfaceEditMessage(edit.status), "已成功删除了一条数据！"_gbk);
  EXPECT_EQ(edit.row, 6);
  EXPECT_EQ(selection_.selected_row, 6);
  ASSERT_EQ(edit.records.addresses.size(), 6u);
  EXPECT_EQ(edit.records.addresses[4], "http://a");
  EXPECT_EQ(edit.records.addresses[5], "http://c");  // now record 6
  EXPECT_EQ(InterfacePickerEntries(edit.records).back().caption, "接口6"_gbk);
  // The returned records match what the store now holds.
  EXPECT_EQ(Addresses(), edit.records.addresses);
  EXPECT_EQ(state_.current_interface_prefix, "chosen");
}

TEST_F(InterfaceEditorTest, DeleteNeedsARowWithARecord) {
  AddInterface(context_, "http://a");
  struct Case {
    GridCursor cursor;
    int selected_row;
    Status status;
  } cases[] = {
      {{-1, -1}, 0, Status::kNoSelection},
      {{5, -1}, 0, Status::kNoSelection},
      {{0, 1}, 0, Status::kNoSelection},  // the header row
      {{9, 1}, 0, Status::kNoSelection},  // a row without a record
      // The last row was deleted and the cursor fell onto the new last
      // row: nothing is deleted, the grid clears its cursor.
      {{5, 1}, 6, Status::kStaleCursor},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cursor.row);
    selection_.selected_row = c.selected_row;
    InterfaceEdit edit = DeleteInterface(context_, selection_, c.cursor);
    EXPECT_EQ(edit.status, c.status);
    // selected_row is unchanged in every one of these cases.
    EXPECT_EQ(selection_.selected_row, c.selected_row);
  }
  EXPECT_EQ(InterfaceEditMessage(Status::kNoSelection),
            "请单击左则表格选中一条数据"_gbk);
  EXPECT_EQ(InterfaceEditMessage(Status::kStaleCursor), "");
  EXPECT_EQ(Addresses().size(), 5u);
}

TEST_F(InterfaceEditorTest, DeleteOnAnUnusableStoreDoesNothing) {
  // With a password that does not open the store, the deletion reports unusable and leaves the
  // selection at 0.
  context_.password = "other";
  InterfaceEdit edit = DeleteInterface(context_, selection_, {1, 1});
  EXPECT_EQ(edit.status, Status::kStoreUnusable);
  EXPECT_EQ(InterfaceEditMessage(edit.status), "");
  EXPECT_EQ(selection_.selected_row, 0);
}

TEST_F(InterfaceEditorTest, SelectingAnEntrySetsThePrefix) {
  // Choosing entry index 2 sets the prefix to the third built-in address and stores the index in
  // selected_item. The record count of 0 shows the store was closed again.
  ASSERT_TRUE(SelectInterface(context_, state_, selection_, 3, 2));
  EXPECT_EQ(state_.current_interface_prefix, BuiltInInterfaces()[2].address);
  EXPECT_EQ(selection_.selected_item, 2);
  EXPECT_EQ(db_.DbRecordCount(), 0);  // closed again

  // The store left open by someone else is used all the same.
  ASSERT_TRUE(OpenStore(context_, kInterfaceStoreName));
  ASSERT_TRUE(SelectInterface(context_, state_, selection_, 4, 3));
  EXPECT_EQ(state_.current_interface_prefix, BuiltInInterfaces()[3].address);

  // When the store cannot be opened, SelectInterface returns false and both the prefix and
  // selected_item keep their earlier values.
  context_.password = "other";
  EXPECT_FALSE(SelectInterface(context_, state_, selection_, 1, 0));
  EXPECT_EQ(state_.current_interface_prefix, BuiltInInterfaces()[3].address);
  EXPECT_EQ(selection_.selected_item, 3);
}

}  // namespace
}  // namespace lumo::catalogue
