/*
 * Turns the category, ordering and page choices in the main window into list requests. Each
 * handler updates the checked buttons, sliders and tab page, writes `state_.current_list_url`, and
 * asks for the page with a list request. Addresses come from a category-by-ordering table. Paging
 * splits the page number out of the current address and writes a neighbouring or typed one back.
 * Bind attaches each handler to its named window event.
 */
#include "catalogue/list/list_navigation.h"

#include <Qt>
#include <array>
#include <string>

#include "catalogue/list/page_box.h"
#include "catalogue/list/page_number.h"
#include "catalogue/site_addresses.h"
#include "platform/ui/events.h"

namespace lumo::catalogue {
namespace {

// [category][ordering]; nullptr where the site has no such list.
constexpr const char* kListPaths[4][3] = {
    {"/dianshi/list?rank=rankhot&cat=all&area=all&act=all&year=all&pageno=1", nullptr,
     "/dianshi/list?cat=all&year=all&area=all&act=all&rank=rankpoint&pageno=1"},
    {"/dianying/list?rank=rankhot&cat=all&area=all&act=all&year=all&pageno=1",
     "/dianying/list?cat=all&year=all&area=all&act=all&rank=createtime&pageno=1",
     "/dianying/list?cat=all&year=all&area=all&act=all&rank=rankpoint&pageno=1"},
    {"/zongyi/list?rank=rankhot&cat=all&area=all&act=all&pageno=1",
     "/zongyi/list?cat=all&act=all&area=all&rank=createtime&pageno=1", nullptr},
    {"/dongman/list?rank=rankhot&cat=all&area=all&year=all&pageno=1",
     "/dongman/list?cat=all&year=all&area=all&rank=createtime&pageno=1", nullptr},
};

constexpr std::array<const char*, 4> kCategoryButtons = {"超级按钮1", "超级按钮2",
                                                         "超级按钮3", "超级按钮4"};
constexpr std::array<const char*, 3> kOrderingButtons = {"超级按钮5", "超级按钮6",
                                                         "超级按钮7"};
constexpr std::array<const char*, 4> kPageButtons = {"超级按钮8", "超级按钮9",
                                                     "超级按钮10", "超级按钮11"};

}  // namespace

const char* ListPath(Category category, Ordering ordering) {
  // The enum values index the table directly. A missing list is returned as "" rather than null,
  // so callers can test its first character.
  const char* path = kListPaths[static_cast<int>(category)][static_cast<int>(ordering)];
  return path ? path : "";
}

ListNavigation::ListNavigation(ui::WindowSystem& windows, CatalogueState& state)
    : windows_(windows), state_(state) {}

void ListNavigation::Request(const text::Text& address) {
  state_.current_list_url = address;
  AskForPage(windows_, state_, RequestKind::kList);
}

void ListNavigation::ShowCategory(Category category) {
  ui::Window* main = Main();
  if (!main) return;
  ui::Unit& button = main->Get(kCategoryButtons[static_cast<int>(category)]);
  main->Get("透明标签_遮挡").SetTop(button.Top());
  if (ui::Window* cards = windows_.Find("ListCardWindow")) cards->Hide();
  main->Get("选择夹1").SetCurrentPage(0);
  main->Get("图片框_绿色滑块").SetTop(button.Top());
  // Only the chosen category's button stays checked. A new category always starts on the hot
  // ordering with no page button checked.
  for (const char* name : kCategoryButtons) main->Get(name).SetChecked(name == button.name());
  main->Get("超级按钮5").SetChecked(true);
  for (const char* name : {"超级按钮6", "超级按钮7"}) main->Get(name).SetChecked(false);
  for (const char* name : kPageButtons) main->Get(name).SetChecked(false);
  // The newest and best-rated buttons are hidden where the table has no path. TV has no newest
  // list, and variety and anime have no best-rated list.
  main->Get("超级按钮6").SetVisible(*ListPath(category, Ordering::kNewest) != '\0');
  main->Get("超级按钮7").SetVisible(*ListPath(category, Ordering::kBestRated) != '\0');
  const int left = main->Get("超级按钮5").Left();
  main->Get("图片框_金色滑块").SetLeft(left);
  main->Get("透明标签_遮挡1").SetLeft(left);
  // Every category has a hot list, so choosing a category always sends a request.
  Request(CatalogueRoot() + ListPath(category, Ordering::kHot));
}

void ListNavigation::ShowOrdering(Ordering ordering) {
  ui::Window* main = Main();
  if (!main) return;
  // The ordering's value is both the tab page and the table column.
  const int index = static_cast<int>(ordering);
  ui::Unit& button = main->Get(kOrderingButtons[index]);
  main->Get("选择夹1").SetCurrentPage(index);
  main->Get("图片框_金色滑块").SetLeft(button.Left());
  main->Get("透明标签_遮挡1").SetLeft(button.Left());
  for (const char* name : kOrderingButtons) main->Get(name).SetChecked(name == button.name());
  for (const char* name : kPageButtons) main->Get(name).SetChecked(false);
  // Requests the ordering for the first checked category. If that category has no such list, the
  // loop skips it and ends without a request.
  for (int c = 0; c < 4; ++c) {
    const char* path = ListPath(static_cast<Category>(c), ordering);
    if (*path == '\0') continue;  // this category has no such list
    if (!main->Get(kCategoryButtons[c]).Checked()) continue;
    Request(CatalogueRoot() + path);
    return;
  }
}

void ListNavigation::ShowPreviousPage() {
  const PagedAddress address = SplitPagedAddress(state_.current_list_url);
  // The page stays within kFirstListPage..kLastListPage. At either limit the click does nothing.
  if (address.page > kFirstListPage) Request(WithPage(address.base, address.page - 1));
}

void ListNavigation::ShowNextPage() {
  const PagedAddress address = SplitPagedAddress(state_.current_list_url);
  if (address.page < kLastListPage) Request(WithPage(address.base, address.page + 1));
}

void ListNavigation::GoToEnteredPage() {
  ui::Window* main = Main();
  if (!main) return;
  const PagedAddress address = SplitPagedAddress(state_.current_list_url);
  ui::Unit& box = main->Get("编辑框1");
  const text::Text typed = box.Content();
  // Retyping the page already shown sends no request.
  if (typed == std::to_string(address.page)) return;
  const long page = TextToInteger(typed);
  // A number outside the allowed range puts the current page back into the box instead of
  // requesting anything.
  if (page >= kFirstListPage && page <= kLastListPage) {
    // The number as it was read, so nothing else typed reaches the address.
    ShowPageNumber(box, std::to_string(page));
    Request(WithPage(address.base, page));
  } else {
    ShowPageNumber(box, std::to_string(address.page));
  }
}

// There are three outcomes. nullopt leaves the event's result untouched, false refuses the key in
// an empty box, and true reports that Enter was handled. Pending window events are run before true
// is returned.
std::optional<bool> ListNavigation::OnPageBoxKeyUp(int key) {
  ui::Window* main = Main();
  if (!main) return std::nullopt;
  if (main->Get("编辑框1").Content().empty()) return false;
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    GoToEnteredPage();
    ui::ProcessPendingEvents();
    return true;
  }
  return std::nullopt;
}

void ListNavigation::Bind() {
  // Wraps each parameterless handler so it can be bound to an event, ignoring the event itself.
  auto bind = [this](const char* name, auto action) {
    windows_.Bind(name, [action](ui::Event&) { action(); });
  };
  bind("ShowTvHotList", [this] { ShowCategory(Category::kTv); });
  bind("ShowMovieHotList", [this] { ShowCategory(Category::kMovie); });
  bind("ShowVarietyHotList", [this] { ShowCategory(Category::kVariety); });
  bind("ShowAnimeHotList", [this] { ShowCategory(Category::kAnime); });
  bind("ShowHotOrdering", [this] { ShowOrdering(Ordering::kHot); });
  bind("ShowNewestOrdering", [this] { ShowOrdering(Ordering::kNewest); });
  bind("ShowBestRatedList", [this] { ShowOrdering(Ordering::kBestRated); });
  bind("ShowPreviousPage", [this] { ShowPreviousPage(); });
  bind("ShowNextPage", [this] { ShowNextPage(); });
  bind("GoToEnteredPage", [this] { GoToEnteredPage(); });
  windows_.Bind("OnPageBoxKeyUp", [this](ui::Event& e) {
    // The event's result is written only when the handler has a verdict: 1 for Enter handled, 0
    // for an empty box.
    if (auto result = OnPageBoxKeyUp(e.key)) e.result = *result ? 1 : 0;
  });
}

}  // namespace lumo::catalogue
