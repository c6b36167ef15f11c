/*
 * Tests creating and loading the interface store. Creation writes the four built-in addresses in a
 * fixed order. LoadInterfaceStore clears and refills a picker with numbered captions and chooses
 * the first interface. LoadInterfaceGrid returns the rows for the editor grid. Helpers build the
 * expected addresses and picker entries, and the fixture can append user records straight through
 * the engine. A store that fails to load (foreign password, no records, damaged file or
 * uncreatable folder) leaves the picker empty and the prefix as it was.
 */
#include "catalogue/stores/interface_store.h"

#include <gtest/gtest.h>

#include "catalogue/stores/built_in_interfaces.h"
#include "catalogue/stores/interface_loader.h"
#include "tests/catalogue/stores/store_fixture.h"

namespace lumo::catalogue {
namespace {

using text::operator""_gbk;

// The expected addresses, in built-in order.
std::vector<text::Text> BuiltInAddresses() {
  std::vector<text::Text> addresses;
  for (const auto& built_in : BuiltInInterfaces())
    addresses.push_back(built_in.address);
  return addresses;
}

// The picker entries a load should produce for count records: the caption prefix followed by n,
// with data n, for n from 1. For example, Entries(2) yields data 1 and 2.
std::vector<FakePicker::Entry> Entries(int count) {
  std::vector<FakePicker::Entry> entries;
  for (int n = 1; n <= count; ++n)
    entries.push_back({"接口"_gbk + std::to_string(n), n});
  return entries;
}

class InterfaceStoreTest : public StoreTest {
 protected:
  // Appends user records straight through the engine.
  void AddRecords(int count) {
    ASSERT_TRUE(OpenStore(context_, kInterfaceStoreName));
    for (int i = 0; i < count; ++i) {
      // Each appended record gets only its Address written; its Number field is left as the blank
      // record had it.
      ASSERT_TRUE(db_.DbAppendBlank());
      ASSERT_TRUE(db_.DbWriteField(interface_field::Address(),
                                   "https://user/" + std::to_string(i)));
    }
    CloseStore(context_, kInterfaceStoreName);
  }
  // Starts with no entries and current at -1, so a test can tell when a load never touched the
  // picker.
  FakePicker picker_;
};

TEST_F(InterfaceStoreTest, CreationStoresTheFourBuiltInsInOrder) {
  ASSERT_TRUE(CreateInterfaceStore(context_));
  EXPECT_EQ(Files(), std::vector<std::string>{"use_url.EDB"});
  EXPECT_EQ(test::ReadFileBytes(dir_.File("use_url.EDB")).substr(0, 4), "WCDB");
  ASSERT_TRUE(OpenStore(context_, kInterfaceStoreName));
  ASSERT_EQ(db_.DbRecordCount(), 4);
  // The Number fields of the built-ins are 3, 1, 2, 3, not their record positions.
  const int32_t numbers[] = {3, 1, 2, 3};
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    db_.DbGoTo(n);
    EXPECT_EQ(db_.DbReadField(interface_field::Number()).AsNumber(),
              numbers[n - 1]);
    EXPECT_EQ(db_.DbReadField(interface_field::Address()).AsText(),
              BuiltInAddresses()[n - 1]);
  }
  const auto& built_ins = BuiltInInterfaces();
  // Each built-in address is a scheme, a site constant and a fixed path ending in a query key.
  EXPECT_EQ(built_ins[0].address,
            "https://" + std::string(kBuiltInSite1) + "/?url=");
  EXPECT_EQ(built_ins[1].address,
            "http://" + std::string(kBuiltInSite2) + "/jx/ty.php?url=");
  EXPECT_EQ(built_ins[2].address,
            "http://" + std::string(kBuiltInSite3) + "/svip/?url=");
  EXPECT_EQ(built_ins[3].address,
            "https://" + std::string(kBuiltInSite4) + "/?url=");
}

TEST_F(InterfaceStoreTest, FirstLoadCreatesTheStoreAndChoosesInterface1) {
  // The stale entry shows the picker is cleared before it is refilled. current 0 selects the first
  // entry.
  picker_.entries = {{"stale", 9}};
  InterfaceLoad load = LoadInterfaceStore(context_, state_, &picker_);
  EXPECT_EQ(picker_.entries, Entries(4));
  EXPECT_EQ(picker_.current, 0);
  EXPECT_EQ(state_.current_interface_prefix, BuiltInAddresses()[0]);
  EXPECT_EQ(load.prefix, BuiltInAddresses()[0]);
  EXPECT_EQ(load.records.addresses, BuiltInAddresses());
  ASSERT_EQ(load.entries.size(), 4u);
  EXPECT_EQ(load.entries[3].caption, "接口4"_gbk);
  EXPECT_EQ(db_.DbRecordCount(), 0);  // the store is closed again
}

TEST_F(InterfaceStoreTest, LoadWithoutPickerStillSetsThePrefix) {
  // Without a picker, the load still returns the entries and sets the prefix.
  InterfaceLoad load = LoadInterfaceStore(context_, state_, nullptr);
  EXPECT_EQ(load.entries.size(), 4u);
  EXPECT_EQ(state_.current_interface_prefix, BuiltInAddresses()[0]);
}

TEST_F(InterfaceStoreTest, TenOrMoreRecordsAreListedInRecordOrder) {
  ASSERT_TRUE(CreateInterfaceStore(context_));
  // 4 + 7 = 11 entries. Captions 10 and 11 follow 9, so the numbers come from record order, not
  // from sorting the captions as text.
  AddRecords(7);
  LoadInterfaceStore(context_, state_, &picker_);
  EXPECT_EQ(picker_.entries, Entries(11));
}

TEST_F(InterfaceStoreTest, StoreFileIsFoundInAnyLetterCase) {
  ASSERT_TRUE(CreateInterfaceStore(context_));
  AddRecords(1);
  // After the rename, the load uses the existing file instead of creating a new use_url.EDB, and
  // lists all five records.
  std::filesystem::rename(dir_.File("use_url.EDB"), dir_.File("USE_URL.edb"));
  LoadInterfaceStore(context_, state_, &picker_);
  EXPECT_EQ(Files(), std::vector<std::string>{"USE_URL.edb"});
  EXPECT_EQ(picker_.entries.size(), 5u);
}

TEST_F(InterfaceStoreTest, UnusableOrEmptyStoreLeavesPickerEmptyAndPrefix) {
  struct Case {
    const char* what;
    std::function<void()> prepare;
  } cases[] = {
      {"foreign password",
       [&] {
         StoreContext other = context_;
         other.password = "other";
         ASSERT_TRUE(CreateInterfaceStore(other));
       }},
      {"no records",
       [&] {
         ASSERT_TRUE(CreateInterfaceStore(context_));
         ASSERT_TRUE(OpenStore(context_, kInterfaceStoreName));
         ASSERT_TRUE(db_.DbRemoveAll());
         CloseStore(context_, kInterfaceStoreName);
       }},
      {"damaged file",
       [&] { test::WriteFileBytes(dir_.File("use_url.EDB"), "WCDBjunk"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a removed file. The picker and prefix are preset so the test can see
    // the picker cleared and the prefix kept. load.prefix stays empty.
    std::filesystem::remove(dir_.File("use_url.EDB"));
    c.prepare();
    picker_.entries = {{"old", 1}};
    state_.current_interface_prefix = "kept";
    InterfaceLoad load = LoadInterfaceStore(context_, state_, &picker_);
    EXPECT_TRUE(picker_.entries.empty());
    EXPECT_FALSE(load.prefix);
    EXPECT_EQ(state_.current_interface_prefix, "kept");
  }
}

TEST_F(InterfaceStoreTest, LoadGoesOnWhenTheStoreCannotBeCreated) {
  // The data folder does not exist, so creation fails. The load still returns and clears the
  // picker, and the grid loader returns no rows.
  context_.data_folder = dir_.File("missing");
  EXPECT_FALSE(CreateInterfaceStore(context_));
  state_.current_interface_prefix = "kept";
  LoadInterfaceStore(context_, state_, &picker_);
  EXPECT_TRUE(picker_.entries.empty());
  EXPECT_EQ(state_.current_interface_prefix, "kept");
  EXPECT_FALSE(LoadInterfaceGrid(context_, state_, &picker_));
}

TEST_F(InterfaceStoreTest, GridOfAnExistingStoreLeavesPickerAndPrefixAlone) {
  ASSERT_TRUE(CreateInterfaceStore(context_));
  AddRecords(1);
  // For an existing store, the grid loader reads the rows only: the picker stays empty and the
  // prefix keeps its default empty value.
  auto rows = LoadInterfaceGrid(context_, state_, &picker_);
  ASSERT_TRUE(rows);
  EXPECT_EQ(rows->addresses.size(), 5u);
  EXPECT_TRUE(picker_.entries.empty());
  EXPECT_EQ(state_.current_interface_prefix, "");
}

TEST_F(InterfaceStoreTest, GridCreatesAMissingStore) {
  // With the player window: its picker and the prefix are set too.
  auto rows = LoadInterfaceGrid(context_, state_, &picker_);
  ASSERT_TRUE(rows);
  EXPECT_EQ(rows->addresses, BuiltInAddresses());
  EXPECT_EQ(picker_.entries, Entries(4));
  EXPECT_EQ(picker_.current, 0);
  EXPECT_EQ(state_.current_interface_prefix, BuiltInAddresses()[0]);

  // Without it: the rows still, nothing chosen.
  std::filesystem::remove(dir_.File("use_url.EDB"));
  // A fresh state and no picker: the rows come back, but the prefix stays empty.
  PlaybackState fresh;
  rows = LoadInterfaceGrid(context_, fresh, nullptr);
  ASSERT_TRUE(rows);
  EXPECT_EQ(rows->addresses, BuiltInAddresses());
  EXPECT_EQ(fresh.current_interface_prefix, "");
}

}  // namespace
}  // namespace lumo::catalogue
