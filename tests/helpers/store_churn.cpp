// store_churn FOLDER history|interfaces|create|plays|addresses FIRST_STEP [LAST_STEP]
//
// Changes one of the program's stores in the data folder FOLDER through the
// program's own routines until it is killed, telling on stdout what it
// does, one line before and one after each step:
//   history:    "?P t e" / "+P t e"  title t played at episode e
//               "?D t"   / "-D t"    title t's entry deleted (history page)
//               "?C"     / "-C"      the history cleared
//   interfaces: "?A v"   / "+A v"    ChurnInterfaceAddress(v) added
//               "?D"     / "-D"      the first added address deleted
//   create:     "?N k"   / "+N k"    both stores created in FOLDER/k
//   plays:      "?P s s" / "+P s s"  every step s plays a title of its own
//   addresses:  "?A s"   / "+A s"    every step s adds an address
// Steps are numbered from FIRST_STEP on, so a new run goes on where the
// last one was killed; with LAST_STEP it ends after that step (exit code
// 0). Exit code 3: a step failed.
//
// A step waits for another writer's change as long as a loaded machine
// needs, not the program's kLockWait: a change the program would give up
// after 3 s (a store that cannot be opened) would end the run, and a test
// of two writers counts every step as committed. Under the sanitizers on a
// loaded machine one change, the first of a run, which derives the store
// key, has held the store for four seconds.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "catalogue/stores/history_store.h"
#include "catalogue/stores/interface_editor.h"
#include "catalogue/stores/interface_store.h"
#include "catalogue/stores/store_settings.h"
#include "platform/text/qtext.h"
#include "tests/helpers/store_churn_plays.h"
#include "tests/support/loaded_machine.h"

namespace {

using namespace lumo;

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

bool Play(const catalogue::StoreContext& context, int title, int step) {
  catalogue::PlaybackState state;
  const std::string played = std::to_string(title) + " " + std::to_string(step);
  Say("?P " + played);
  if (!catalogue::AddPlayHistory(context, state, test::ChurnPlay(title, step))) return false;
  Say("+P " + played);
  return true;
}

bool AddAddress(const catalogue::StoreContext& context, int step) {
  Say("?A " + std::to_string(step));
  if (catalogue::AddInterface(context, test::ChurnInterfaceAddress(step)).status !=
      catalogue::InterfaceEditStatus::kAdded)
    return false;
  Say("+A " + std::to_string(step));
  return true;
}

bool HistoryStep(const catalogue::StoreContext& context, int step) {
  const std::string title = std::to_string(step % test::kChurnTitles);
  if (step % 25 == 24) {
    Say("?C");
    if (!catalogue::ClearPlayHistory(context)) return false;
    Say("-C");
  } else if (step % 4 == 3) {
    Say("?D " + title);
    if (!catalogue::RemovePlayHistory(context, test::ChurnTitleLink(step % test::kChurnTitles)))
      return false;
    Say("-D " + title);
  } else {
    return Play(context, step % test::kChurnTitles, step);
  }
  return true;
}

bool InterfaceStep(const catalogue::StoreContext& context, int step) {
  using catalogue::InterfaceEditStatus;
  if (step % 3 == 2) {
    // Row 5 holds the first address added after the four built-ins.
    catalogue::InterfaceSelection selection;
    Say("?D");
    const InterfaceEditStatus status =
        catalogue::DeleteInterface(context, selection, {5, 1}).status;
    if (status != InterfaceEditStatus::kDeleted && status != InterfaceEditStatus::kNoSelection)
      return false;
    Say(status == InterfaceEditStatus::kDeleted ? "-D" : "-D none");
  } else {
    return AddAddress(context, step);
  }
  return true;
}

bool CreateStep(db::Engine& engine, const std::string& folder, int step) {
  const std::string own = folder + "/" + std::to_string(step);
  // A run killed between two steps may have made the folder already.
  std::error_code made;
  std::filesystem::create_directory(own, made);
  if (made) return false;
  const catalogue::StoreContext context{&engine, text::FromPath(own),
                                        text::Text(catalogue::kDefaultStorePassword)};
  Say("?N " + std::to_string(step));
  if (!catalogue::CreateHistoryStore(context) || !catalogue::CreateInterfaceStore(context))
    return false;
  Say("+N " + std::to_string(step));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) return 1;
  db::Engine engine(test::kLoadedMachineWait);
  const catalogue::StoreContext context{&engine, argv[1],
                                        text::Text(catalogue::kDefaultStorePassword)};
  const std::string mode = argv[2];
  const int last = argc == 5 ? std::atoi(argv[4]) : 0;
  for (int step = std::atoi(argv[3]); last == 0 || step <= last; ++step) {
    const bool done = mode == "history"      ? HistoryStep(context, step)
                      : mode == "interfaces" ? InterfaceStep(context, step)
                      : mode == "plays"      ? Play(context, step, step)
                      : mode == "addresses"  ? AddAddress(context, step)
                                             : CreateStep(engine, argv[1], step);
    if (!done) return 3;
  }
  return 0;
}
