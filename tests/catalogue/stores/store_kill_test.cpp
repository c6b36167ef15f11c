// The program killed at any moment while it records plays, deletes or
// clears history entries, or adds and deletes parse interfaces, leaves
// stores that open and hold, for every title and address, its state before
// the step or after it, complete: never a lost title, a blank record or a
// half-written one.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <random>
#include <sstream>

#include "catalogue/stores/built_in_interfaces.h"
#include "catalogue/stores/history_store.h"
#include "catalogue/stores/interface_store.h"
#include "catalogue/stores/store_access.h"
#include "catalogue/stores/store_settings.h"
#include "platform/text/qtext.h"
#include "tests/helpers/store_churn_plays.h"
#include "tests/support/kill_rounds.h"
#include "tests/support/reporting_child.h"
#include "tests/support/temp_folder.h"

namespace lumo::catalogue {
namespace {

using Clock = test::ReportingChild::Clock;

// One store, what store_churn said it finished in it, and a check of the
// store against that after a kill.
class ChurnedStore {
 public:
  explicit ChurnedStore(const char* mode)
      : context_{&db_, folder_.path(), text::Text(kDefaultStorePassword)}, mode_(mode) {}
  virtual ~ChurnedStore() = default;

  const char* mode() const { return mode_; }
  const std::string& folder() const { return folder_.path(); }
  int next_step() const { return next_step_; }

  // A line of store_churn: a step begins ("?...") or is done.
  void Tell(const std::string& line) {
    if (line[0] == '?') {
      ++next_step_;
      pending_ = line;
    } else {
      Done(line);
      pending_.reset();
    }
  }
  // Checks the store after a kill: it must hold what the finished steps
  // made, with the step under way at the kill either not begun or done.
  // The model then follows the store.
  virtual void Check() = 0;

 protected:
  // The model after the step that `done_line` reports.
  virtual void Done(const std::string& done_line) = 0;
  // The line the step under way would have printed when done.
  std::optional<std::string> PendingDone() const {
    if (!pending_) return std::nullopt;
    std::string done = *pending_;
    done[0] = done[1] == 'P' || done[1] == 'A' ? '+' : '-';
    return done;
  }

  test::TempFolder folder_;
  db::Engine db_;
  StoreContext context_;

 private:
  const char* mode_;
  int next_step_ = 1;
  std::optional<std::string> pending_;
};

// A store whose model is a `Contents` value that `Read` gets from the
// store and `Apply` changes as a finished step says.
template <typename Contents>
class ModelledStore : public ChurnedStore {
 public:
  using ChurnedStore::ChurnedStore;

  void Check() override {
    Contents stored;
    ASSERT_NO_FATAL_FAILURE(Read(stored));
    Contents done = model_;
    if (std::optional<std::string> pending = PendingDone()) Apply(done, *pending);
    ASSERT_TRUE(stored == model_ || stored == done)
        << stored.size() << " records, " << model_.size() << " recorded";
    model_ = stored;
  }

 protected:
  virtual void Read(Contents& stored) = 0;
  virtual void Apply(Contents& contents, const std::string& done_line) const = 0;
  void Done(const std::string& line) override { Apply(model_, line); }

 private:
  Contents model_;
};

bool SamePlay(const PlayRecord& a, const PlayRecord& b) {
  return a.item_link == b.item_link && a.poster_url == b.poster_url && a.title == b.title &&
         a.episode_link == b.episode_link && a.episode_index == b.episode_index;
}

// Title and episode of each record, the oldest play first.
using Plays = std::vector<std::pair<int, int>>;

class ChurnedHistory : public ModelledStore<Plays> {
 public:
  ChurnedHistory() : ModelledStore("history") { EXPECT_TRUE(CreateHistoryStore(context_)); }

 protected:
  void Read(Plays& stored) override {
    const std::optional<std::vector<PlayRecord>> plays = ReadPlayHistory(context_);
    ASSERT_TRUE(plays) << "the history store no longer opens";
    for (const PlayRecord& play : *plays) {
      const int title = TitleOf(play.item_link);
      ASSERT_GE(title, 0) << "a blank or torn record: link '" << play.item_link << "'";
      ASSERT_TRUE(SamePlay(play, test::ChurnPlay(title, play.episode_index)))
          << "a half-written record of title " << title;
      stored.emplace_back(title, play.episode_index);
    }
  }

  void Apply(Plays& plays, const std::string& line) const override {
    std::istringstream in(line.substr(1));
    char kind = 0;
    int title = -1, episode = 0;
    in >> kind >> title >> episode;
    if (kind == 'C') {
      plays.clear();
      return;
    }
    std::erase_if(plays, [&](const auto& play) { return play.first == title; });
    if (kind == 'P') plays.emplace_back(title, episode);  // the most recent play last
  }

 private:
  static int TitleOf(const std::string& link) {
    for (int title = 0; title < test::kChurnTitles; ++title)
      if (link == test::ChurnTitleLink(title)) return title;
    return -1;
  }
};

// The addresses after the four built-ins, in record order.
using Addresses = std::vector<std::string>;

class ChurnedInterfaces : public ModelledStore<Addresses> {
 public:
  ChurnedInterfaces() : ModelledStore("interfaces") {
    EXPECT_TRUE(CreateInterfaceStore(context_));
  }

 protected:
  void Read(Addresses& stored) override {
    ASSERT_TRUE(OpenStore(context_, kInterfaceStoreName)) << "the interface store no longer opens";
    for (int n = 1; n <= db_.DbRecordCount(); ++n) {
      db_.DbGoTo(n);
      const std::string address = db_.DbReadField(interface_field::Address()).AsText();
      if (n <= 4) {
        ASSERT_EQ(address, BuiltInInterfaces()[static_cast<size_t>(n - 1)].address);
        continue;
      }
      ASSERT_NE(db_.DbReadField(interface_field::Number()).AsNumber(), 0)
          << "a blank or torn record at " << n;
      stored.push_back(address);
    }
    CloseStore(context_, kInterfaceStoreName);
  }

  void Apply(Addresses& added, const std::string& line) const override {
    if (line.rfind("+A ", 0) == 0)
      added.push_back(test::ChurnInterfaceAddress(std::stoi(line.substr(3))));
    else if (line == "-D" && !added.empty())
      added.erase(added.begin());
  }
};

TEST(StoreKill, KilledAtAnyMomentTheStoresKeepEveryTitleAndAddressWhole) {
  ChurnedHistory history;
  ChurnedInterfaces interfaces;
  ChurnedStore* stores[] = {&history, &interfaces};
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);

  // At least 20 kills, 10 of them inside a step; up to 80 while 20
  // seconds last.
  test::KillRounds rounds(80, std::chrono::seconds(20));
  int kills = 0, kills_inside_a_step = 0;
  // The longest step a kill may fall into, as measured: any step of a run
  // but its first, which is never killed and alone derives the store key
  // (a few hundredths of a second, but seconds under the sanitizers on a
  // loaded machine, which a kill would then mostly wait out after the
  // step it was meant for).
  auto step_time = std::chrono::microseconds(1000);
  for (; rounds.Another(kills, kills >= 20 && kills_inside_a_step >= 10); ++kills) {
    ChurnedStore& store = *stores[kills % 2];
    test::ReportingChild churn(LUMO_STORE_CHURN_PATH,
                               {store.folder(), store.mode(), std::to_string(store.next_step())});
    ASSERT_TRUE(churn.started());
    const auto deadline = rounds.deadline();
    // Let it take a few steps, then kill it a random while into one.
    const int steps_to_pass = std::uniform_int_distribution<>(1, 4)(random);
    int steps_started = 0;
    std::string line;
    Clock::time_point step_started;
    for (;;) {
      ASSERT_TRUE(churn.NextLine(line, deadline)) << "store_churn stopped, status " << churn.Kill();
      store.Tell(line);
      if (line[0] == '?') {
        step_started = Clock::now();
        if (++steps_started > steps_to_pass) break;
      } else if (steps_started > 1) {
        step_time = std::max(step_time, std::chrono::duration_cast<std::chrono::microseconds>(
                                            Clock::now() - step_started));
      }
    }
    const auto kill_after = std::uniform_int_distribution<long>(0, step_time.count())(random);
    const int status = churn.KillAndRead(std::chrono::microseconds(kill_after),
                                         [&](const std::string& said) { store.Tell(said); });
    ASSERT_TRUE(WIFSIGNALED(status)) << "store_churn failed, status " << status;
    if (churn.last_line()[0] == '?') ++kills_inside_a_step;
    ASSERT_NO_FATAL_FAILURE(store.Check()) << store.mode() << ", kill " << kills;
  }
  EXPECT_FALSE(rounds.stopped_by_deadline()) << "stopped after " << kills << " kills";
  EXPECT_GE(kills, 20);
  EXPECT_GE(kills_inside_a_step, 10);
  RecordProperty("kills", kills);
  RecordProperty("kills_inside_a_step", kills_inside_a_step);
}

// Both stores of `folder` as a start finds them after a creation was
// killed: each missing, or whole (it takes only the store password, and
// the interface store holds the built-ins).
void ExpectNoneOrWholeStores(const std::string& folder) {
  db::Engine db;
  const StoreContext context{&db, text::FromPath(folder), text::Text(kDefaultStorePassword)};
  for (std::string_view name : {kHistoryStoreName, kInterfaceStoreName}) {
    SCOPED_TRACE(std::string(name));
    if (!StoreFileExists(context, name)) continue;
    const text::Text file = StoreFilePath(context, name);
    if (db.DbOpen(file, "other", "")) {
      db.DbClose("other");
      ADD_FAILURE() << "a store without its password";
    }
    ASSERT_TRUE(OpenStore(context, name)) << "a store that does not open";
    const int expected = name == kInterfaceStoreName ? 4 : 0;
    EXPECT_EQ(db.DbRecordCount(), expected);
    CloseStore(context, name);
  }
}

// The stores are made whole in the data folder, or not at all, so a start
// after a kill during their creation makes them again and finds nothing
// left of the killed one.
TEST(StoreKill, KilledWhileCreatingTheStoresLeavesNoneOrWholeOnes) {
  test::TempFolder root;
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // How long a creation takes here, so the kills fall all over one.
  const auto measure_start = Clock::now();
  {
    db::Engine db;
    const StoreContext context{&db, text::FromPath(root.path()),
                               text::Text(kDefaultStorePassword)};
    ASSERT_TRUE(CreateHistoryStore(context) && CreateInterfaceStore(context));
  }
  const auto step_time =
      std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - measure_start);
  int next_step = 1, kills_inside = 0;
  // At least 5 kills inside a creation; up to 30 kills while 15 seconds
  // last.
  test::KillRounds rounds(30, std::chrono::seconds(15));
  for (int kills = 0; rounds.Another(kills, kills_inside >= 5); ++kills) {
    test::ReportingChild churn(LUMO_STORE_CHURN_PATH,
                               {root.path(), "create", std::to_string(next_step)});
    ASSERT_TRUE(churn.started());
    const auto deadline = rounds.deadline();
    std::string line;
    ASSERT_TRUE(churn.NextLine(line, deadline)) << "store_churn stopped, status " << churn.Kill();
    const auto kill_after =
        std::uniform_int_distribution<long>(0, step_time.count() * 6 / 5)(random);
    const int status = churn.KillAndRead(std::chrono::microseconds(kill_after),
                                         [&](const std::string&) {});
    ASSERT_TRUE(WIFSIGNALED(status)) << "store_churn failed, status " << status;
    if (churn.last_line()[0] == '?') ++kills_inside;
    const std::string killed = churn.last_line().substr(3);
    const std::string folder = root.File(killed);
    ASSERT_NO_FATAL_FAILURE(ExpectNoneOrWholeStores(folder)) << "killed in step " << killed;
    // The next start: whatever is missing is made, and only the two store
    // files are left in the folder.
    db::Engine db;
    const StoreContext context{&db, text::FromPath(folder), text::Text(kDefaultStorePassword)};
    ASSERT_TRUE(CreateHistoryStore(context));
    if (!InterfaceStoreExists(context)) {
      ASSERT_TRUE(CreateInterfaceStore(context));
    }
    ASSERT_NO_FATAL_FAILURE(ExpectNoneOrWholeStores(folder));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"use_history.EDB", "use_url.EDB"}))
        << "killed in step " << killed;
    next_step = std::stoi(killed) + 1;
  }
  EXPECT_FALSE(rounds.stopped_by_deadline()) << kills_inside << " kills inside a creation";
  EXPECT_GE(kills_inside, 5);
}

}  // namespace
}  // namespace lumo::catalogue
