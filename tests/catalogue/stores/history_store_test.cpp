/*
 * Tests the play-history store. AddPlayHistory keeps one record per item link, moving a replayed
 * title to the end with its latest episode, and creates the store file first if it is missing. A
 * one-shot skip flag in the state suppresses a single record. Records reads all rows back through
 * OpenStore and CloseStore, so each check sees what is on disk.
 */
#include "catalogue/stores/history_store.h"

#include <gtest/gtest.h>

#include "tests/catalogue/stores/store_fixture.h"

namespace lumo::catalogue {
namespace {

// The columns a test compares: item link, episode link, episode index and id.
struct Stored {
  std::string item_link, episode_link;
  int episode_index, id;
  bool operator==(const Stored&) const = default;
};

// Lets gtest print records readably when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Stored& s) {
  return out << "{" << s.item_link << ", " << s.episode_link << ", "
             << s.episode_index << ", id " << s.id << "}";
}

// Derives the poster, title and episode link from the item link, so records can be told apart by
// link and episode alone.
PlayRecord Play(const std::string& link, int episode) {
  return {link, link + "/poster.jpg", "title of " + link,
          link + "/ep" + std::to_string(episode), episode};
}

class HistoryStoreTest : public StoreTest {
 protected:
  // Rows are numbered from 1 to the record count. The store is closed again, so a later
  // AddPlayHistory finds it closed.
  std::vector<Stored> Records() {
    std::vector<Stored> records;
    EXPECT_TRUE(OpenStore(context_, kHistoryStoreName));
    for (int n = 1; n <= db_.DbRecordCount(); ++n) {
      db_.DbGoTo(n);
      records.push_back(
          {db_.DbReadField(history_field::ItemLink()).AsText(),
           db_.DbReadField(history_field::EpisodeLink()).AsText(),
           db_.DbReadField(history_field::EpisodeIndex()).AsNumber(),
           db_.DbReadField(history_field::Id()).AsNumber()});
    }
    CloseStore(context_, kHistoryStoreName);
    return records;
  }
};

// Replaying a title replaces its record and moves it last. The expected ids are not unique: B and
// A both end with 3. Links are compared case-sensitively and stored cut to 255 bytes, and a long
// link still finds its cut record.
TEST_F(HistoryStoreTest, PlaysKeepOneRecordPerTitleMostRecentLast) {
  const std::string long_link = "https://site/" + std::string(300, 'x');
  const std::string cut_link = long_link.substr(0, 255);
  struct Case {
    const char* what;
    std::vector<PlayRecord> plays;
    std::vector<Stored> expected;
  } cases[] = {
      {"first play gets id 2", {Play("A", 1)}, {{"A", "A/ep1", 1, 2}}},
      {"episode 3 then 5 of one title",
       {Play("A", 3), Play("A", 5)},
       {{"A", "A/ep5", 5, 2}}},
      {"A, B, A leaves B, A",
       {Play("A", 1), Play("B", 2), Play("A", 4)},
       {{"B", "B/ep2", 2, 3}, {"A", "A/ep4", 4, 3}}},
      {"links differing in letter case are two titles",
       {Play("https://x/a", 1), Play("https://x/A", 1)},
       {{"https://x/a", "https://x/a/ep1", 1, 2},
        {"https://x/A", "https://x/A/ep1", 1, 3}}},
      {"a link over 255 bytes still finds its record",
       {Play(long_link, 1), Play("B", 1), Play(long_link, 2)},
       {{"B", "B/ep1", 1, 3},
        {cut_link, (long_link + "/ep2").substr(0, 255), 2, 3}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts from an empty folder, so records do not carry over between cases.
    std::filesystem::remove_all(dir_.path());
    std::filesystem::create_directory(dir_.path());
    ASSERT_TRUE(CreateHistoryStore(context_));
    for (const PlayRecord& play : c.plays)
      EXPECT_TRUE(AddPlayHistory(context_, state_, play));
    EXPECT_EQ(Records(), c.expected);
  }
}

// Poster and title are stored as given, and an empty episode link stays empty.
TEST_F(HistoryStoreTest, AllFieldsAreStored) {
  PlayRecord play{"https://site/item/1", "https://img/1.jpg",
                  text::FromUtf8("剧名 第3集"), "", 3};
  ASSERT_TRUE(AddPlayHistory(context_, state_, play));
  ASSERT_TRUE(OpenStore(context_, kHistoryStoreName));
  EXPECT_EQ(db_.DbReadField(history_field::PosterUrl()).AsText(),
            play.poster_url);
  EXPECT_EQ(db_.DbReadField(history_field::Title()).AsText(), play.title);
  EXPECT_EQ(db_.DbReadField(history_field::EpisodeLink()).AsText(), "");
}

// With no store at all, the first play creates use_history.EDB, which begins with the four bytes
// checked below, and writes the record.
TEST_F(HistoryStoreTest, MissingStoreIsCreatedWithPasswordAndRecords) {
  ASSERT_TRUE(Files().empty());
  ASSERT_TRUE(AddPlayHistory(context_, state_, Play("A", 1)));
  EXPECT_EQ(Files(), std::vector<std::string>{"use_history.EDB"});
  EXPECT_EQ(test::ReadFileBytes(dir_.File("use_history.EDB")).substr(0, 4),
            "WCDB");
  // Opening the file directly with these arguments fails, while Records, which opens it with the
  // context, reads the record.
  EXPECT_FALSE(db_.DbOpen(dir_.File("use_history.EDB"), "h", ""));
  EXPECT_EQ(Records(), (std::vector<Stored>{{"A", "A/ep1", 1, 2}}));
}

// The store renamed to other letter case must still be found: Create neither makes a second file
// nor fails, and the record stays readable.
TEST_F(HistoryStoreTest, CreateLeavesAnExistingStoreAlone) {
  ASSERT_TRUE(AddPlayHistory(context_, state_, Play("A", 1)));
  std::filesystem::rename(dir_.File("use_history.EDB"),
                          dir_.File("USE_HISTORY.edb"));
  EXPECT_TRUE(CreateHistoryStore(context_));
  EXPECT_EQ(Files(), std::vector<std::string>{"USE_HISTORY.edb"});
  EXPECT_EQ(Records().size(), 1u);
}

// The skipped play returns false, changes no record and clears the flag. The next play of A is
// recorded and moved last.
TEST_F(HistoryStoreTest, SkipOnceRecordsNothingThenClears) {
  ASSERT_TRUE(AddPlayHistory(context_, state_, Play("A", 1)));
  ASSERT_TRUE(AddPlayHistory(context_, state_, Play("B", 1)));
  state_.skip_history_once = true;
  EXPECT_FALSE(AddPlayHistory(context_, state_, Play("A", 4)));
  EXPECT_FALSE(state_.skip_history_once);
  EXPECT_EQ(Records(),
            (std::vector<Stored>{{"A", "A/ep1", 1, 2}, {"B", "B/ep1", 1, 3}}));
  EXPECT_TRUE(AddPlayHistory(context_, state_, Play("A", 5)));
  EXPECT_EQ(Records().back(), (Stored{"A", "A/ep5", 5, 3}));
}

// The store is still created, but the skipped record is not written into it.
TEST_F(HistoryStoreTest, SkipOnceAlsoAppliesToTheFirstPlayIntoNoStore) {
  state_.skip_history_once = true;
  EXPECT_FALSE(AddPlayHistory(context_, state_, Play("A", 1)));
  EXPECT_FALSE(state_.skip_history_once);
  EXPECT_TRUE(Records().empty());  // the store was created, empty
}

// AddPlayHistory must work even when the store was left open on record 3, and must close it
// afterwards, as a record count of 0 shows.
TEST_F(HistoryStoreTest, StoreLeftOpenOnALaterRecordStillMovesTheTitle) {
  for (const char* link : {"A", "B", "C"})
    ASSERT_TRUE(AddPlayHistory(context_, state_, Play(link, 1)));
  // The history page left the store open on its last record.
  ASSERT_TRUE(OpenStore(context_, kHistoryStoreName));
  db_.DbGoTo(3);
  ASSERT_TRUE(AddPlayHistory(context_, state_, Play("A", 2)));
  EXPECT_EQ(db_.DbRecordCount(), 0);  // closed again
  std::vector<std::string> links;
  for (const Stored& s : Records()) links.push_back(s.item_link);
  EXPECT_EQ(links, (std::vector<std::string>{"B", "C", "A"}));
}

// With the wrong password the file is left byte for byte unchanged. With a missing folder, both
// adding and creating fail.
TEST_F(HistoryStoreTest, UnusableStoreRecordsNothing) {
  ASSERT_TRUE(AddPlayHistory(context_, state_, Play("A", 1)));
  const std::string before = test::ReadFileBytes(dir_.File("use_history.EDB"));
  StoreContext foreign = context_;
  foreign.password = "another";
  EXPECT_FALSE(AddPlayHistory(foreign, state_, Play("B", 1)));
  EXPECT_EQ(test::ReadFileBytes(dir_.File("use_history.EDB")), before);

  StoreContext nowhere = context_;
  nowhere.data_folder = dir_.File("missing-folder");
  EXPECT_FALSE(AddPlayHistory(nowhere, state_, Play("B", 1)));
  EXPECT_FALSE(CreateHistoryStore(nowhere));
}

}  // namespace
}  // namespace lumo::catalogue
