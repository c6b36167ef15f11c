/*
 * Handles the player's episode controls. A click on an episode button runs three steps in order.
 * ShowPlayerForEpisode switches the main window's page, loads the player if needed and plays the
 * episode. MarkPlayingEpisode finds the button's index in the shown list by its tag, and
 * RecordPlay writes the history. Previous and next work on catalogue_.current_episode_index
 * against episode_count and replay through the same PlayButton and RecordPlay. Several steps
 * process pending events, which can run other handlers and destroy units, so the clicked button is
 * held as a UnitRef and checked with IsAlive before later use.
 */
#include "catalogue/player/episode_playback.h"

#include <chrono>

#include "catalogue/main_window/page_switching.h"
#include "catalogue/stores/history_store.h"
#include "platform/ui/events.h"

namespace lumo::catalogue {
namespace {

using text::operator""_gbk;

// Shown as the step button's tool tip when a step is refused, or when the browser already shows
// the target.
const text::Text& FirstEpisodeMessage() { return "这已经是第一集了耶..."_gbk; }
const text::Text& LastEpisodeMessage() { return "这已经是最后一集了哦..."_gbk; }

constexpr const char* kPrevious = "超级按钮_上一集";
constexpr const char* kNext = "超级按钮_下一集";
// How long the detached host stays on top when an episode brings it to
// the front.
constexpr std::chrono::milliseconds kHostOnTopMoment{10};

}  // namespace

EpisodePlayback::EpisodePlayback(ui::WindowSystem& windows, PlayerWindowController& player,
                                 CatalogueState& catalogue, PlayerState& player_state,
                                 PlaybackState& playback, const BrowserState& browser,
                                 const StoreContext& stores, mixer::SpeakerLine& speakers)
    : windows_(windows),
      player_(player),
      catalogue_(catalogue),
      player_state_(player_state),
      playback_(playback),
      browser_(browser),
      stores_(stores),
      speakers_(speakers) {}

void EpisodePlayback::Bind() {
  windows_.Bind("OnEpisodeButtonClicked", [this](ui::Event& e) {
    if (e.sender) OnEpisodeButtonClicked(*e.sender);
  });
  // Binds a member function that takes no event, so these handlers ignore the event's sender.
  auto bind = [this](const char* name, void (EpisodePlayback::*action)()) {
    windows_.Bind(name, [this, action](ui::Event&) { (this->*action)(); });
  };
  bind("OnPreviousEpisodeClicked", &EpisodePlayback::OnPreviousEpisodeClicked);
  bind("OnNextEpisodeClicked", &EpisodePlayback::OnNextEpisodeClicked);
  bind("OnRefreshClicked", &EpisodePlayback::OnRefreshClicked);
  bind("OnPlayClicked", &EpisodePlayback::OnPlayClicked);
  bind("OnPauseClicked", &EpisodePlayback::OnPauseClicked);
  bind("OnVolumeClicked", &EpisodePlayback::OnVolumeClicked);
  bind("OnMuteClicked", &EpisodePlayback::OnMuteClicked);
}

void EpisodePlayback::OnEpisodeButtonClicked(ui::Unit& button) {
  // Held as a UnitRef because showing the player processes pending events. If the button is
  // destroyed meanwhile, marking and recording are skipped.
  ui::UnitRef clicked(&button);
  ShowPlayerForEpisode(button);
  if (!ui::IsAlive(clicked)) return;
  MarkPlayingEpisode(*clicked);
  RecordPlay();
}

void EpisodePlayback::ShowPlayerForEpisode(ui::Unit& button) {
  ui::UnitRef clicked(&button);
  catalogue_.replay_episode_index = 0;  // a pending history replay is used up
  ui::Window* main = windows_.Find("MainWindow");
  // With a host present, the player is detached: the main window shows its episode page and the
  // host is raised. Otherwise the main window switches to its play page.
  if (windows_.Find("PlayerHostWindow")) {
    if (main) ShowEpisodePage(*main, catalogue_);
    player_.BringHostToFront(kHostOnTopMoment);
  } else {
    if (main) ShowPlayPage(*main);
    ui::ProcessPendingEvents();
  }
  if (!ui::IsAlive(clicked)) return;
  if (ui::Window* player = Player()) {
    // A loaded player no wider than 100, with no host, is docked before it plays.
    if (!windows_.Find("PlayerHostWindow") && player->Width() <= 100) player_.DockPlayerWindow();
    PlayEpisode(*clicked);
  } else {
    // A player that is not loaded yet is loaded, played, and only then docked.
    windows_.Load("PlayerWindow");
    PlayEpisode(*clicked);
    player_.DockPlayerWindow();
  }
}

void EpisodePlayback::PlayEpisode(ui::Unit& button) {
  PlayButton(button);
  ResetStepToolTips();
  // A hidden player window is shown after the episode starts loading.
  if (ui::Window* player = Player(); player && !player->Visible()) player->Show();
  ui::ProcessPendingEvents();
}

void EpisodePlayback::PlayButton(ui::Unit& button) {
  // The button's tag is the episode link. The loaded address is the interface prefix followed by
  // it, so prefix "P" and tag "L" load "PL".
  player_state_.current_episode_link = button.Tag();
  player_.LoadInPlayer(playback_.current_interface_prefix + player_state_.current_episode_link);
  // The title comes from the button's tool tip.
  ShowTitle(button.ToolTip());
}

void EpisodePlayback::ShowTitle(const text::Text& title) {
  ui::Window* player = Player();
  if (!player) return;
  player->Get("透明标签1").SetCaption(title);
  player_state_.current_title = title;
  // When detached, the host's caption mirrors the title.
  if (ui::Window* host = windows_.Find("PlayerHostWindow")) host->SetCaption(title);
}

void EpisodePlayback::ResetStepToolTips() {
  if (ui::Window* player = Player()) {
    player->Get(kNext).SetToolTip("下一集"_gbk);
    player->Get(kPrevious).SetToolTip("上一集"_gbk);
  }
}

void EpisodePlayback::MarkPlayingEpisode(ui::Unit& button) {
  ui::UnitRef clicked(&button);
  const text::Text tag = button.Tag();
  int found = 0;
  // Searches indices 1 to episode_count for the first button with the same tag, processing events
  // between entries. If none matches, found stays 0 and nothing changes.
  for (int i = 1; i <= catalogue_.episode_count; ++i) {
    ui::Unit* entry = catalogue_.EpisodeButton(i);
    if (entry && entry->Tag() == tag) {
      found = i;
      break;
    }
    ui::ProcessPendingEvents();
  }
  if (found == 0) return;
  const int old = catalogue_.current_episode_index;
  // Only the previously playing button is unchecked here; this method checks no button.
  if (old >= 1 && old <= catalogue_.episode_count)
    if (ui::Unit* previous = catalogue_.EpisodeButton(old)) previous->SetChecked(false);
  catalogue_.current_episode_index = found;
}

void EpisodePlayback::RecordPlay() {
  const int k = catalogue_.current_episode_index;
  // An index beyond the shown list records an empty episode link together with that index.
  ui::Unit* entry = k <= catalogue_.episode_count ? catalogue_.EpisodeButton(k) : nullptr;
  // AddPlayHistory records nothing, and clears the flag, when skip_history_once is set.
  AddPlayHistory(stores_, playback_,
                 PlayRecord{catalogue_.current_item_link, catalogue_.current_poster_url,
                            player_state_.current_title, entry ? entry->Tag() : text::Text(), k});
}

void EpisodePlayback::OnPreviousEpisodeClicked() {
  ui::Window* player = SteppingPlayer();
  if (!player) return;
  const int k = catalogue_.current_episode_index;
  const int n = catalogue_.episode_count;
  // An episode of a longer list than the one shown now has no previous
  // entry here: refused like the first episode.
  if (k > n || k == 1) {
    player->Get(kPrevious).SetToolTip(FirstEpisodeMessage());
    return;
  }
  // For example, with k = 5 the step plays episode 4 and unchecks button 5.
  StepTo(k - 1, k, kPrevious, FirstEpisodeMessage());
}

void EpisodePlayback::OnNextEpisodeClicked() {
  ui::Window* player = SteppingPlayer();
  if (!player) return;
  const int k = catalogue_.current_episode_index;
  const int n = catalogue_.episode_count;
  // For example, with n = 12 and k = 12, 13 > 12 refuses the step. An index beyond the shown list
  // is refused the same way.
  if (k + 1 > n) {
    // The last episode: it is recorded again.
    player->Get(kNext).SetToolTip(LastEpisodeMessage());
    RecordPlay();
    player_.HideInterfacePicker();
    return;
  }
  StepTo(k + 1, k, kNext, LastEpisodeMessage());
}

ui::Window* EpisodePlayback::SteppingPlayer() {
  // Both a played index of at least 1 and a non-empty episode list are required.
  ui::Window* player = Player();
  // Before an episode has been played from the list shown, a step only
  // closes the picker.
  if (player && catalogue_.current_episode_index >= 1 && catalogue_.episode_count != 0)
    return player;
  player_.HideInterfacePicker();
  return nullptr;
}

void EpisodePlayback::StepTo(int k, int from, const char* step_button,
                             const text::Text& shown_message) {
  // The index moves to k before the lookup and the address check, so it changes even when nothing
  // is played.
  catalogue_.current_episode_index = k;
  ui::Unit* entry = catalogue_.EpisodeButton(k);
  if (!entry) return;
  // The page in the browser is that episode already.
  if (browser_.browser_address == entry->Tag()) {
    // browser_address is the last address the browser reported.
    if (ui::Window* player = Player()) player->Get(step_button).SetToolTip(shown_message);
    return;
  }
  ResetStepToolTips();
  // The button being left is unchecked and the target is checked before playing, so one button of
  // the list stays checked.
  if (ui::Unit* left = catalogue_.EpisodeButton(from)) left->SetChecked(false);
  entry->SetChecked(true);
  PlayButton(*entry);
  RecordPlay();
  player_.HideInterfacePicker();
}

void EpisodePlayback::OnRefreshClicked() {
  player_.HideInterfacePicker();
  player_.ReloadPlayer();
}

void EpisodePlayback::Swap(const char* hide, const char* show) {
  if (ui::Window* player = Player()) {
    player->Get(hide).Hide();
    player->Get(show).Show();
  }
}

void EpisodePlayback::OnPlayClicked() {
  Swap("超级按钮_播放", "超级按钮_暂停");
  // Play and pause send the same click at (324, 100) to the page; only the swapped pair of buttons
  // differs.
  player_.ClickPage(kPlayPauseX, kPlayPauseY);
  player_.HideInterfacePicker();
}

void EpisodePlayback::OnPauseClicked() {
  Swap("超级按钮_暂停", "超级按钮_播放");
  player_.ClickPage(kPlayPauseX, kPlayPauseY);
  player_.HideInterfacePicker();
}

void EpisodePlayback::OnVolumeClicked() {
  Swap("超级按钮_音量", "超级按钮_静音");
  player_.HideInterfacePicker();
  // The volume button mutes and shows the mute button, whose click unmutes again.
  speakers_.SetMuted(true);
}

void EpisodePlayback::OnMuteClicked() {
  Swap("超级按钮_静音", "超级按钮_音量");
  player_.HideInterfacePicker();
  speakers_.SetMuted(false);
}

}  // namespace lumo::catalogue
