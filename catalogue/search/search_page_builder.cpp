/*
 * Builds the search page. The search box handlers start a search request only when the box has
 * text, and the request's feedback event calls RunSearch on the UI thread. RunSearch takes a
 * ticket, stops older posters and destroys the old card window. It then either hands a typed
 * address to the play callback, or fetches and cuts the search page and lets BuildCards clone one
 * card per result into a freshly loaded card window. Waiting runs window events, so each resume
 * checks the ticket and the windows before touching anything.
 */
#include "catalogue/search/search_page_builder.h"

#include <string>

#include "catalogue/main_window/page_switching.h"
#include "catalogue/search/search_address.h"
#include "catalogue/search/search_card_layout.h"
#include "catalogue/site_addresses.h"
#include "toolkit/http_request_win_http.h"
#include "toolkit/picture_batch.h"
#include "toolkit/waiting.h"

namespace lumo::catalogue {
namespace {

using text::operator""_gbk;

constexpr const char* kCardWindow = "SearchCardWindow";
constexpr const char* kCardTemplate = "超级按钮_搜索";
constexpr const char* kViewport = "外形框2";
constexpr const char* kPanel = "图片框_搜索分类";
constexpr int kPosterWidth = 154;
constexpr int kPosterHeight = 210;

bool IsEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

text::Text CountCaption(size_t count) {
  return "共找到"_gbk + std::to_string(count) + "个搜索结果"_gbk;
}

}  // namespace

SearchPageBuilder::SearchPageBuilder(ui::WindowSystem& windows, CatalogueState& state,
                                     PlayAddress play)
    : windows_(windows), state_(state), play_(std::move(play)) {}

void SearchPageBuilder::Bind() {
  windows_.Bind("OnSearchButtonClicked", [this](ui::Event&) { OnSearchButtonClicked(); });
  windows_.Bind("OnSearchBoxKeyUp", [this](ui::Event& e) { OnSearchBoxKeyUp(e.key); });
  windows_.Bind("OnSearchBoxDoubleClicked", [this](ui::Event&) { OnSearchBoxDoubleClicked(); });
  windows_.Bind("OnSearchFeedback", [this](ui::Event&) { RunSearch(); });
}

void SearchPageBuilder::StartSearchIfNotEmpty() {
  ui::Window* main = windows_.Find("MainWindow");
  if (main && !main->Get("编辑框_搜索框").Content().empty())
    AskForPage(windows_, state_, RequestKind::kSearch);
}

void SearchPageBuilder::OnSearchButtonClicked() { StartSearchIfNotEmpty(); }

void SearchPageBuilder::OnSearchBoxKeyUp(int key) {
  if (IsEnterKey(key)) StartSearchIfNotEmpty();
}

void SearchPageBuilder::OnSearchBoxDoubleClicked() {
  if (ui::Window* main = windows_.Find("MainWindow")) main->Get("编辑框_搜索框").SetContent("");
}

void SearchPageBuilder::RunSearch() {
  // The ticket is taken first, so an older search still waiting inside a nested event loop is no
  // longer current when it resumes.
  const BuildTicket ticket = state_.builds.Begin(RequestKind::kSearch);
  // The posters of an older search are no longer wanted.
  if (posters_) posters_->Stop();
  ui::WindowRef main = windows_.Find("MainWindow");
  if (!main) return;
  // Of the returns below, only the empty-box one shows the viewport again; the others leave it
  // hidden.
  main->Get(kViewport).Hide();
  ShowSearchPage(*main, state_);
  // The previous search's cards go with their window; BuildCards loads a fresh one.
  if (ui::Window* old_cards = windows_.Find(kCardWindow)) {
    old_cards->Hide();
    old_cards->Destroy();
  }

  const text::Text typed = main->Get("编辑框_搜索框").Content();
  if (typed.empty()) {
    main->Get(kViewport).Show();
    return;
  }
  if (IsDirectAddress(typed)) {
    play_(typed);
    return;
  }

  // The fetch and the event pump may let a newer search run, so the ticket and the main window are
  // checked before the page is used.
  const text::Text page = toolkit::HttpRequestWinHttp(SearchAddress(typed));
  toolkit::DoEventsIfInput();
  if (!state_.builds.IsCurrent(ticket) || !main || main->IsDestroyed()) return;
  const text::Text blocks = JoinResultBlocks(page);
  if (!state_.builds.IsCurrent(ticket) || !main || main->IsDestroyed()) return;
  // The pattern only matches links on the catalogue root's host, port included.
  const std::vector<SearchResult> results = CutSearchResults(blocks, HostOf(CatalogueRoot()));
  // With no results the count caption keeps its previous text.
  if (results.empty()) return;
  main->Get("标签2").SetCaption(CountCaption(results.size()));

  if (!BuildCards(*main, results, ticket)) return;
  if (main && !main->IsDestroyed()) main->Get(kViewport).Show();
}

bool SearchPageBuilder::BuildCards(ui::Window& main, const std::vector<SearchResult>& results,
                                   const BuildTicket& ticket) {
  // The checks after each wait test this reference, since the main window may be destroyed
  // meanwhile.
  ui::WindowRef main_ref(&main);
  ui::Unit& panel = main.Get(kPanel);
  state_.visible_list_panel = &panel;
  // The posters come in while the cards are built.
  std::vector<text::Text> poster_urls;
  for (const SearchResult& result : results) poster_urls.push_back(result.poster_url);
  // Posters are fetched at 154 by 210 pixels; InUse points posters_ at this batch while it is in
  // use, which lets a newer RunSearch stop it.
  toolkit::PictureBatch posters(poster_urls, kPosterWidth, kPosterHeight);
  const toolkit::PictureBatch::InUse in_use(posters_, posters);
  ui::WindowRef card_window = windows_.Load(kCardWindow);
  if (!card_window) return false;
  card_window->SetParentUnit(&panel);
  // One slot per result; the slots after the point where a build stops early stay empty.
  cards_.assign(results.size(), ui::UnitRef());

  for (size_t n = 0; n < results.size(); ++n) {
    const SearchResult& result = results[n];
    ui::Unit& card_template = card_window->Get(kCardTemplate);
    ui::UnitRef card = card_window->Clone(card_template);
    if (!card) return false;
    cards_[n] = card;
    // Card n+1 is placed from the template's position, so with five to a row the sixth card starts
    // the second row.
    const CardPosition at =
        PlaceSearchCard(card_template.Left(), card_template.Top(), static_cast<int>(n) + 1);
    card->SetLeft(at.left);
    card->SetTop(at.top);
    // The wait runs window events: a newer search may take over meanwhile.
    ui::Picture poster = posters.Take(n);
    if (!state_.builds.IsCurrent(ticket) || !ui::IsAlive(card) || !main_ref ||
        main_ref->IsDestroyed())
      return false;
    // A poster that did not arrive is replaced by a blank picture of the same size, so the card
    // still shows.
    if (poster.isNull()) poster = ui::BlankPicture(kPosterWidth, kPosterHeight);
    card->SetDecodedPicture(poster);
    // The caption is the kind label, a line break and the title; the tag carries the result's
    // link.
    card->SetCaption(KindLabel(result.kind) + "\r\n" + result.title);
    card->SetTag(result.link);
    card->SetEnabled(true);
    card->Show();
    toolkit::DoEventsIfInput();
    // Events run after each card, so the card window itself is checked as well as the main window.
    if (!state_.builds.IsCurrent(ticket) || !card_window || card_window->IsDestroyed() ||
        !main_ref || main_ref->IsDestroyed())
      return false;
  }
  SizeAndShowPanel(main, *card_window, static_cast<int>(results.size()));
  toolkit::DoEventsIfInput();
  // True only when no newer search began during the final wait.
  return state_.builds.IsCurrent(ticket);
}

void SearchPageBuilder::SizeAndShowPanel(ui::Window& main, ui::Window& card_window, int count) {
  const ui::Unit& card = card_window.Get(kCardTemplate);
  const PanelSize size =
      SearchPanelSize(count, card.Left(), card.Top(), card.Width(), card.Height());
  // The card window is a child of the panel: the panel must be as large
  // for the cards to show, and the scroll range is read from it.
  ui::Unit& panel = main.Get(kPanel);
  panel.Move(panel.Left(), panel.Top(), size.width, size.height);
  ui::Unit& bar = main.Get("纵向滚动条1");
  // The scroll range is panel height minus viewport height: a panel 900 high in a viewport 600
  // high scrolls 300.
  bar.SetMaximum(size.height - main.Get(kViewport).Height());
  card_window.Move(0, 0, size.width, size.height);
  card_window.Show();
  // The bar is put back at the top for each new result page.
  bar.SetPosition(0);
}

}  // namespace lumo::catalogue
