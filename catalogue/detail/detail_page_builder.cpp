/*
 * Builds one title's detail page in the main window on the UI thread. Build takes a ticket and
 * clears the page. BuildPage then fetches the title page, finds its kind and header block, and has
 * FillHeader set the poster, title line and synopsis. It then has the episode list built, and
 * ShowPage sizes and shows the page with the episode count. After each fetch or event pump, the
 * build checks that its ticket is still the current detail build and that the main window still
 * exists, and it stops otherwise.
 */
#include "catalogue/detail/detail_page_builder.h"

#include "catalogue/detail/episode_list_builder.h"
#include "catalogue/detail/title_page.h"
#include "catalogue/main_window/page_switching.h"
#include "toolkit/http_get_bytes_xml_http.h"
#include "toolkit/http_request_win_http.h"
#include "toolkit/waiting.h"

namespace lumo::catalogue {
namespace {

using text::operator""_gbk;

constexpr int kPageWidth = 1037;
constexpr int kPageHeight = 588;

}  // namespace

DetailPageBuilder::DetailPageBuilder(ui::WindowSystem& windows, CatalogueState& state)
    : windows_(windows), state_(state) {}

void DetailPageBuilder::Bind() {
  windows_.Bind("OnDetailFeedback", [this](ui::Event&) { Build(); });
}

void DetailPageBuilder::Build() {
  // The ticket is taken before anything else; every still_ours check compares it with the current
  // detail generation.
  const BuildTicket ticket = state_.builds.Begin(RequestKind::kDetail);
  ui::WindowRef main = windows_.Find("MainWindow");
  if (!main) return;
  auto still_ours = [&] {
    return state_.builds.IsCurrent(ticket) && main && !main->IsDestroyed();
  };
  ClearPage(*main);
  bool replay_clicked = false;
  // Hiding the loading picture is skipped when a newer build has taken over, so that build keeps
  // control of the picture.
  if (!BuildPage(*main, ticket, replay_clicked) && still_ours()) {
    // The build stopped without a page: nothing is loading any more.
    main->Get("图片框7_Loding").Hide();
  }
  // The hook fires for pages that were built and for builds that stopped, but never for a build
  // that a newer one overtook.
  if (on_build_ended_ && state_.builds.IsCurrent(ticket)) on_build_ended_(replay_clicked);
}

bool DetailPageBuilder::BuildPage(ui::Window& main_window, const BuildTicket& ticket,
                                  bool& replay_clicked) {
  // A guarded reference, because the event pumps during the build can destroy the main window
  // while this build waits.
  ui::WindowRef main(&main_window);
  auto still_ours = [&] {
    return state_.builds.IsCurrent(ticket) && main && !main->IsDestroyed();
  };
  const text::Text page = toolkit::HttpRequestWinHttp(state_.current_item_link);
  if (!still_ours() || page.empty()) return false;
  const TitleKind kind = FindTitleKind(page);
  if (kind == TitleKind::kNone) return false;
  const text::Text block = HeaderBlock(page);
  if (block.empty()) return false;
  text::Text title_line;
  if (!FillHeader(*main, block, ticket, title_line)) return false;

  const std::optional<int> count =
      BuildEpisodeList(windows_, state_, kind, block, title_line, ticket);
  // A missing count ends the build with the page left empty, just like an unreadable page does.
  if (!count || !still_ours()) return false;
  // The remembered episode plays once the page is there; a number the
  // list does not reach plays nothing.
  if (state_.replay_episode_index >= 1 && state_.replay_episode_index <= *count)
    if (ui::Unit* button = state_.EpisodeButton(state_.replay_episode_index)) {
      // The click is posted and ShowPage follows right away; with a remembered 3 and 12 episodes,
      // episode 3 plays, while a remembered 15 plays nothing.
      button->PostClick();
      replay_clicked = true;
    }
  ShowPage(*main, *count);
  return true;
}

void DetailPageBuilder::ClearPage(ui::Window& main) {
  // Zero makes the old buttons count for nothing while the page is rebuilt; ShowPage sets the real
  // count at the end.
  state_.episode_count = 0;
  ShowPageOfRow(main, kEpisodePage, "超级按钮8", "图片框_橙色滑块");
  // The previous title's buttons go with their window; nothing may point
  // at them afterwards.
  if (ui::Window* episodes = windows_.Find("EpisodeWindow")) episodes->Destroy();
  state_.episode_buttons.clear();
  for (const char* name : {"图片框_选集页面", "图片框_集数"}) {
    ui::Unit& unit = main.Get(name);
    unit.Hide();
    // A size of 0 by 0 keeps the position but empties the area until ShowPage restores 1037 by
    // 588.
    unit.Move(unit.Left(), unit.Top(), 0, 0);
  }
  main.Get("标签_剧名称").SetCaption("");
  main.Get("标签_剧简介").SetCaption("");
  main.Get("图片框_海报").SetPicture({});
  main.Get("标签1").SetCaption("选集："_gbk);
  main.Get("标签1").Hide();
}

bool DetailPageBuilder::FillHeader(ui::Window& main, const text::Text& block,
                                   const BuildTicket& ticket, text::Text& title_line) {
  ui::WindowRef guard(&main);
  auto still_ours = [&] {
    return state_.builds.IsCurrent(ticket) && guard && !guard->IsDestroyed();
  };
  // The callback pumps pending input between lines and returns still_ours, so HeaderLines can stop
  // once the build is overtaken.
  const std::vector<text::Text> lines = HeaderLines(block, [&] {
    toolkit::DoEventsIfInput();
    return still_ours();
  });
  if (lines.empty()) return false;
  // The first line is the poster address; each of the next three rebuilds the title line from all
  // lines up to k, so at k = 2 it uses the first three. Lines after the fourth are not shown.
  for (size_t k = 0; k < lines.size(); ++k) {
    if (k == 0) {
      // Shown as the page gives it; the picture box fits it to its size.
      const std::string poster = toolkit::HttpGetBytesXmlHttp(lines[0]);
      // The poster fetch can take a while, so the ticket and the window are checked again before
      // the picture is set.
      if (!still_ours()) return false;
      main.Get("图片框_海报").SetPicture(poster);
      state_.current_poster_url = lines[0];
    } else if (k < 4) {
      title_line = TitleLine({lines.begin(), lines.begin() + static_cast<long>(k) + 1});
      main.Get("标签_剧名称").SetCaption(title_line);
    }
    toolkit::DoEventsIfInput();
    if (!still_ours()) return false;
  }
  // The synopsis is cut from the whole block, not from the header lines.
  main.Get("标签_剧简介").SetCaption(SynopsisCaption(block));
  return true;
}

void DetailPageBuilder::ShowPage(ui::Window& main, int episode_count) {
  ui::Unit& page = main.Get("图片框_选集页面");
  page.Move(page.Left(), page.Top(), kPageWidth, kPageHeight);
  page.Show();
  main.Get("标签1").Show();
  ui::Unit& panel = main.Get("图片框_集数");
  // The episode panel and its scroll bar start at the top, whatever title was shown before.
  panel.SetTop(0);
  panel.Show();
  main.Get("纵向滚动条1").SetPosition(0);
  state_.episode_count = episode_count;
}

}  // namespace lumo::catalogue
