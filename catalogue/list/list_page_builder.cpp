/*
 * Builds a list page when a list request's feedback arrives. It takes a build ticket, clears the
 * three list panels and the old card window, fetches the page and cuts it into items. It then
 * clones one card per item into a freshly loaded card window inside the visible panel, sizes the
 * panel and scroll bar, and shows the page number. Posters are fetched as one batch and taken card
 * by card. After each wait, StillOurs ends the build if a newer one has begun or the main window
 * is gone.
 */
#include "catalogue/list/list_page_builder.h"

#include "catalogue/list/list_regex_pattern.h"
#include "catalogue/list/page_box.h"
#include "catalogue/list/page_number.h"
#include "catalogue/site_addresses.h"
#include "platform/ui/events.h"
#include "toolkit/http_request_win_http.h"
#include "toolkit/picture_batch.h"
#include "toolkit/regex_object.h"
#include "toolkit/text_cut.h"
#include "toolkit/text_search.h"

namespace lumo::catalogue {
namespace {

constexpr const char* kListPanels[] = {"图片框_最受好评", "图片框_最近上映", "图片框_最近热映"};
constexpr const char* kLoadingPictures[] = {"图片框4_Loding", "图片框5_Loding", "图片框6_Loding"};
constexpr const char* kPageRow[] = {"超级按钮5", "超级按钮6", "超级按钮7", "超级按钮8",
                                    "超级按钮9", "超级按钮10", "超级按钮11"};
// The scroll bar's maximum is the panel height minus this value. Example: a panel 900 high gives a
// maximum of 312.
constexpr int kViewportHeight = 588;  // all three list viewports

struct PosterSize {
  int width;
  int height;
};
// Styles "1" and "2" fit the poster to 150 x 206 on the button; style "3"
// shows it in its 154 x 210 picture box, which stretches it to its size:
// it is decoded at that size straight away.
PosterSize PosterSizeOf(const text::Text& style) {
  return style == "3" ? PosterSize{154, 210} : PosterSize{150, 206};
}

// The key looked for in the list address, and the panel, ordering button and tab page that key
// selects.
struct OrderingMark {
  const char* key;
  const char* panel;
  const char* button;
  int page;
};
constexpr OrderingMark kOrderingMarks[] = {
    {"rankhot", "图片框_最近热映", "超级按钮5", 0},
    {"createtime", "图片框_最近上映", "超级按钮6", 1},
    {"rankpoint", "图片框_最受好评", "超级按钮7", 2},
};

}  // namespace

ListPageBuilder::ListPageBuilder(ui::WindowSystem& windows, CatalogueState& state)
    : windows_(windows), state_(state) {}

void ListPageBuilder::Bind() {
  windows_.Bind("OnListFeedback", [this](ui::Event&) { Build(); });
}

std::vector<CatalogueItem> ListPageBuilder::CutItems(const text::Text& page) {
  toolkit::RegexObject regex;
  std::vector<CatalogueItem> items;
  // If the pattern cannot be created, the result is an empty list, which Build treats as "nothing
  // to show".
  if (!regex.Create(ListRegexPattern(), page, false, false, true, true)) return items;
  const int count = regex.MatchCount();
  items.reserve(static_cast<size_t>(count));
  for (int i = 1; i <= count; ++i) {
    items.push_back({regex.SubMatchText(i, 1), regex.SubMatchText(i, 2),
                     regex.SubMatchText(i, 4), regex.SubMatchText(i, 5),
                     regex.SubMatchText(i, 7), regex.SubMatchText(i, 8),
                     regex.SubMatchText(i, 10)});
  }
  return items;
}

void ListPageBuilder::Build() {
  // The ticket is taken first, so an older build still running sees at its next check that it is
  // no longer current.
  const BuildTicket ticket = state_.builds.Begin(RequestKind::kList);
  // The posters of an older build are no longer wanted.
  if (posters_) posters_->Stop();
  ui::WindowRef main = windows_.Find("MainWindow");
  if (!main) return;
  // The panels are shrunk to zero and hidden, so no old cards show while the new page loads.
  for (const char* name : kListPanels) {
    main->Get(name).Move(main->Get(name).Left(), main->Get(name).Top(), 0, 0);
    main->Get(name).Hide();
  }
  if (ui::Window* old_cards = windows_.Find("ListCardWindow")) {
    old_cards->Hide();
    old_cards->Destroy();
  }
  // The old clones belonged to the destroyed card window and are dropped.
  cards_ = {};

  // The page is cut and its posters are asked for the moment it is there,
  // on the request's own thread (which goes on fetching them once the
  // request is done), while this thread still runs the window events of
  // the request; a newer build stops them. They come in while the cards
  // are built. (No page, no items.)
  toolkit::PictureBatch posters;
  // Keeps posters_ on this batch while the build runs, so a newer Build can stop it.
  const toolkit::PictureBatch::InUse in_use(posters_, posters);
  std::vector<CatalogueItem> items;
  // The callback runs on the request's thread and fills `items` there. Build reads `items` only
  // after this call returns.
  toolkit::HttpRequestWinHttp(state_.current_list_url, {},
                              [&items, &posters](const text::Text& page) {
                                items = CutItems(page);
                                std::vector<text::Text> poster_urls;
                                for (const CatalogueItem& item : items)
                                  poster_urls.push_back(item.poster_url);
                                posters.Start(poster_urls, toolkit::PictureBatch::FetchOn::
                                                               kThisHelperAfterItsJob);
                              });
  if (!StillOurs(ticket, main)) return;
  // An empty page, a failed fetch and a pattern that matched nothing all end here.
  if (items.empty()) {
    // Nothing is coming: no loading picture may go on turning.
    HideLoadingPictures(*main);
    return;
  }

  // A style the cards do not know is shown as the default one.
  style_ = (state_.list_style == "1" || state_.list_style == "2" || state_.list_style == "3")
               ? state_.list_style
               : text::Text("1");
  const PosterSize size = PosterSizeOf(style_);
  posters.DecodeAt(size.width, size.height);

  // MarkOrdering picks `visible_list_panel` from the address, so it must run before the card
  // window is parented to that panel.
  MarkOrdering(*main);
  for (const char* name : kLoadingPictures) main->Get(name).Show();
  ui::WindowRef card_window = windows_.Load("ListCardWindow");
  if (!card_window) return;
  // If no ordering key matched and no earlier panel exists, the card window stays without a parent
  // unit.
  if (ui::IsAlive(state_.visible_list_panel))
    card_window->SetParentUnit(state_.visible_list_panel.data());
  if (!BuildCards(main, *card_window, items, posters, ticket)) return;

  // Running window events inside BuildCards may have destroyed the card window.
  if (card_window && !card_window->IsDestroyed()) {
    SizeAndShowPanel(*main, *card_window, static_cast<int>(items.size()));
  }
  state_.current_episode_index = 0;
  for (const char* name : kListPanels) main->Get(name).Show();
  const text::Text page_number = toolkit::TextRightOf(state_.current_list_url, "&pageno=", -1);
  ShowPageNumber(main->Get("编辑框1"), page_number);
}

void ListPageBuilder::MarkOrdering(ui::Window& main) {
  for (const auto& mark : kOrderingMarks) {
    // A search result of 0 means the key is absent. The first key found wins, in the order
    // rankhot, createtime, rankpoint.
    if (toolkit::SearchForward(state_.current_list_url, mark.key, 1, true) == 0) continue;
    ui::Unit& panel = main.Get(mark.panel);
    state_.visible_list_panel = &panel;
    for (const char* name : kPageRow) main.Get(name).SetChecked(std::string(name) == mark.button);
    main.Get("选择夹1").SetCurrentPage(mark.page);
    // A new page always starts scrolled to the top.
    main.Get("纵向滚动条1").SetPosition(0);
    panel.SetTop(0);
    main.Get("图片框_金色滑块").SetLeft(main.Get(mark.button).Left());
    return;
  }
}

bool ListPageBuilder::StillOurs(const BuildTicket& ticket, const ui::WindowRef& main) const {
  return state_.builds.IsCurrent(ticket) && main && !main->IsDestroyed();
}

bool ListPageBuilder::BuildCards(const ui::WindowRef& main, ui::Window& card_window,
                                 const std::vector<CatalogueItem>& items,
                                 toolkit::PictureBatch& posters, const BuildTicket& ticket) {
  const CardStyle& layout = CardStyleOf(style_);
  const text::Text prefix = CardLinkPrefix();
  const PosterSize size = PosterSizeOf(style_);
  // A reference to the card window lets BuildCards notice if the window is destroyed while events
  // run.
  ui::WindowRef window(&card_window);
  for (size_t n = 0; n < items.size(); ++n) {
    const CatalogueItem& item = items[n];
    // PlaceCard counts cards from 1.
    const int i = static_cast<int>(n) + 1;
    if (style_ == "3") {
      ui::Unit& box_template = card_window.Get("图片框_父");
      ui::Unit& label_template = card_window.Get("标签_父");
      ui::UnitRef box = card_window.Clone(box_template);
      ui::UnitRef label = card_window.Clone(label_template);
      cards_.poster_boxes.push_back(box);
      cards_.caption_labels.push_back(label);
      // The caption label is placed from its own template, so it keeps its offset from the poster
      // box in every cell.
      const CardPosition at = PlaceCard(layout, box_template.Left(), box_template.Top(), i);
      const CardPosition label_at =
          PlaceCard(layout, label_template.Left(), label_template.Top(), i);
      box->SetLeft(at.left);
      box->SetTop(at.top);
      label->SetLeft(label_at.left);
      label->SetTop(label_at.top);
      // A poster that is no picture leaves the box empty.
      const ui::Picture poster = posters.Take(n);
      if (!StillOurs(ticket, main) || !ui::IsAlive(box) || !ui::IsAlive(label)) return false;
      box->SetDecodedPicture(poster);
      label->SetCaption(CardText(style_, item));
      box->SetTag(prefix + item.link);
      // The label carries the box's link, so clicking either part of a card gives the same
      // address.
      label->SetTag(box->Tag());
      box->Show();
      label->Show();
    } else {
      ui::Unit& card_template = card_window.Get(style_ == "1" ? "超级按钮_父1" : "超级按钮_父");
      ui::UnitRef card = card_window.Clone(card_template);
      cards_.cards.push_back(card);
      const CardPosition at = PlaceCard(layout, card_template.Left(), card_template.Top(), i);
      card->SetLeft(at.left);
      card->SetTop(at.top);
      // A poster that is no picture leaves the blank picture.
      ui::Picture poster = posters.Take(n);
      if (!StillOurs(ticket, main) || !ui::IsAlive(card)) return false;
      // The blank picture has the poster size of the style, so every card keeps its size.
      if (poster.isNull()) poster = ui::BlankPicture(size.width, size.height);
      card->SetDecodedPicture(poster);
      card->SetCaption(CardText(style_, item));
      card->SetTag(prefix + item.link);
      card->Show();
      card->SetEnabled(true);
    }
    // Running window events shows each card as it is made. It also lets clicks, and with them a
    // newer Build, run, so the build checks again afterwards.
    ui::ProcessPendingEvents();
    if (!StillOurs(ticket, main) || !window || window->IsDestroyed()) return false;
  }
  return true;
}

void ListPageBuilder::SizeAndShowPanel(ui::Window& main, ui::Window& card_window, int count) {
  const CardStyle& layout = CardStyleOf(style_);
  PanelSize size;
  if (style_ == "3") {
    const ui::Unit& box = card_window.Get("图片框_父");
    // In style "3" the caption label's height is added below the poster boxes.
    size = ListPanelSize(layout, count, box.Left(), box.Top(), box.Width(), box.Height(),
                         card_window.Get("标签_父").Height());
  } else {
    const ui::Unit& card = card_window.Get(style_ == "1" ? "超级按钮_父1" : "超级按钮_父");
    size = ListPanelSize(layout, count, card.Left(), card.Top(), card.Width(), card.Height());
  }
  if (ui::IsAlive(state_.visible_list_panel)) {
    ui::Unit& panel = *state_.visible_list_panel;
    panel.Move(panel.Left(), panel.Top(), size.width, size.height);
  }
  main.Get("纵向滚动条1").SetMaximum(size.height - kViewportHeight);
  card_window.Move(0, 0, size.width, size.height);
  // The loading pictures are hidden only once the cards are ready to show.
  HideLoadingPictures(main);
  card_window.Show();
}

void ListPageBuilder::HideLoadingPictures(ui::Window& main) {
  for (const char* name : kLoadingPictures) main.Get(name).Hide();
}

}  // namespace lumo::catalogue
