// Playing an episode: an episode button's click shows the player, loads
// the episode behind the chosen parse interface, marks the button and
// records the play; the bottom bar steps to the previous or next episode,
// reloads, plays and pauses the page, and mutes the speakers.
#pragma once

#include "catalogue/catalogue_state.h"
#include "catalogue/playback_state.h"
#include "catalogue/player/browser_state.h"
#include "catalogue/player/player_state.h"
#include "catalogue/player/player_window.h"
#include "catalogue/stores/store_context.h"
#include "platform/mixer/speaker_line.h"
#include "platform/ui/window_system.h"

namespace lumo::catalogue {

class EpisodePlayback {
 public:
  // The point of the page that plays and pauses its video.
  static constexpr int kPlayPauseX = 324;
  static constexpr int kPlayPauseY = 100;

  EpisodePlayback(ui::WindowSystem& windows, PlayerWindowController& player,
                  CatalogueState& catalogue, PlayerState& player_state,
                  PlaybackState& playback, const BrowserState& browser,
                  const StoreContext& stores, mixer::SpeakerLine& speakers);

  void Bind();

  void OnEpisodeButtonClicked(ui::Unit& button);
  void OnPreviousEpisodeClicked();
  void OnNextEpisodeClicked();
  void OnRefreshClicked();
  void OnPlayClicked();
  void OnPauseClicked();
  void OnVolumeClicked();
  void OnMuteClicked();

 private:
  void ShowPlayerForEpisode(ui::Unit& button);
  void PlayEpisode(ui::Unit& button);
  void MarkPlayingEpisode(ui::Unit& button);
  // Loads the episode of button `k` and shows its title.
  void PlayButton(ui::Unit& button);
  void ShowTitle(const text::Text& title);
  // The player when previous and next may step, else null (the picker is
  // closed then).
  ui::Window* SteppingPlayer();
  // Moves to episode `k` from episode `from` and plays it, unless the
  // browser shows it already (then the step button says `shown_message`).
  void StepTo(int k, int from, const char* step_button, const text::Text& shown_message);
  void ResetStepToolTips();
  void RecordPlay();
  // Swaps the two units of a pair that share one place.
  void Swap(const char* hide, const char* show);
  ui::Window* Player() const { return windows_.Find("PlayerWindow"); }

  ui::WindowSystem& windows_;
  PlayerWindowController& player_;
  CatalogueState& catalogue_;
  PlayerState& player_state_;
  PlaybackState& playback_;
  const BrowserState& browser_;
  const StoreContext& stores_;
  mixer::SpeakerLine& speakers_;
};

}  // namespace lumo::catalogue
