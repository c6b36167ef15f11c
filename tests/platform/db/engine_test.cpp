/*
 * Tests of the store engine: creating and opening stores, moving between records, finding,
 * packing, converting field values, passwords and their key derivations, changes that reach the
 * file only at their commit, damaged or oversized files, leftover temporary files and read-only
 * folders. Each test builds its store through the engine's own calls in the fixture, then checks
 * it both through the engine and, where the layout matters, through the raw bytes of the file. The
 * byte checks rely on fixed header offsets: the record count at 16, the next record id at 20, the
 * salt and cost from 28 and the generation at 48. Case tables run one body over many inputs, each
 * under SCOPED_TRACE so that a failure names its case.
 */
#include "platform/db/engine.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>

#include "platform/db/store_cipher.h"
#include "platform/db/store_file.h"
#include "tests/support/read_only_folder.h"
#include "tests/support/temp_folder.h"

namespace lumo::db {
namespace {

using test::ReadFileBytes;
using test::TempFolder;
using test::WriteFileBytes;

// One integer field with no width and one text field 255 wide; the byte offsets in the tests below
// assume this layout.
const std::vector<FieldDefinition> kFields = {{"n", FieldType::kInteger, 0},
                                        {"t", FieldType::kText, 255}};

// A store "s.EDB" in a fresh folder with `values` as records (n = value,
// t = "v" + value), open and current under the alias "s".
class EngineTest : public ::testing::Test {
 protected:
  // The password is set only after the records are written, so DbSetPassword has to encipher
  // records that already exist. The store is left open and current under "s", with the last
  // appended record current.
  void MakeStore(const std::vector<int>& values,
                 const std::string& password = "") {
    ASSERT_TRUE(db_.DbCreate(Base(), kFields));
    ASSERT_TRUE(db_.DbOpen(File(), "s", ""));
    for (int v : values) {
      ASSERT_TRUE(db_.DbAppendBlank());
      ASSERT_TRUE(db_.DbWriteField("n", v));
      ASSERT_TRUE(db_.DbWriteField("t", "v" + std::to_string(v)));
    }
    if (!password.empty()) {
      ASSERT_TRUE(db_.DbSetPassword(password));
    }
  }
  // Visits records 1 to the count through DbGoTo, so it moves the current record and leaves the
  // last one current; tests that read a field right after calling it read the last record.
  std::vector<int> Values() {
    std::vector<int> values;
    for (int i = 1; i <= db_.DbRecordCount(); ++i) {
      db_.DbGoTo(i);
      values.push_back(db_.DbReadField("n").AsNumber());
    }
    return values;
  }
  std::string Base() const { return dir_.File("s"); }
  std::string File() const { return dir_.File("s.EDB"); }

  TempFolder dir_;
  Engine db_;
};

TEST_F(EngineTest, OpenMakesFirstRecordCurrentAndGoToClamps) {
  MakeStore({10, 20, 30});
  db_.DbClose("s");
  ASSERT_TRUE(db_.DbOpen(File(), "s", ""));
  EXPECT_EQ(db_.DbRecordCount(), 3);
  EXPECT_EQ(db_.DbReadField("n").AsNumber(), 10);
  struct Case {
    int go_to, value;
  } cases[] = {{2, 20}, {3, 30}, {0, 10}, {-5, 10}, {99, 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.go_to);
    EXPECT_TRUE(db_.DbGoTo(c.go_to));
    EXPECT_EQ(db_.DbReadField("n").AsNumber(), c.value);
  }
  // Field numbers start at 1; a number past the last field, like an unknown field name, gives an
  // empty answer rather than a failure.
  EXPECT_EQ(db_.DbFieldName(1), "n");
  EXPECT_EQ(db_.DbFieldName(2), "t");
  EXPECT_EQ(db_.DbFieldName(3), "");
  EXPECT_EQ(db_.DbReadField("missing").AsText(), "");
}

TEST_F(EngineTest, PackRemovesMarkedRecordsAndRenumbers) {
  MakeStore({1, 2, 3, 4, 5});
  db_.DbGoTo(2);
  ASSERT_TRUE(db_.DbDelete());
  db_.DbGoTo(4);
  ASSERT_TRUE(db_.DbDelete());
  // The count still includes the two records that are only marked.
  EXPECT_EQ(db_.DbRecordCount(), 5);  // marked, not yet removed
  ASSERT_TRUE(db_.DbPack());
  EXPECT_EQ(Values(), (std::vector<int>{1, 3, 5}));
  db_.DbGoTo(2);
  EXPECT_EQ(db_.DbReadField("t").AsText(), "v3");
  // Record ids go on from where they were; the pack does not reuse them.
  ASSERT_TRUE(db_.DbAppendBlank());
  db_.DbClose("s");
  const std::string file = ReadFileBytes(File());
  EXPECT_EQ(file[16], 4);  // record count
  // Ids 1 to 5 were used, the pack kept 1, 3 and 5, and the append took 6, so the next id is 7 and
  // not 5.
  EXPECT_EQ(file[20], 7);  // next id
  ASSERT_TRUE(db_.DbOpen(File(), "s", ""));
  // The appended blank record reads its integer as 0.
  EXPECT_EQ(Values(), (std::vector<int>{1, 3, 5, 0}));
}

TEST_F(EngineTest, RemoveAllEmptiesTheStore) {
  MakeStore({1, 2});
  ASSERT_TRUE(db_.DbRemoveAll());
  // With no records there is no current record, so moving to the first and writing a field both
  // fail.
  EXPECT_EQ(db_.DbRecordCount(), 0);
  EXPECT_FALSE(db_.DbGoFirst());
  EXPECT_FALSE(db_.DbWriteField("n", 1));
  db_.DbClose("s");
  ASSERT_TRUE(db_.DbOpen(File(), "s", ""));
  EXPECT_EQ(db_.DbRecordCount(), 0);
}

TEST_F(EngineTest, FindStartsAtCurrentRecordAndKeepsItWhenNothingMatches) {
  MakeStore({7, 8, 7, 9});
  // Reads whichever record is current, so DbFind has to move the current record as it tests each
  // one.
  auto is_seven = [&] { return db_.DbReadField("n").AsNumber() == 7; };
  db_.DbGoFirst();
  ASSERT_TRUE(db_.DbFind(is_seven));
  EXPECT_EQ(db_.DbReadField("t").AsText(), "v7");
  db_.DbGoTo(2);
  // The search starts at record 2 itself, which holds 8, and stops at record 3.
  ASSERT_TRUE(db_.DbFind(is_seven));  // the second 7, record 3
  db_.DbGoTo(4);
  EXPECT_FALSE(db_.DbFind(is_seven));
  EXPECT_EQ(db_.DbReadField("n").AsNumber(), 9);  // still record 4
}

TEST_F(EngineTest, TextsAreCutToWidthAndPadded) {
  MakeStore({});
  ASSERT_TRUE(db_.DbAppendBlank());
  const std::string long_text(300, 'x');
  ASSERT_TRUE(db_.DbWriteField("t", long_text));
  // 300 characters are cut to the field's width of 255.
  EXPECT_EQ(db_.DbReadField("t").AsText(), long_text.substr(0, 255));
  ASSERT_TRUE(db_.DbWriteField("t", "ab"));
  EXPECT_EQ(db_.DbReadField("t").AsText(), "ab");
  db_.DbClose("s");
  const std::string file = ReadFileBytes(File());
  const size_t record = 112 + 4 + 2 * 72;
  // The expected offset of the only record; its text field lies 8 bytes in, and the 2 written
  // characters are followed by 253 zero bytes to fill the 255-byte width.
  EXPECT_EQ(file.substr(record + 8, 255), "ab" + std::string(253, '\0'));
}

TEST_F(EngineTest, ValuesConvertBetweenNumberAndText) {
  MakeStore({});
  ASSERT_TRUE(db_.DbAppendBlank());
  struct Case {
    FieldValue value;
    int32_t as_number;
    std::string as_text;
  } cases[] = {{FieldValue(42), 42, "42"},
               {FieldValue("17abc"), 17, "17"},
               {FieldValue("-3"), -3, "-3"},
               {FieldValue("x"), 0, "0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.AsText());
    ASSERT_TRUE(db_.DbWriteField("n", c.value));
    EXPECT_EQ(db_.DbReadField("n").AsNumber(), c.as_number);
    ASSERT_TRUE(db_.DbWriteField("t", c.value));
    // Writing to the text field keeps the value's own text form, so 42 reads back as "42".
    EXPECT_EQ(db_.DbReadField("t").AsText(), c.value.AsText());
  }
}

TEST_F(EngineTest, PasswordStoreOpensOnlyWithItsPassword) {
  // The store is made with a password that holds punctuation and mixed case.
  MakeStore({1, 2, 3}, "$^+^+908xyQ");
  // The current record is the last one appended, record 3; Values leaves record 3 current again
  // before the read further down.
  ASSERT_TRUE(db_.DbWriteField("t", "secret-marker"));
  db_.DbClose("s");
  const std::string file = ReadFileBytes(File());
  EXPECT_EQ(file.substr(0, 4), "WCDB");
  // The marker text must not appear anywhere in the file.
  EXPECT_EQ(file.find("secret-marker"), std::string::npos);
  EXPECT_NE(file.substr(4, 4), std::string("\0\0\1\0", 4));  // enciphered

  // The last wrong password differs from the right one in the case of a single letter.
  for (const std::string wrong : {"", "wrong", "$^+^+908xyq"}) {
    SCOPED_TRACE(wrong);
    EXPECT_FALSE(db_.DbOpen(File(), "s", wrong));
  }
  ASSERT_TRUE(db_.DbOpen(File(), "s", "$^+^+908xyQ"));
  EXPECT_EQ(Values(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(db_.DbReadField("t").AsText(), "secret-marker");

  // Packing writes a fresh key stream; the store still opens.
  db_.DbGoTo(1);
  ASSERT_TRUE(db_.DbDelete());
  ASSERT_TRUE(db_.DbPack());
  db_.DbClose("s");
  const std::string packed = ReadFileBytes(File());
  EXPECT_EQ(packed.substr(28, 20), file.substr(28, 20));  // salt, cost
  EXPECT_NE(packed.substr(48, 4), file.substr(48, 4));    // generation
  ASSERT_TRUE(db_.DbOpen(File(), "s", "$^+^+908xyQ"));
  // Record 1 was deleted and packed away.
  EXPECT_EQ(Values(), (std::vector<int>{2, 3}));

  // An empty password takes the password off again.
  ASSERT_TRUE(db_.DbSetPassword(""));
  db_.DbClose("s");
  // Without a password the file starts with its plain magic again.
  EXPECT_EQ(ReadFileBytes(File()).substr(0, 4), "WEDB");
  ASSERT_TRUE(db_.DbOpen(File(), "s", ""));
  EXPECT_EQ(Values(), (std::vector<int>{2, 3}));
}

TEST_F(EngineTest, PasswordBlockWithAnotherRoundCountIsRefusedWithoutDeriving) {
  MakeStore({1}, "pw");
  db_.DbClose("s");
  const std::string good = ReadFileBytes(File());
  // Each of these values differs from the count the file was written with, from small to the
  // largest a 4-byte field holds.
  for (uint32_t rounds : {10000000u, 99999u, 100001u, 1u, 0u, 0xffffffffu}) {
    SCOPED_TRACE(rounds);
    std::string crafted = good;
    for (int i = 0; i < 4; ++i)
      crafted[28 + 16 + i] = static_cast<char>(rounds >> (8 * i));
    WriteFileBytes(File(), crafted);
    const uint64_t before = StoreCipher::DerivationCount();
    EXPECT_FALSE(db_.DbOpen(File(), "s", "pw"));
    // The derivation counter does not move: the open is refused before any key is derived.
    EXPECT_EQ(StoreCipher::DerivationCount(), before);
  }
  WriteFileBytes(File(), good);
  EXPECT_TRUE(db_.DbOpen(File(), "s", "pw"));
}

TEST_F(EngineTest, KeyOfAPasswordIsDerivedOnceAndWrongPasswordsStillFail) {
  MakeStore({1, 2}, "pw");
  db_.DbClose("s");
  const uint64_t before = StoreCipher::DerivationCount();
  for (int open = 0; open < 2; ++open) {
    ASSERT_TRUE(db_.DbOpen(File(), "s", "pw"));
    EXPECT_EQ(Values(), (std::vector<int>{1, 2}));
    db_.DbClose("s");
  }
  // Two opens with the right password derive no key, so the key from DbSetPassword is already
  // held.
  EXPECT_EQ(StoreCipher::DerivationCount(), before);

  // A wrong password costs a derivation every time: only keys the file
  // confirmed are kept.
  for (int attempt = 1; attempt <= 2; ++attempt) {
    EXPECT_FALSE(db_.DbOpen(File(), "s", "pW"));
    EXPECT_EQ(StoreCipher::DerivationCount(), before + attempt);
  }
  ASSERT_TRUE(db_.DbOpen(File(), "s", "pw"));
  // The right password still costs nothing after the failures, so the wrong keys did not push out
  // the kept one.
  EXPECT_EQ(StoreCipher::DerivationCount(), before + 2);
}

TEST_F(EngineTest, SameFileCannotBeOpenedTwiceInAnyLetterCase) {
  MakeStore({1});
  EXPECT_FALSE(db_.DbOpen(File(), "other", ""));
  // The same file named with other letter cases, or with "./" in its path, is refused too.
  EXPECT_FALSE(db_.DbOpen(dir_.File("S.edb"), "other", ""));
  EXPECT_FALSE(db_.DbOpen(dir_.File("./s.EDB"), "other", ""));
  // The failed open left no store current: nothing can be written.
  EXPECT_EQ(db_.DbRecordCount(), 0);
  EXPECT_FALSE(db_.DbAppendBlank());
  ASSERT_TRUE(db_.DbSetCurrent("s"));
  EXPECT_EQ(db_.DbRecordCount(), 1);
  db_.DbClose("s");
  // Once the first alias is closed, the file opens under another name and letter case.
  EXPECT_TRUE(db_.DbOpen(dir_.File("S.edb"), "other", ""));
}

TEST_F(EngineTest, FailedOpenOrUnknownAliasNeverLeavesAnotherStoreCurrent) {
  MakeStore({1});
  struct Case {
    const char* what;
    std::function<bool()> step;
  } cases[] = {
      {"missing file",
       [&] { return db_.DbOpen(dir_.File("none.EDB"), "x", ""); }},
      {"alias in use",
       [&] { return db_.DbOpen(dir_.File("none.EDB"), "s", ""); }},
      {"unknown alias", [&] { return db_.DbSetCurrent("x"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(db_.DbSetCurrent("s"));
    // Each failing step also drops the store that was current, which is why the writes that follow
    // fail.
    EXPECT_FALSE(c.step());
    EXPECT_FALSE(db_.DbAppendBlank());
    EXPECT_FALSE(db_.DbWriteField("n", 5));
  }
  ASSERT_TRUE(db_.DbSetCurrent("s"));
  // None of the refused writes reached the store.
  EXPECT_EQ(Values(), (std::vector<int>{1}));
}

TEST_F(EngineTest, CreateNeverReplacesAnExistingStore) {
  MakeStore({1});
  db_.DbCloseAll();
  EXPECT_FALSE(db_.DbCreate(Base(), kFields));
  // A base name differing only in letter case counts as the same store.
  EXPECT_FALSE(db_.DbCreate(dir_.File("S"), kFields));
  ASSERT_TRUE(db_.DbOpen(File(), "s", ""));
  EXPECT_EQ(db_.DbRecordCount(), 1);
}

TEST_F(EngineTest, CreateRefusesUnacceptableFields) {
  struct Case {
    const char* what;
    std::vector<FieldDefinition> fields;
  } cases[] = {
      {"no field", {}},
      {"long name", {{std::string(17, 'a'), FieldType::kInteger, 0}}},
      {"empty name", {{"", FieldType::kInteger, 0}}},
      {"repeated name",
       {{"a", FieldType::kInteger, 0}, {"a", FieldType::kInteger, 0}}},
      {"width 0", {{"a", FieldType::kText, 0}}},
      {"width 1025", {{"a", FieldType::kText, 1025}}},
      {"unknown type", {{"a", static_cast<FieldType>(7), 4}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(db_.DbCreate(Base(), c.fields));
    EXPECT_FALSE(std::filesystem::exists(File()));
  }
  // A folder that does not exist fails too; the call after it shows 16 characters and a width of
  // 1024 as the largest values accepted.
  EXPECT_FALSE(db_.DbCreate(dir_.File("no/such/folder/s"), kFields));
  EXPECT_TRUE(
      db_.DbCreate(Base(), {{std::string(16, 'a'), FieldType::kText, 1024}}));
}

// `file` with its header's record count replaced.
std::string WithCount(std::string file, uint32_t count) {
  // Writes the count low byte first into the 4 header bytes from offset 16.
  for (int i = 0; i < 4; ++i) file[16 + i] = static_cast<char>(count >> (8 * i));
  return file;
}

TEST_F(EngineTest, DamagedFilesDoNotOpen) {
  MakeStore({1, 2});
  db_.DbCloseAll();
  const std::string good = ReadFileBytes(File());
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"other magic", "XXXX" + good.substr(4)},
      {"cut inside the records", good.substr(0, good.size() - 10)},
      {"cut inside the header", good.substr(0, 50)},
      {"wrong record length", good.substr(0, 24) + "\x05" + good.substr(25)},
      {"one record more than the file holds", WithCount(good, 3)},
      {"largest record count", WithCount(good, 0x7fffffff)},
      {"negative record count", WithCount(good, 0x80000000)},
      {"record count of all ones", WithCount(good, 0xffffffff)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFileBytes(File(), c.bytes);
    EXPECT_FALSE(db_.DbOpen(File(), "s", ""));
  }
  // Bytes after the last counted record (an append cut short) are ignored.
  WriteFileBytes(File(), good + std::string(100, '\x7f'));
  ASSERT_TRUE(db_.DbOpen(File(), "s", ""));
  EXPECT_EQ(Values(), (std::vector<int>{1, 2}));
  ASSERT_TRUE(db_.DbAppendBlank());
  ASSERT_TRUE(db_.DbWriteField("n", 3));
  db_.DbClose("s");
  ASSERT_TRUE(db_.DbOpen(File(), "s", ""));
  EXPECT_EQ(Values(), (std::vector<int>{1, 2, 3}));
}

// A store file larger than any a person fills is one that cannot be
// opened; up to that size (here a sparse tail after the last record, as a
// cut-short append leaves) it opens as usual.
TEST_F(EngineTest, AStoreFileOverTheLargestSizeDoesNotOpen) {
  MakeStore({1, 2});
  db_.DbCloseAll();
  const struct Case {
    const char* what;
    std::uintmax_t size;
    bool opens;
  } cases[] = {
      {"of the largest size", kLargestStoreFile, true},
      {"one byte over it", kLargestStoreFile + 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case grows the file with zero bytes up to its size; only the tail after the records
    // changes.
    std::filesystem::resize_file(File(), c.size);
    ASSERT_EQ(db_.DbOpen(File(), "s", ""), c.opens);
    if (c.opens) {
      EXPECT_EQ(Values(), (std::vector<int>{1, 2}));
    }
    db_.DbClose("s");
  }
}

// Appends stop short of the largest size a store opens at, so that no
// change makes a store that its next open would refuse, losing all it
// holds; what was appended until then is kept.
TEST_F(EngineTest, AStoreNeverGrowsPastTheSizeItOpensAt) {
  // Wide records, so that fewer of them reach the size.
  std::vector<FieldDefinition> fields;
  for (int i = 0; i < 4; ++i) fields.push_back({"t" + std::to_string(i), FieldType::kText, 1024});
  ASSERT_TRUE(db_.DbCreate(Base(), fields));
  ASSERT_TRUE(db_.DbOpen(File(), "s", ""));
  ASSERT_TRUE(db_.DbBeginChange());
  // Each record is at least 4 × 1024 bytes, so this many records would pass the limit; were the
  // limit 40960 bytes, beyond would be 11, and 11 records of 4096 bytes already exceed it.
  const int beyond = static_cast<int>(kLargestStoreFile / (4 * 1024)) + 1;
  int appended = 0;
  while (appended < beyond && db_.DbAppendBlank()) ++appended;
  // The loop must end on a refused append before reaching beyond.
  EXPECT_LT(appended, beyond) << "never refused";
  ASSERT_TRUE(db_.DbCommitChange());
  db_.DbCloseAll();
  EXPECT_LE(std::filesystem::file_size(File()), kLargestStoreFile);
  ASSERT_TRUE(db_.DbOpen(File(), "s", ""));
  // Every append accepted before the refusal survives the commit and the reopen.
  EXPECT_EQ(db_.DbRecordCount(), appended);
}

TEST_F(EngineTest, CloseIgnoresUnknownAliasAndCloseAllClosesEverything) {
  MakeStore({1});
  // An unknown alias is ignored and the store stays current.
  db_.DbClose("nothing");
  EXPECT_EQ(db_.DbRecordCount(), 1);
  db_.DbCloseAll();
  // No store is current after closing all of them, so the count reads 0.
  EXPECT_EQ(db_.DbRecordCount(), 0);
  EXPECT_FALSE(db_.DbSetCurrent("s"));
  EXPECT_TRUE(db_.DbOpen(File(), "s", ""));
}

TEST_F(EngineTest, AChangeReachesTheFileWholeAtItsCommitOrNotAtAll) {
  MakeStore({1, 2, 3}, "pw");
  const std::string before = ReadFileBytes(File());
  // Every kind of write, the pack's rewrite among them.
  auto change = [&] {
    ASSERT_TRUE(db_.DbBeginChange());
    db_.DbGoTo(1);
    ASSERT_TRUE(db_.DbDelete());
    ASSERT_TRUE(db_.DbPack());
    ASSERT_TRUE(db_.DbAppendBlank());
    ASSERT_TRUE(db_.DbWriteField("n", 4));
    ASSERT_TRUE(db_.DbWriteField("t", "v4"));
    EXPECT_EQ(Values(), (std::vector<int>{2, 3, 4}));  // seen at once
    // All edits show in the engine at once while the file keeps its earlier bytes until the
    // commit.
    EXPECT_EQ(ReadFileBytes(File()), before);         // but not yet written
  };
  struct Case {
    const char* what;
    std::function<void()> end;
    std::vector<int> afterwards;
  } cases[] = {
      {"dropped", [&] { db_.DbDropChange(); }, {1, 2, 3}},
      {"closed before its commit", [&] { db_.DbClose("s"); }, {1, 2, 3}},
      {"committed", [&] { EXPECT_TRUE(db_.DbCommitChange()); }, {2, 3, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    change();
    c.end();
    // After the close case no store is current, so the check through the engine is skipped and
    // only the reopen below counts.
    if (db_.DbSetCurrent("s")) {
      EXPECT_EQ(Values(), c.afterwards);
      db_.DbClose("s");
    }
    // Reopening with the password shows what reached the file; the next case starts its change
    // from this state.
    ASSERT_TRUE(db_.DbOpen(File(), "s", "pw"));
    EXPECT_EQ(Values(), c.afterwards);
  }
  // A change that wrote nothing leaves the file as it is.
  const std::string committed = ReadFileBytes(File());
  ASSERT_TRUE(db_.DbBeginChange());
  EXPECT_TRUE(db_.DbCommitChange());
  // An empty commit leaves the file byte for byte as it was.
  EXPECT_EQ(ReadFileBytes(File()), committed);
}

TEST_F(EngineTest, OpeningRemovesWhatInterruptedWritesOfEndedProcessesLeft) {
  MakeStore({1, 2});
  db_.DbClose("s");
  const pid_t ended = ::fork();
  // The child ends at once, so its pid names a process that has ended.
  if (ended == 0) ::_exit(0);
  ASSERT_GT(ended, 0);
  ::waitpid(ended, nullptr, 0);
  struct Case {
    std::string file;
    bool stays;
  } cases[] = {
      {File() + ".tmp-" + std::to_string(ended), false},
      {File() + ".tmp-" + std::to_string(::getpid()), true},  // a writer still running
      {dir_.File("other.EDB.tmp-") + std::to_string(ended), true},
      {File() + ".tmp-x1", true},
  };
  // Each file holds bytes that are not a store, so the open must not take any of them for the
  // store.
  for (const auto& c : cases) WriteFileBytes(c.file, "torn");
  ASSERT_TRUE(db_.DbOpen(File(), "s", ""));
  EXPECT_EQ(Values(), (std::vector<int>{1, 2}));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(std::filesystem::exists(c.file), c.stays);
  }
}

TEST_F(EngineTest, AStoreOnAReadOnlyFileSystemShowsItsRecordsAndRefusesWrites) {
  MakeStore({1, 2}, "pw");
  db_.DbClose("s");
  const std::string before = ReadFileBytes(File());
  // Runs the body with the folder mounted read-only and returns nothing when that mount cannot be
  // made, which skips the test.
  const std::optional<std::string> seen = test::RunWithReadOnlyFolder(dir_.path(), [&] {
    Engine db;
    if (!db.DbOpen(File(), "s", "pw")) return std::string("does not open");
    std::string seen = "records";
    for (int n = 1; n <= db.DbRecordCount(); ++n) {
      db.DbGoTo(n);
      seen += " " + db.DbReadField("t").AsText();
    }
    const std::pair<const char*, std::function<bool()>> writes[] = {
        {"append", [&] { return db.DbAppendBlank(); }},
        {"field", [&] { return db.DbWriteField("t", "x"); }},
        {"delete", [&] { return db.DbDelete(); }},
        {"pack", [&] { return db.DbPack(); }},
        {"remove all", [&] { return db.DbRemoveAll(); }},
        {"password", [&] { return db.DbSetPassword("new"); }},
        {"change", [&] { return db.DbBeginChange() && db.DbAppendBlank() && db.DbCommitChange(); }},
    };
    // Each write that reports success is added to the text, so the expected answer below lists
    // only the records.
    for (const auto& [what, write] : writes) {
      if (write()) seen += std::string("; ") + what + " went through";
    }
    return seen;
  });
  if (!seen) GTEST_SKIP() << "no mount namespace for a read-only folder";
  EXPECT_EQ(*seen, "records v1 v2");
  // None of the refused writes changed the file.
  EXPECT_EQ(ReadFileBytes(File()), before);
}

}  // namespace
}  // namespace lumo::db
