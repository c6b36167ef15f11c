// The two stores where the disk is not as the program left it: each
// store's file in the other's place, and a data folder on a read-only file
// system.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "catalogue/stores/history_store.h"
#include "catalogue/stores/interface_editor.h"
#include "catalogue/stores/interface_loader.h"
#include "tests/catalogue/stores/store_fixture.h"
#include "tests/support/read_only_folder.h"

namespace lumo::catalogue {
namespace {

using Status = InterfaceEditStatus;

PlayRecord Play(const std::string& link, int episode) {
  return {link, link + "/poster.jpg", "title of " + link, link + "/ep" + std::to_string(episode),
          episode};
}

// Two plays in the history and one address added to the interfaces.
class UnusualStoreFilesTest : public StoreTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(AddPlayHistory(context_, state_, Play("A", 1)));
    ASSERT_TRUE(AddPlayHistory(context_, state_, Play("B", 2)));
    ASSERT_TRUE(CreateInterfaceStore(context_));
    ASSERT_EQ(AddInterface(context_, "http://mine/?url=").status, Status::kAdded);
  }
  std::string History() const { return dir_.File("use_history.EDB"); }
  std::string Interfaces() const { return dir_.File("use_url.EDB"); }
  std::string Bytes() const {
    return test::ReadFileBytes(History()) + "|" + test::ReadFileBytes(Interfaces());
  }

  InterfaceSelection selection_;
};

TEST_F(UnusualStoreFilesTest, AStoreOfTheOtherLayoutIsRefusedBeforeAnythingIsWritten) {
  std::filesystem::rename(History(), dir_.File("swap"));
  std::filesystem::rename(Interfaces(), History());
  std::filesystem::rename(dir_.File("swap"), Interfaces());
  const std::string before = Bytes();
  struct Case {
    const char* what;
    std::function<bool()> refused;
  } cases[] = {
      {"a play", [&] { return !AddPlayHistory(context_, state_, Play("C", 1)); }},
      {"a history entry deleted", [&] { return !RemovePlayHistory(context_, "A"); }},
      {"the history cleared", [&] { return !ClearPlayHistory(context_); }},
      {"an address added",
       [&] { return AddInterface(context_, "http://x/?url=").status == Status::kStoreUnusable; }},
      {"an address deleted",
       [&] {
         return DeleteInterface(context_, selection_, {1, 1}).status == Status::kStoreUnusable;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(c.refused());
    EXPECT_TRUE(Bytes() == before) << "a store file changed";
    EXPECT_EQ(db_.DbRecordCount(), 0);  // nothing left open
  }
}

TEST_F(UnusualStoreFilesTest, OnAReadOnlyFileSystemTheRecordsShowAndChangesFailAsUsual) {
  const std::string before = Bytes();
  const std::optional<std::string> seen = test::RunWithReadOnlyFolder(dir_.path(), [&] {
    std::string seen;
    const auto plays = ReadPlayHistory(context_);
    seen += "plays " + std::to_string(plays ? plays->size() : 0);
    PlaybackState state;
    FakePicker picker;
    LoadInterfaceStore(context_, state, &picker);
    seen += ", entries " + std::to_string(picker.entries.size());
    seen += state.current_interface_prefix.empty() ? ", no prefix" : ", a prefix";
    const std::pair<const char*, std::function<bool()>> changes[] = {
        {"play", [&] { return AddPlayHistory(context_, state, Play("C", 1)); }},
        {"delete entry", [&] { return RemovePlayHistory(context_, "A").has_value(); }},
        {"clear", [&] { return ClearPlayHistory(context_); }},
        {"add address",
         [&] { return AddInterface(context_, "http://x/?url=").status != Status::kStoreUnusable; }},
        {"delete address",
         [&] {
           return DeleteInterface(context_, selection_, {5, 1}).status != Status::kStoreUnusable;
         }},
    };
    for (const auto& [what, change] : changes) {
      if (change()) seen += std::string("; ") + what + " went through";
    }
    return seen;
  });
  if (!seen) GTEST_SKIP() << "no mount namespace for a read-only folder";
  EXPECT_EQ(*seen, "plays 2, entries 5, a prefix");
  EXPECT_TRUE(Bytes() == before) << "a store file changed";
}

}  // namespace
}  // namespace lumo::catalogue
