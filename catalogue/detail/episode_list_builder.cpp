/*
 * Builds the episode buttons of a detail page. It cuts the kind's episode block out of the header
 * block and matches its entries. It then loads EpisodeWindow into the main window's episode panel
 * and clones the kind's template unit once per entry, placing each clone on the kind's grid.
 * Pending input may run between buttons, and after each such pause the build gives nullopt once
 * its ticket is no longer current or the main window is gone. ShowList then sizes the panel and
 * scroll range to the grid and swaps the loading picture for the list.
 */
#include "catalogue/detail/episode_list_builder.h"

#include <algorithm>

#include "catalogue/detail/episode_list.h"
#include "toolkit/http_get_bytes_xml_http.h"
#include "toolkit/waiting.h"

namespace lumo::catalogue {
namespace {

using text::operator""_gbk;

constexpr int kStillWidth = 176;
constexpr int kStillHeight = 96;

void FillButton(ui::Unit& button, const EpisodeEntry& entry) {
  button.SetCaption(entry.caption);
  button.SetTag(entry.tag);
  button.SetToolTip(entry.tool_tip);
  button.SetEnabled(true);
  button.Show();
}

// Sizes the panel to the grid of `count` buttons and shows the list.
void ShowList(ui::Window& main, ui::Window& episodes, const CatalogueState& state,
              const EpisodeGrid& grid, int count) {
  const ui::Unit& tmpl = episodes.Get(grid.template_unit);
  const ui::Unit* last = state.EpisodeButton(count);
  // The last button of the first row gives the width.
  const ui::Unit* row_end = state.EpisodeButton(std::min(count, grid.layout.columns));
  if (!last || !row_end) return;
  ui::Unit& panel = main.Get("图片框_集数");
  // The right margin equals the template's left margin; e.g. template left 10 and width 100 with
  // the first row ending at left 460 gives a width of 570.
  const int width = tmpl.Width() + row_end->Left() + tmpl.Left();
  const int height = last->Top() + last->Height() + tmpl.Top();
  panel.Move(panel.Left(), panel.Top(), width, height);
  // The scroll range is how much taller the list is than the view frame 外形框1.
  main.Get("纵向滚动条1").SetMaximum(height - main.Get("外形框1").Height());
  episodes.Move(0, 0, width, height);
  main.Get("图片框7_Loding").Hide();
  episodes.Show();
}

}  // namespace

std::optional<int> BuildEpisodeList(ui::WindowSystem& windows,
                                    CatalogueState& state, TitleKind kind,
                                    const text::Text& header_block,
                                    const text::Text& title_line,
                                    const BuildTicket& ticket) {
  ui::WindowRef main = windows.Find("MainWindow");
  // Checked after every point where events or a download can run: a newer build or a destroyed
  // main window ends this one.
  auto still_ours = [&] {
    return state.builds.IsCurrent(ticket) && main && !main->IsDestroyed();
  };
  if (!main) return std::nullopt;
  const text::Text block = EpisodeBlock(kind, header_block);
  // Only TV and anime lists let pending input run before the entries are matched.
  if (kind == TitleKind::kTv || kind == TitleKind::kAnime) {
    toolkit::DoEventsIfInput();
    if (!still_ours()) return std::nullopt;
  }
  if (block.empty()) {
    main->Get("标签1").SetCaption("选集：暂无资源推荐！！！"_gbk);
    return 0;
  }
  const auto entries = MatchEpisodes(kind, block, title_line);
  if (!entries) return std::nullopt;
  const int count = static_cast<int>(entries->size());

  main->Get("图片框7_Loding").Show();
  ui::Unit& panel = main->Get("图片框_集数");
  state.visible_list_panel = &panel;
  ui::WindowRef episodes = windows.Load("EpisodeWindow");
  if (!episodes) return std::nullopt;
  episodes->SetParentUnit(&panel);
  main->Get("纵向滚动条1").SetPosition(0);
  // The slots are filled as the buttons are cloned, so an early return leaves the later ones as
  // empty references.
  state.episode_buttons.assign(static_cast<size_t>(count), {});

  const EpisodeGrid& grid = EpisodeGridOf(kind);
  for (int i = 1; i <= count; ++i) {
    // Pending events may have closed the window under the list.
    if (!episodes || episodes->IsDestroyed()) return count;
    const ui::Unit& tmpl = episodes->Get(grid.template_unit);
    ui::UnitRef button = episodes->Clone(tmpl);
    state.episode_buttons[static_cast<size_t>(i - 1)] = button;
    // PlaceCard gives the place of button i (1-based), counted in the kind's columns and steps
    // from the template's place.
    const CardPosition at = PlaceCard(grid.layout, tmpl.Left(), tmpl.Top(), i);
    button->SetLeft(at.left);
    button->SetTop(at.top);
    const EpisodeEntry& entry = (*entries)[static_cast<size_t>(i - 1)];
    if (kind == TitleKind::kVariety) {
      // The still is downloaded before the button is filled, so the build can be superseded
      // meanwhile; a button destroyed during the download is left unfilled.
      const std::string still = toolkit::HttpGetBytesXmlHttp(entry.picture_url);
      if (!still_ours()) return std::nullopt;
      if (!ui::IsAlive(button)) continue;
      button->SetPictureStretched(still, kStillWidth, kStillHeight);
    }
    FillButton(*button, entry);
    toolkit::DoEventsIfInput();
    if (!still_ours()) return std::nullopt;
  }
  if (episodes && !episodes->IsDestroyed()) ShowList(*main, *episodes, state, grid, count);
  // The count is returned even when EpisodeWindow was destroyed partway and the list was never
  // shown.
  return count;
}

}  // namespace lumo::catalogue
