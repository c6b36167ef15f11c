// The play history: one record per title (its detail-page link), holding
// the poster, the title shown in the player and the episode played last,
// ordered from the oldest play to the most recent.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "catalogue/playback_state.h"
#include "catalogue/stores/store_context.h"

namespace lumo::catalogue {

inline constexpr std::string_view kHistoryStoreName = "use_history";
inline constexpr int kHistoryTextWidth = 255;

// The field names, in the order of the fields.
namespace history_field {
using text::operator""_gbk;
inline const text::Text& Id() { return "ID序号"_gbk; }
inline const text::Text& ItemLink() { return "列表跳转链接"_gbk; }
inline const text::Text& PosterUrl() { return "海报地址"_gbk; }
inline const text::Text& Title() { return "剧名"_gbk; }
inline const text::Text& EpisodeLink() { return "现播链接"_gbk; }
inline const text::Text& EpisodeIndex() { return "现播序号"_gbk; }
}  // namespace history_field

// The store's fields, in their order.
std::vector<db::FieldDefinition> HistoryFields();

// One play, as the player knows it when the episode has been loaded.
struct PlayRecord {
  text::Text item_link;  // the title's detail-page link
  text::Text poster_url;
  text::Text title;         // as the player shows it
  text::Text episode_link;  // the played episode button's link; "" when the
                            // episode index lies outside the buttons
  int episode_index = 0;    // 1-based number of the episode button
};

// Creates the empty store, with its password, unless its file exists.
// True when the file exists afterwards.
bool CreateHistoryStore(const StoreContext& context);

// Records a play: the title's earlier record, if any, is removed and a new
// one is appended at the end. Creates the store when it is missing. When
// `skip_history_once` is set, records nothing and clears it. True when the
// play was recorded.
bool AddPlayHistory(const StoreContext& context, PlaybackState& state,
                    const PlayRecord& play);

// Every record of the store, the oldest play first; none when the store
// cannot be opened (its file missing, damaged or under another password).
std::optional<std::vector<PlayRecord>> ReadPlayHistory(const StoreContext& context);

// Removes the title's record (its link compared byte for byte), if there
// is one. The number of records left; none when the store cannot be
// opened or written.
std::optional<int> RemovePlayHistory(const StoreContext& context, const text::Text& item_link);

// Removes every record; false when the store cannot be opened or written.
bool ClearPlayHistory(const StoreContext& context);

}  // namespace lumo::catalogue
