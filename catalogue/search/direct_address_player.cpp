/*
 * Plays an address typed in the search box in the player's browser. Play finds the main window and
 * loads the player window if needed. It then switches the main window to the episode page when a
 * detached host exists, or to the play page otherwise. The address becomes the current episode
 * link, and the interface prefix plus that link goes to the load callback. Finally the player's
 * title label is set and either copied to the host's caption or the player is shown and docked.
 */
#include "catalogue/search/direct_address_player.h"

#include <chrono>

#include "catalogue/main_window/page_switching.h"
#include "toolkit/waiting.h"

namespace lumo::catalogue {
namespace {

using text::operator""_gbk;

}  // namespace

DirectAddressPlayer::DirectAddressPlayer(ui::WindowSystem& windows,
                                         PlayerWindowController& player_windows,
                                         CatalogueState& catalogue,
                                         const PlaybackState& playback, PlayerState& player,
                                         const BrowserState& browser, LoadInPlayer load)
    : windows_(windows),
      player_windows_(player_windows),
      catalogue_(catalogue),
      playback_(playback),
      player_(player),
      browser_(browser),
      load_(std::move(load)) {}

bool DirectAddressPlayer::Play(const text::Text& address) {
  ui::Window* main = windows_.Find("MainWindow");
  if (!main) return false;
  const bool player_was_loaded = windows_.IsLoaded("PlayerWindow");
  ui::WindowRef player =
      player_was_loaded ? windows_.Find("PlayerWindow") : windows_.Load("PlayerWindow");
  // A zero browser handle means there is nothing to play in; the refusal comes before any page
  // switch or state change.
  if (!player || browser_.browser_window_handle == 0) return false;

  ui::Window* host = windows_.Find("PlayerHostWindow");
  if (host) {
    ShowEpisodePage(*main, catalogue_);
    player_windows_.BringHostToFront(std::chrono::milliseconds(0));
  } else {
    ShowPlayPage(*main);
  }
  player_.current_episode_link = address;
  load_(playback_.current_interface_prefix + player_.current_episode_link);
  ui::Unit& title = player->Get("透明标签1");
  title.SetCaption("自选内容"_gbk);
  if (player_was_loaded && host) {
    host->SetCaption(title.Caption());
  } else {
    player->Show();
    player_windows_.DockPlayerWindow();
  }
  toolkit::DoEventsIfInput();
  return true;
}

}  // namespace lumo::catalogue
