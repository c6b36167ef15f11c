#include "catalogue/stores/history_store.h"

#include "catalogue/stores/store_access.h"

namespace lumo::catalogue {

std::vector<db::FieldDefinition> HistoryFields() {
  using db::FieldType;
  return {{history_field::Id(), FieldType::kInteger, 0},
          {history_field::ItemLink(), FieldType::kText, kHistoryTextWidth},
          {history_field::PosterUrl(), FieldType::kText, kHistoryTextWidth},
          {history_field::Title(), FieldType::kText, kHistoryTextWidth},
          {history_field::EpisodeLink(), FieldType::kText, kHistoryTextWidth},
          {history_field::EpisodeIndex(), FieldType::kInteger, 0}};
}

namespace {

// Removes the title's record, if there is one. The link is compared as it
// is stored, cut to the field width, so a link longer than the field still
// finds its own record.
bool RemoveEarlierPlay(db::Engine& db, const text::Text& item_link) {
  const text::Text stored = item_link.substr(0, kHistoryTextWidth);
  bool found = db.DbFind([&] {
    return db.DbReadField(history_field::ItemLink()).AsText() == stored;
  });
  return !found || (db.DbDelete() && db.DbPack());
}

bool AppendPlay(db::Engine& db, const PlayRecord& play) {
  if (!db.DbAppendBlank()) return false;
  // The id is the count after the append plus one (the first play of an
  // empty store gets 2); nothing reads it, but files keep that shape.
  const int32_t id = db.DbRecordCount() + 1;
  return db.DbWriteField(history_field::Id(), id) &&
         db.DbWriteField(history_field::ItemLink(), play.item_link) &&
         db.DbWriteField(history_field::PosterUrl(), play.poster_url) &&
         db.DbWriteField(history_field::Title(), play.title) &&
         db.DbWriteField(history_field::EpisodeLink(), play.episode_link) &&
         db.DbWriteField(history_field::EpisodeIndex(), play.episode_index);
}

PlayRecord ReadPlay(db::Engine& db) {
  return {db.DbReadField(history_field::ItemLink()).AsText(),
          db.DbReadField(history_field::PosterUrl()).AsText(),
          db.DbReadField(history_field::Title()).AsText(),
          db.DbReadField(history_field::EpisodeLink()).AsText(),
          static_cast<int>(db.DbReadField(history_field::EpisodeIndex()).AsNumber())};
}

// Opens the store (`open`: OpenStore, or OpenStoreToChange for the
// routines that write), runs `work` on it and closes it again; none when
// the store cannot be opened.
template <typename Open, typename Work>
auto WithHistoryStore(const StoreContext& context, Open open, Work work)
    -> std::optional<decltype(work(*context.engine))> {
  if (!open()) {
    CloseStore(context, kHistoryStoreName);
    return std::nullopt;
  }
  auto result = work(*context.engine);
  CloseStore(context, kHistoryStoreName);
  return result;
}

auto ForReading(const StoreContext& context) {
  return [&context] { return OpenStore(context, kHistoryStoreName); };
}

auto ForChanging(const StoreContext& context) {
  return [&context] {
    return OpenStoreToChange(context, kHistoryStoreName, HistoryFields());
  };
}

}  // namespace

bool CreateHistoryStore(const StoreContext& context) {
  if (StoreFileExists(context, kHistoryStoreName)) return true;
  // Another program running beside this one may have made it meanwhile.
  if (!CreateStore(context, kHistoryStoreName, HistoryFields()))
    return StoreFileExists(context, kHistoryStoreName);
  CloseStore(context, kHistoryStoreName);
  return true;
}

bool AddPlayHistory(const StoreContext& context, PlaybackState& state,
                    const PlayRecord& play) {
  if (!StoreFileExists(context, kHistoryStoreName) &&
      !CreateHistoryStore(context))
    return false;
  if (state.skip_history_once) {
    state.skip_history_once = false;
    return false;
  }
  // The title's earlier record goes and the new one comes in one change:
  // a crash leaves one of the two, never neither, nor a blank record.
  const bool recorded = WithHistoryStore(context, ForChanging(context), [&](db::Engine& db) {
                          return ChangeAtOnce(db, [&] {
                            return RemoveEarlierPlay(db, play.item_link) &&
                                   AppendPlay(db, play);
                          });
                        }).value_or(false);
  state.skip_history_once = false;
  return recorded;
}

std::optional<std::vector<PlayRecord>> ReadPlayHistory(const StoreContext& context) {
  return WithHistoryStore(context, ForReading(context), [](db::Engine& db) {
    std::vector<PlayRecord> plays;
    for (int n = 1; n <= db.DbRecordCount(); ++n) {
      db.DbGoTo(n);
      plays.push_back(ReadPlay(db));
    }
    return plays;
  });
}

std::optional<int> RemovePlayHistory(const StoreContext& context, const text::Text& item_link) {
  auto left = WithHistoryStore(context, ForChanging(context), [&](db::Engine& db) {
    return ChangeAtOnce(db, [&] { return RemoveEarlierPlay(db, item_link); })
               ? std::optional<int>(db.DbRecordCount())
               : std::nullopt;
  });
  return left ? *left : std::nullopt;
}

bool ClearPlayHistory(const StoreContext& context) {
  return WithHistoryStore(context, ForChanging(context),
                          [](db::Engine& db) { return db.DbRemoveAll(); })
      .value_or(false);
}

}  // namespace lumo::catalogue
