// Builds the detail page of one title on the episode page of the main
// window: poster, title line, synopsis and episode buttons, read from the
// title's page at the current item address.
#pragma once

#include <functional>

#include "catalogue/catalogue_state.h"
#include "platform/ui/window_system.h"

namespace lumo::catalogue {

class DetailPageBuilder {
 public:
  DetailPageBuilder(ui::WindowSystem& windows, CatalogueState& state);

  // `BuildDetailPage`: runs on the UI thread when a detail request
  // arrives. The episode page is current and empty while the page is
  // built and is shown whole at the end; a page that cannot be read stays
  // empty. A build overtaken by a newer one stops and leaves the page to it.
  void Build();
  void Bind();  // OnDetailFeedback

  // Told when a build ends that no newer one overtook, with whether it
  // clicked the remembered episode.
  void SetOnBuildEnded(std::function<void(bool replay_clicked)> hook) {
    on_build_ended_ = std::move(hook);
  }

 private:
  void ClearPage(ui::Window& main);
  // Fetches, cuts and fills the page; false when it stopped without one.
  // `replay_clicked` tells whether it clicked the remembered episode.
  bool BuildPage(ui::Window& main, const BuildTicket& ticket, bool& replay_clicked);
  // Poster, title line and synopsis; false when the build is to stop.
  bool FillHeader(ui::Window& main, const text::Text& block,
                  const BuildTicket& ticket, text::Text& title_line);
  void ShowPage(ui::Window& main, int episode_count);

  ui::WindowSystem& windows_;
  CatalogueState& state_;
  std::function<void(bool)> on_build_ended_;
};

}  // namespace lumo::catalogue
