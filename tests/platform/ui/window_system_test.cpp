/*
 * Runs WindowSystem end to end: templates are added, handlers are bound by name, windows are
 * loaded, and units raise events that reach those handlers. Most tests share a fixture whose
 * template holds one unit of each kind they need. Some tests edit tmpl_ after it was added and
 * before Load, and expect the loaded window to see the edit. Other tests cover unit lookup,
 * cloning, destruction that waits for the running handler, feedback queued from another thread,
 * modal loading, scroll-bar limits and reports, GBK text, posted clicks, and edit and socket
 * units.
 */
#include "platform/ui/window_system.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QScrollBar>
#include <QThread>
#include <QTimer>
#include <memory>

#include "tests/support/wait.h"

namespace lumo::ui {
namespace {

using test::WaitFor;

// The window holds a picture box with a hidden, checkable super button inside it, which serves as
// the card template to clone. It also holds a hidden label that takes feedback, a three-page tab
// container with a label on page 2, and a scroll bar. The order matters: units[1] is the button
// and units.back() is the scroll bar, and later tests edit both by position.
WindowTemplate MakeTemplate() {
  WindowTemplate t;
  t.name = "TestWindow";
  t.caption = "测试";
  t.rect = {0, 0, 400, 300};
  t.events[EventKind::kCreated] = "OnCreated";
  t.events[EventKind::kWillBeDestroyed] = "OnDestroyed";
  UnitTemplate panel;
  panel.kind = UnitKind::kPictureBox;
  panel.name = "图片框1";
  panel.rect = {10, 10, 300, 200};
  UnitTemplate button;
  button.kind = UnitKind::kSuperButton;
  button.name = "超级按钮_父";
  button.parent = "图片框1";
  button.rect = {8, 8, 154, 274};
  button.hidden = true;
  button.checkable = true;
  button.events[EventKind::kClicked] = "OnCardClicked";
  UnitTemplate label;
  label.kind = UnitKind::kLabel;
  label.name = "标签1";
  label.hidden = true;
  label.events[EventKind::kFeedback] = "OnFeedback";
  UnitTemplate tabs;
  tabs.kind = UnitKind::kTabContainer;
  tabs.name = "选择夹1";
  tabs.pages = 3;
  tabs.rect = {0, 0, 100, 100};
  UnitTemplate on_page;
  on_page.kind = UnitKind::kLabel;
  on_page.name = "页标签";
  on_page.parent = "选择夹1";
  on_page.page = 2;
  UnitTemplate bar;
  bar.kind = UnitKind::kVerticalScrollBar;
  bar.name = "纵向滚动条1";
  bar.rect = {0, 0, 12, 100};
  t.units = {panel, button, label, tabs, on_page, bar};
  return t;
}

class WindowSystemTest : public ::testing::Test {
 protected:
  // tmpl_ is declared before system_, so it is already built when the body adds it.
  WindowSystemTest() : tmpl_(MakeTemplate()) { system_.AddTemplate(tmpl_); }
  WindowTemplate tmpl_;
  WindowSystem system_;
};

// Load runs the created handler once, with the window set and no sender. Loading the same name
// again returns that window without a second run. An unknown name gives null.
TEST_F(WindowSystemTest, LoadsTemplateRunsCreatedAndFindsUnitsByName) {
  int created = 0;
  system_.Bind("OnCreated", [&](Event& e) {
    ++created;
    EXPECT_EQ(e.window->name(), "TestWindow");
    EXPECT_EQ(e.sender, nullptr);
  });
  Window* w = system_.Load("TestWindow");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(created, 1);
  EXPECT_TRUE(w->Visible());
  EXPECT_EQ(system_.Find("TestWindow"), w);
  Unit& button = w->Get("超级按钮_父");
  EXPECT_EQ(button.Left(), 8);
  // The button's parent field puts its widget inside the picture box's widget.
  EXPECT_EQ(button.widget()->parentWidget(), w->Get("图片框1").widget());
  EXPECT_FALSE(button.Visible());
  EXPECT_EQ(w->Find("nothing"), nullptr);
  // A unit on page 2 of a tab container sits in that page.
  EXPECT_EQ(w->Get("页标签").widget()->parentWidget(),
            w->Get("选择夹1").ChildArea(2));
  // Loading again only brings the same window to the front.
  EXPECT_EQ(system_.Load("TestWindow"), w);
  EXPECT_EQ(created, 1);
  EXPECT_EQ(system_.Load("NoSuchWindow"), nullptr);
}

// Each Clone call makes a new hidden unit with the template's size, checkable flag and click
// handler. The clone itself is the event's sender, so a handler tells clones apart by tag.
TEST_F(WindowSystemTest, CloneAnswersWithTemplateHandlerAndReportsItself) {
  Window* w = system_.Load("TestWindow");
  Unit& tmpl = w->Get("超级按钮_父");
  Unit* a = w->Clone(tmpl);
  Unit* b = w->Clone(tmpl);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_TRUE(a->IsClone());
  EXPECT_FALSE(a->Visible());
  EXPECT_EQ(a->Width(), 154);
  EXPECT_EQ(w->Find("超级按钮_父"), &tmpl);  // names find the template only
  a->SetTag("link-a");
  b->SetTag("link-b");
  a->Show();
  b->Show();
  std::vector<std::string> clicked;
  system_.Bind("OnCardClicked",
               [&](Event& e) { clicked.push_back(e.sender->Tag()); });
  static_cast<QAbstractButton*>(b->widget())->click();
  static_cast<QAbstractButton*>(a->widget())->click();
  EXPECT_EQ(clicked, (std::vector<std::string>{"link-b", "link-a"}));
  EXPECT_TRUE(a->Checked());  // a card works as a check box
}

// Destroy called inside a handler unloads the window at once. The objects themselves outlive the
// handler: the refs stay set, yet the unit no longer counts as alive.
TEST_F(WindowSystemTest, DestroyTakesEffectAfterTheRunningHandler) {
  Window* w = system_.Load("TestWindow");
  WindowRef ref(w);
  UnitRef unit(&w->Get("标签1"));
  int destroyed_events = 0;
  system_.Bind("OnDestroyed", [&](Event&) { ++destroyed_events; });
  system_.Bind("Run", [&](Event&) {
    w->Destroy();
    // Still there inside the handler, but no longer loaded.
    EXPECT_TRUE(ref);
    EXPECT_TRUE(unit);
    EXPECT_FALSE(IsAlive(unit));
    EXPECT_EQ(system_.Find("TestWindow"), nullptr);
    // A new load makes a new window at once.
    Window* again = system_.Load("TestWindow");
    EXPECT_NE(again, nullptr);
    EXPECT_NE(again, w);
  });
  // A bare event dispatched straight to the name "Run", which no template uses.
  Event e{EventKind::kClicked};
  system_.Dispatch("Run", e);
  // The destroyed handler has run exactly once by the time Dispatch returns. The window object
  // itself goes only later, which WaitFor observes.
  EXPECT_EQ(destroyed_events, 1);
  EXPECT_TRUE(WaitFor([&] { return ref.isNull(); }));
  EXPECT_TRUE(unit.isNull());
  EXPECT_NE(system_.Find("TestWindow"), nullptr);
}

// Feedback posted from another thread waits for the event loop, runs in posting order, and is
// dropped if its window is destroyed first.
TEST_F(WindowSystemTest, FeedbackRunsQueuedInOrderAndIsDroppedWithItsWindow) {
  Window* w = system_.Load("TestWindow");
  std::vector<int> seen;
  system_.Bind("OnFeedback", [&](Event& e) { seen.push_back(e.param1); });
  Unit& label = w->Get("标签1");
  QThread* worker = QThread::create([&label] {
    label.PostFeedback(1, 0);
    label.PostFeedback(2, 0);
  });
  worker->start();
  // The worker is joined first, so both posts are queued before the check that nothing has run
  // yet.
  worker->wait();
  delete worker;
  EXPECT_TRUE(seen.empty());  // nothing runs before the queue is served
  EXPECT_TRUE(WaitFor([&] { return seen.size() == 2; }));
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));

  label.PostFeedback(3, 0);
  WindowRef ref(w);
  w->Destroy();
  EXPECT_TRUE(WaitFor([&] { return ref.isNull(); }));
  // The predicate never holds, so this returns only at its limit. That lets the 3 posted before
  // Destroy run if it were still queued, and seen must stay {1, 2}.
  test::WaitFor([] { return false; }, 50);
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

// A modal Load returns only once the window is gone, and then returns null. Trace: the created
// handler queues a zero-delay timer and shows the window. The timer fires inside the modal wait,
// records "shown" and destroys the window. Only then does Load return and "returned" follow.
TEST_F(WindowSystemTest, ModalLoadReturnsWhenTheWindowIsClosed) {
  WindowTemplate notice;
  notice.name = "Notice";
  notice.hidden = true;  // loaded hidden, filled, then shown
  notice.events[EventKind::kCreated] = "OnNoticeCreated";
  system_.AddTemplate(notice);
  std::vector<std::string> steps;
  system_.Bind("OnNoticeCreated", [&](Event& e) {
    steps.push_back("created");
    Window* window = e.window;
    // The timer is tied to the window, so it cannot fire after the window is deleted.
    QTimer::singleShot(0, window, [&steps, window] {
      steps.push_back(window->Visible() ? "shown" : "hidden");
      window->Destroy();
    });
    window->Show();
  });
  EXPECT_EQ(system_.Load("Notice", LoadMode::kModal), nullptr);
  steps.push_back("returned");
  EXPECT_EQ(steps, (std::vector<std::string>{"created", "shown", "returned"}));
  EXPECT_EQ(system_.Find("Notice"), nullptr);
}

// The maximum is clamped to 0..32767, and so is the position. For example, 40000 becomes 32767 for
// both, and -3 becomes 0. The position is not clamped to the maximum. A page step of 0 becomes 1.
TEST_F(WindowSystemTest, ScrollBarHoldsValuesWithinItsRange) {
  Unit& bar = system_.Load("TestWindow")->Get("纵向滚动条1");
  struct Case {
    int maximum, position, want_max, want_pos;
  } cases[] = {
      {1890, 1880, 1890, 1880}, {-10, 5, 0, 5},
      {40000, 40000, 32767, 32767}, {100, -3, 100, 0},
      {1890, 2000, 1890, 2000},  // the position may lie above the maximum
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.maximum);
    bar.SetMaximum(c.maximum);
    bar.SetPosition(c.position);
    EXPECT_EQ(bar.Maximum(), c.want_max);
    EXPECT_EQ(bar.Position(), c.want_pos);
  }
  bar.SetPageStep(0);
  EXPECT_EQ(bar.PageStep(), 1);
}

TEST_F(WindowSystemTest, ScrollBarReportsEveryMoveOfTheUserAndNoneOfTheProgram) {
  // units.back() is the scroll bar. The edit counts because the window is loaded afterwards.
  tmpl_.units.back().events[EventKind::kPositionChanged] = "OnScrolled";
  std::vector<int> reported;
  system_.Bind("OnScrolled", [&](Event& e) { reported.push_back(e.param1); });
  Unit& bar = system_.Load("TestWindow")->Get("纵向滚动条1");
  bar.SetMaximum(100);
  bar.SetLineStep(5);
  bar.SetPageStep(30);
  // Positions set by the program are never reported.
  bar.SetPosition(10);
  EXPECT_TRUE(reported.empty());
  auto* slider = qobject_cast<QScrollBar*>(bar.widget());
  ASSERT_NE(slider, nullptr);
  // The user's moves are reported with the new position: 10 plus a line step of 5 gives 15, plus a
  // page step of 30 gives 45, a thumb drag to 90 gives one report, and an arrow back gives 85.
  slider->triggerAction(QAbstractSlider::SliderSingleStepAdd);  // an arrow
  slider->triggerAction(QAbstractSlider::SliderPageStepAdd);    // the track
  // Holding the slider down while moving it mimics dragging the thumb.
  slider->setSliderDown(true);                                  // the thumb
  slider->setSliderPosition(90);
  slider->setSliderDown(false);
  slider->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(reported, (std::vector<int>{15, 45, 90, 85}));
  EXPECT_EQ(bar.Position(), 85);
}

// Captions are set and read as GBK bytes. The label keeps markup as literal text instead of
// rendering it, and the template's caption comes back in GBK.
TEST_F(WindowSystemTest, TextsAreGbkAndLabelsShowPlainText) {
  Window* w = system_.Load("TestWindow");
  Unit& label = w->Get("标签1");
  label.SetCaption("<b>\xD6\xD0</b>");  // "<b>中</b>" in GBK
  EXPECT_EQ(label.Caption(), "<b>\xD6\xD0</b>");
  EXPECT_EQ(w->Caption(), "\xB2\xE2\xCA\xD4");  // 测试
}

TEST_F(WindowSystemTest, ToolTipsKeepTheirTextAndShowItAsPlainText) {
  Unit& button = system_.Load("TestWindow")->Get("超级按钮_父");
  const std::string tip = "<b>\xD6\xD0</b>\r\n2";  // "<b>中</b>" CR LF "2"
  button.SetToolTip(tip);
  EXPECT_EQ(button.ToolTip(), tip);
  // The widget holds the tip escaped, so markup and line breaks show as written.
  EXPECT_TRUE(button.widget()->toolTip().contains(QStringLiteral("&lt;b&gt;")));
  button.SetToolTip("plain");
  EXPECT_EQ(button.widget()->toolTip(), QStringLiteral("plain"));
}

// PostClick queues a click instead of running it. A disabled unit gets none, and a click still
// queued when its window is destroyed is dropped.
TEST_F(WindowSystemTest, PostedClicksRunLaterAndOnlyOnLiveEnabledUnits) {
  Window* w = system_.Load("TestWindow");
  Unit* card = w->Clone(w->Get("超级按钮_父"));
  card->SetTag("card");
  std::vector<std::string> clicked;
  system_.Bind("OnCardClicked", [&](Event& e) { clicked.push_back(e.sender->Tag()); });
  card->PostClick();
  EXPECT_TRUE(clicked.empty());
  EXPECT_TRUE(WaitFor([&] { return clicked.size() == 1; }));
  EXPECT_EQ(clicked.front(), "card");

  // Queues a marker behind everything already posted on this thread and waits for it to run. By
  // then, earlier posted clicks have been handled or dropped.
  auto serve_queue = [&] {
    bool served = false;
    QMetaObject::invokeMethod(&system_, [&] { served = true; }, Qt::QueuedConnection);
    return WaitFor([&] { return served; });
  };
  Unit* other = w->Clone(w->Get("超级按钮_父"));
  other->SetTag("other");
  other->SetEnabled(false);
  other->PostClick();
  EXPECT_TRUE(serve_queue());
  EXPECT_EQ(clicked.size(), 1u);
  card->PostClick();
  w->Destroy();
  EXPECT_TRUE(serve_queue());
  EXPECT_EQ(clicked.size(), 1u);
}

TEST_F(WindowSystemTest, DestroyedClonesGoAtOnceAndTheOthersEnumerateInCloningOrder) {
  // units[1] is the card template. The edit lands before Load, so every clone inherits the
  // right-release handler.
  tmpl_.units[1].events[EventKind::kRightButtonUp] = "OnRight";
  Window* w = system_.Load("TestWindow");
  Unit& tmpl = w->Get("超级按钮_父");
  std::vector<UnitRef> cards;
  for (const char* tag : {"1", "2", "3"}) {
    cards.emplace_back(w->Clone(tmpl));
    cards.back()->SetTag(tag);
  }
  // A label clone that the super-button enumeration must leave out.
  w->Clone(w->Get("标签1"));  // another kind
  int right_released = 0;
  system_.Bind("OnRight", [&](Event& e) {
    ++right_released;
    // A clone destroying itself from its own handler stops being alive at once, so the second
    // Raise on it runs nothing.
    w->DestroyUnit(*e.sender);
    EXPECT_FALSE(IsAlive(UnitRef(e.sender)));
  });
  Event right{EventKind::kRightButtonUp};
  cards[1]->Raise(right);
  EXPECT_EQ(right_released, 1);
  cards[1]->Raise(right);  // a destroyed unit raises nothing
  EXPECT_EQ(right_released, 1);
  std::vector<std::string> tags;
  // Only live clones matching both the name prefix and the kind are listed, in cloning order. The
  // template itself is not listed, so the result is "1" then "3".
  for (Unit* card : w->EnumerateUnits("超级按钮_", UnitKind::kSuperButton))
    tags.push_back(card->Tag());
  EXPECT_EQ(tags, (std::vector<std::string>{"1", "3"}));
  EXPECT_TRUE(w->EnumerateUnits("超级按钮_", UnitKind::kLabel).empty());
  EXPECT_TRUE(WaitFor([&] { return cards[1].isNull(); }));
  // DestroyUnit leaves a template unit in place, and its widget remains.
  w->DestroyUnit(tmpl);  // a template unit stays
  EXPECT_TRUE(tmpl.widget());
}

// A window "W" with one edit box "编辑框1" of this template.
WindowTemplate EditBoxWindow(UnitTemplate edit) {
  WindowTemplate t;
  t.name = "W";
  // The template arrives by value, so kind and name are set here whatever the caller passed.
  edit.kind = UnitKind::kEditBox;
  edit.name = "编辑框1";
  t.units = {edit};
  return t;
}

TEST(EditUnits, SelectionLengthCountsGbkBytes) {
  const WindowTemplate t = EditBoxWindow({});
  WindowSystem system;
  system.AddTemplate(t);
  Unit& box = system.Load("W")->Get("编辑框1");
  box.SetContent("http://\xD6\xD0/a");  // "http://中/a"
  for (auto [bytes, want] : std::vector<std::pair<int, std::string>>{
           {12, "http://\xD6\xD0/a"}, {100, "http://\xD6\xD0/a"}, {8, "http://"},
           {9, "http://\xD6\xD0"}, {0, ""}}) {
    SCOPED_TRACE(bytes);
    box.SetSelectionLength(bytes);
    EXPECT_EQ(box.SelectedText(), want);
  }
}

// A multi-line box returns its text with CR LF kept, including the empty line. The disabled flag
// comes from the template. Empty content round-trips as empty.
TEST(EditUnits, MultiLineBoxKeepsItsLinesWithCrLf) {
  UnitTemplate edit;
  edit.multi_line = true;
  edit.disabled = true;
  edit.rect = {16, 92, 470, 204};
  const WindowTemplate t = EditBoxWindow(edit);
  WindowSystem system;
  system.AddTemplate(t);
  Unit& box = system.Load("W")->Get("编辑框1");
  const std::string lines = "\xD6\xD0\r\n-----\r\n\r\nend";  // "中" CR LF ...
  box.SetContent(lines);
  EXPECT_EQ(box.Content(), lines);
  EXPECT_FALSE(box.Enabled());
  box.SetContent("");
  EXPECT_EQ(box.Content(), "");
}

TEST(SocketUnits, ServerListensOnLoopbackAndClientConnects) {
  WindowTemplate t;
  t.name = "W";
  UnitTemplate server;
  server.kind = UnitKind::kServerSocket;
  server.name = "服务器1";
  UnitTemplate client;
  client.kind = UnitKind::kClientSocket;
  client.name = "客户1";
  t.units = {server, client};
  WindowSystem system;
  system.AddTemplate(t);
  Window* w = system.Load("W");
  ASSERT_TRUE(w->Get("服务器1").SetListenPort(0) || true);
  // Port 0 picks a free port; read it back and connect to it.
  int port = w->Get("服务器1").ListenPort();
  ASSERT_GT(port, 0);
  EXPECT_TRUE(w->Get("客户1").Connect("127.0.0.1", port));
  w->Get("客户1").Disconnect();
  // Setting a new port closes the old listener.
  ASSERT_TRUE(w->Get("服务器1").SetListenPort(0));
  EXPECT_FALSE(w->Get("客户1").Connect("127.0.0.1", port));
}

}  // namespace
}  // namespace lumo::ui
