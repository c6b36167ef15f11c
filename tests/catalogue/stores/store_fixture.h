// A fresh data folder with an engine and the store context over it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/playback_state.h"
#include "catalogue/stores/interface_editor.h"
#include "catalogue/stores/interface_picker.h"
#include "catalogue/stores/store_access.h"
#include "catalogue/stores/store_settings.h"
#include "tests/support/temp_folder.h"

namespace lumo::catalogue {

class StoreTest : public ::testing::Test {
 protected:
  StoreTest() {
    context_.engine = &db_;
    context_.data_folder = dir_.path();
    context_.password = text::Text(kDefaultStorePassword);
  }

  // Every file of the data folder, by name.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
      names.push_back(entry.path().filename().string());
    return names;
  }

  test::TempFolder dir_;
  db::Engine db_;
  StoreContext context_;
  PlaybackState state_;
};

// A store routine as a table of cases runs it: the store file it works
// on, what it does, the run telling its outcome in a word or two, and the
// outcome expected.
struct StoreRoutine {
  const char* store;
  const char* what;
  std::function<std::string()> run;
  std::string outcome;
};

// An interface edit's outcome as StoreRoutine tells it.
inline std::string EditOutcome(InterfaceEditStatus status) {
  switch (status) {
    case InterfaceEditStatus::kStoreMissing: return "store missing";
    case InterfaceEditStatus::kStoreUnusable: return "store unusable";
    default: return "went through";
  }
}

// The player's picker, as a list of entries.
class FakePicker : public InterfacePicker {
 public:
  struct Entry {
    text::Text caption;
    int data;
    bool operator==(const Entry&) const = default;
  };
  void Clear() override { entries.clear(); }
  void AddItem(const text::Text& caption, int data) override {
    entries.push_back({caption, data});
  }
  void SetCurrentIndex(int index) override { current = index; }

  std::vector<Entry> entries;
  int current = -1;
};

}  // namespace lumo::catalogue
