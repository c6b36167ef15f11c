/*
 * Loads the play records from the store and shows each one as a card cloned into a new
 * HistoryWindow inside the settings window's panel, most recent first. The posters arrive as a
 * batch while the cards are cloned. A generation counter lets a newer load, or a destroyed window,
 * stop an older load after any point where events run. A right click keeps the card and its parsed
 * tag. 播放 then hands the title and episode to the catalogue state and waits for OnDetailPageBuilt.
 * 删除 removes the record and its card, then renumbers and moves up the other cards.
 */
#include "catalogue/history/history_page.h"

#include <optional>
#include <string>

#include "catalogue/detail/title_opening.h"
#include "catalogue/list/list_scrolling.h"
#include "catalogue/stores/store_access.h"
#include "platform/ui/popup_menu.h"
#include "toolkit/picture_batch.h"
#include "toolkit/waiting.h"

namespace lumo::catalogue {
namespace {

using text::operator""_gbk;

constexpr const char* kCardTemplate = "超级按钮_历史列表";
constexpr const char* kPanel = "图片框_历史列表";
constexpr const char* kScrollBar = "纵向滚动条_设置";
constexpr int kPosterWidth = 110;
constexpr int kPosterHeight = 150;

text::Text StoreUnavailableStatus() {
  return "打开数据库文件失败，或数据库文件已被删除，请关闭本窗口后再重新加载一次。"_gbk;
}

text::Text LoadedStatus(int count) {
  return std::to_string(count) + "条播放历史记录数据已加载完毕。"_gbk;
}

}  // namespace

HistoryPage::HistoryPage(ui::WindowSystem& windows, CatalogueState& catalogue,
                         PlaybackState& playback, const StoreContext& stores)
    : windows_(windows), catalogue_(catalogue), playback_(playback), stores_(stores) {}

void HistoryPage::Bind() {
  windows_.Bind("OnHistoryPanelWheel", [this](ui::Event& e) {
    e.result = OnHistoryPanelWheel(e.wheel_delta) ? 1 : 0;
  });
  windows_.Bind("OnHistoryScrollChanged", [this](ui::Event&) { OnHistoryScrollChanged(); });
  windows_.Bind("OnHistoryCardRightReleased", [this](ui::Event& e) {
    if (e.sender) OnHistoryCardRightReleased(*e.sender);
    e.result = 0;
  });
  windows_.Bind("OnHistoryPlayClicked", [this](ui::Event&) { OnHistoryPlayClicked(); });
  windows_.Bind("OnDeleteHistoryClicked", [this](ui::Event&) { DeleteHistoryEntry(); });
  windows_.Bind("OnClearHistoryClicked", [this](ui::Event&) { OnClearHistoryClicked(); });
  windows_.Bind("OnHistoryWindowCreated", [](ui::Event& e) { e.window->Hide(); });
}

void HistoryPage::ShowStatus(const text::Text& status) {
  if (ui::Window* settings = Settings()) settings->Get("透明标签4").SetCaption(status);
}

void HistoryPage::CloseHistoryWindow() {
  if (ui::Window* history = windows_.Find("HistoryWindow")) {
    history->Hide();
    history->Destroy();
  }
}

void HistoryPage::LoadHistoryCards() {
  ui::WindowRef settings = Settings();
  if (!settings) return;
  // The cards are always built anew, in a new HistoryWindow.
  CloseHistoryWindow();
  cards_.clear();
  // A load started while this one lets events run raises the generation, and still_ours then makes
  // this load return.
  const unsigned load = ++load_generation_;
  // The posters of an older load are no longer wanted.
  if (posters_) posters_->Stop();
  if (!StoreFileExists(stores_, kHistoryStoreName)) {
    ShowStatus(StoreUnavailableStatus());
    return;
  }
  ShowStatus("正在读取播放历史记录数据中，请稍等..."_gbk);
  // A failed read counts as no records.
  const std::vector<PlayRecord> plays = ReadPlayHistory(stores_).value_or(std::vector<PlayRecord>{});
  const int n = static_cast<int>(plays.size());
  if (n == 0) {
    ShowStatus("亲，没有找到任何历史记录，请返回播放界面浏览观看！"_gbk);
    return;
  }
  ShowStatus("已找到"_gbk + std::to_string(n) +
             "条播放历史记录数据，正在加载中，请稍后..."_gbk);

  ui::WindowRef history = windows_.Load("HistoryWindow");
  if (!history) return;
  history->SetParentUnit(&settings->Get(kPanel));
  ui::Unit& card_template = history->Get(kCardTemplate);
  // A newer load, or the window closing, ends this one where it stands.
  auto still_ours = [&] {
    return load == load_generation_ && settings && !settings->IsDestroyed() && history &&
           !history->IsDestroyed();
  };
  cards_.assign(static_cast<size_t>(n), {});
  // The most recent play comes first; its posters come in while the cards
  // are built.
  std::vector<text::Text> poster_urls;
  // Records are stored oldest first; walking them backwards puts the posters in card order, so
  // poster k-1 belongs to card k.
  for (int q = n; q >= 1; --q) poster_urls.push_back(plays[static_cast<size_t>(q - 1)].poster_url);
  toolkit::PictureBatch posters(poster_urls, kPosterWidth, kPosterHeight);
  // Registers this batch in posters_ so that a later load can stop it.
  const toolkit::PictureBatch::InUse in_use(posters_, posters);
  for (int k = 1; k <= n; ++k) {
    // q is the record's 1-based number in the store; card 1 shows record n, and the tool tip shows
    // q.
    const int q = n - k + 1;
    const PlayRecord& play = plays[static_cast<size_t>(q - 1)];
    ui::UnitRef card = history->Clone(card_template);
    cards_[static_cast<size_t>(k - 1)] = card;
    const HistorySlot slot = HistoryCardSlot(k, card_template.Left(), card_template.Top());
    card->Move(slot.left, slot.top, card_template.Width(), card_template.Height());
    card->SetTag(HistoryCardTag(play));
    // Taking a poster can let events run, so the checks come after it.
    ui::Picture poster = posters.Take(static_cast<size_t>(k - 1));
    if (!still_ours()) return;
    // A card destroyed meanwhile is skipped while the later cards are still built.
    if (!ui::IsAlive(card)) continue;
    if (poster.isNull()) poster = ui::BlankPicture(kPosterWidth, kPosterHeight);
    card->SetDecodedPicture(poster);
    card->SetCaption(play.title);
    card->SetToolTip(std::to_string(q));
    card->Show();
    toolkit::DoEventsIfInput();
    if (!still_ours()) return;
  }
  // The width comes from the last card of the first row; e.g. n = 2 uses card 2: template width
  // plus card 2's left plus the template's left.
  const HistorySlot end_of_first_row =
      HistoryCardSlot(std::min(n, kHistoryColumns), card_template.Left(), card_template.Top());
  FitPanel(*history, *settings,
           n, card_template.Width() + end_of_first_row.left + card_template.Left());
  history->Show();
  ShowStatus(LoadedStatus(n));
}

void HistoryPage::FitPanel(ui::Window& history, ui::Window& settings, int last,
                           int panel_width) {
  const ui::Unit& card_template = history.Get(kCardTemplate);
  // E.g. the 7th card is in row 2, 360 below the template, so the height is template top + 360 +
  // card height + template top.
  const HistorySlot slot = HistoryCardSlot(last, card_template.Left(), card_template.Top());
  const int height = slot.top + card_template.Height() + card_template.Top();
  ui::Unit& panel = settings.Get(kPanel);
  panel.Move(panel.Left(), panel.Top(), panel_width, height);
  history.Move(0, 0, panel_width, height);
  // Cards that fit in the view give a negative range, which counts as 0.
  settings.Get(kScrollBar).SetMaximum(height - settings.Get("外形框3").Height());
}

bool HistoryPage::OnHistoryPanelWheel(int wheel_distance) {
  ui::Window* settings = Settings();
  if (!settings) return false;
  ui::Unit& bar = settings->Get(kScrollBar);
  if (!StepScrollBarByWheel(bar, wheel_distance)) return false;
  // The panel moves up by the bar's position, so the cards scroll.
  settings->Get(kPanel).SetTop(-bar.Position());
  return true;
}

void HistoryPage::OnHistoryScrollChanged() {
  if (ui::Window* settings = Settings())
    settings->Get(kPanel).SetTop(-settings->Get(kScrollBar).Position());
}

void HistoryPage::OnHistoryCardRightReleased(ui::Unit& card) {
  // Kept only; 播放 and 删除 read them later.
  clicked_card_ = &card;
  clicked_target_ = ReadHistoryCardTag(card.Tag());
  ui::PopupMenu(card.window(), "操作");
}

void HistoryPage::OnHistoryPlayClicked() {
  // The automatic play of the stored episode is not recorded, so the
  // title keeps its place in the history.
  playback_.skip_history_once = true;
  // Lets OnDetailPageBuilt undo both settings when the built page plays nothing.
  awaiting_replay_ = true;
  catalogue_.replay_episode_index = clicked_target_.episode_index;
  OpenTitle(windows_, catalogue_, clicked_target_.item_link);
  if (ui::Window* player = windows_.Find("PlayerWindow")) player->BringToFront();
  // Destroying the settings window also ends a load still running, through its still_ours check.
  if (ui::Window* settings = Settings()) settings->Destroy();
}

void HistoryPage::OnDetailPageBuilt(bool replay_clicked) {
  // Only the build that 播放 asked for is handled, and only once.
  if (!awaiting_replay_) return;
  awaiting_replay_ = false;
  if (replay_clicked) return;
  // Nothing was played for the history page: the user's next play is an
  // ordinary one, recorded, and the episode number belongs to no title.
  playback_.skip_history_once = false;
  catalogue_.replay_episode_index = 0;
}

void HistoryPage::DeleteHistoryEntry() {
  if (!StoreFileExists(stores_, kHistoryStoreName)) {
    catalogue_.replay_episode_index = 0;
    return;
  }
  // Gives the number of records left, or nothing when no record was removed.
  const std::optional<int> remaining = RemovePlayHistory(stores_, clicked_target_.item_link);
  if (!remaining) {
    // Nothing was deleted: the cards stay as they are, and no count of 0
    // suggests that the history is gone.
    ShowStatus(StoreUnavailableStatus());
    catalogue_.replay_episode_index = 0;
    return;
  }
  const int count = *remaining;
  ui::WindowRef history = windows_.Find("HistoryWindow");
  // The card is destroyed only while it is still alive and belongs to the current HistoryWindow;
  // it may come from an earlier window.
  if (history && ui::IsAlive(clicked_card_) && &clicked_card_->window() == history.data())
    history->DestroyUnit(*clicked_card_);

  // The cards after the deleted one close the gap; every tool tip shows
  // its card's record number again.
  int survivors = 0;
  if (history) {
    std::vector<ui::UnitRef> cards;
    // Each card is found again by enumerating the window's units cloned from the template. Their
    // record numbers then count down from the number of survivors.
    for (ui::Unit* card : history->EnumerateUnits(kCardTemplate, ui::UnitKind::kSuperButton))
      cards.emplace_back(card);
    survivors = static_cast<int>(cards.size());
    const ui::Unit& card_template = history->Get(kCardTemplate);
    for (int k = 1; k <= survivors; ++k) {
      ui::UnitRef& card = cards[static_cast<size_t>(k - 1)];
      if (!ui::IsAlive(card)) continue;
      const HistorySlot slot = HistoryCardSlot(k, card_template.Left(), card_template.Top());
      card->SetLeft(slot.left);
      card->SetTop(slot.top);
      // E.g. 4 survivors get tool tips 4, 3, 2 and 1, most recent first.
      card->SetToolTip(std::to_string(survivors - k + 1));
      toolkit::DoEventsIfInput();
      if (!history || history->IsDestroyed()) break;
    }
  }
  ShowStatus(LoadedStatus(count));
  ui::Window* settings = Settings();
  // With no records left the window is closed; otherwise the panel keeps its width and its height
  // is fitted to the remaining cards.
  if (count == 0) CloseHistoryWindow();
  else if (history && !history->IsDestroyed() && settings && survivors > 0)
    FitPanel(*history, *settings, survivors, settings->Get(kPanel).Width());
  // The episode number is reset on every path out of a delete.
  catalogue_.replay_episode_index = 0;
}

void HistoryPage::OnClearHistoryClicked() {
  if (!StoreFileExists(stores_, kHistoryStoreName)) return;
  ClearPlayHistory(stores_);
  CloseHistoryWindow();
  ShowStatus("清空完毕。"_gbk);
}

}  // namespace lumo::catalogue
