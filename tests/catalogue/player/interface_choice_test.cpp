/*
 * Checks that choosing an interface in the 组合框1 picker changes the prefix and reloads only an
 * episode already playing. The store in a fresh temporary folder fills the picker with four items
 * and starts on the first built-in address.
 */
#include "catalogue/player/interface_choice.h"

#include <gtest/gtest.h>

#include "catalogue/player/combo_interface_picker.h"
#include "catalogue/stores/built_in_interfaces.h"
#include "catalogue/stores/interface_loader.h"
#include "forms/artwork.h"
#include "forms/player_window_form.h"
#include "platform/db/engine.h"
#include "platform/text/qtext.h"
#include "tests/support/temp_folder.h"

namespace lumo::catalogue {
namespace {

TEST(InterfaceChoice, PickedInterfaceReloadsThePlayingEpisodeOnly) {
  test::TempFolder folder;
  db::Engine db;
  const StoreContext stores{&db, text::FromPath(folder.path()), "pw"};
  ui::WindowSystem windows(&forms::DrawPicture);
  windows.AddTemplate(forms::PlayerWindowForm());
  ui::Window* player = windows.Load("PlayerWindow");
  PlaybackState playback;
  PlayerState player_state;
  InterfaceSelection selection;
  ComboInterfacePicker picker(player->Get("组合框1"));
  LoadInterfaceStore(stores, playback, &picker);
  ASSERT_EQ(player->Get("组合框1").ItemCount(), 4);
  EXPECT_EQ(playback.current_interface_prefix, BuiltInInterfaces()[0].address);

  std::vector<text::Text> loaded;
  int hidden = 0;
  // Two callbacks: the first records each address to load, the second counts its own calls.
  InterfaceChoice choice(windows, stores, playback, player_state, selection,
                         [&](const text::Text& address) { loaded.push_back(address); },
                         [&] { ++hidden; });
  // Nothing plays yet: only the prefix changes.
  player->Get("组合框1").SetCurrentIndex(1);
  choice.OnInterfaceSelected();
  EXPECT_EQ(playback.current_interface_prefix, BuiltInInterfaces()[1].address);
  EXPECT_TRUE(loaded.empty());
  // An episode plays: it is loaded again through the new prefix.
  player_state.current_episode_link = "http://site/play/3.html";
  player->Get("组合框1").SetCurrentIndex(2);
  choice.OnInterfaceSelected();
  // The reload address is the new prefix followed directly by the episode link.
  EXPECT_EQ(loaded, std::vector<text::Text>{BuiltInInterfaces()[2].address +
                                            "http://site/play/3.html"});
  EXPECT_EQ(selection.selected_item, 2);
  // The second callback ran on both selections, with or without a load.
  EXPECT_EQ(hidden, 2);
}

}  // namespace
}  // namespace lumo::catalogue
