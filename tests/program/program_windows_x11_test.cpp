// The program's windows as other programs see them on a real X server with
// a window manager: found once by caption or class, each stays the same X
// window while the player plays docked on the real engine, is pinned,
// detached into its host, pinned there, brought to the front by an episode
// click and brought back; and what the user opens while start-up's update
// check waits.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <chrono>
#include <filesystem>
#include <future>

#include "catalogue/stores/interface_store.h"
#include "catalogue/stores/store_settings.h"
#include "platform/db/engine.h"
#include "platform/text/qtext.h"
#include "tests/support/demo_site.h"
#include "tests/support/fixture_server.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wait.h"
#include "tests/support/x_client_run.h"
#include "tests/support/x_server.h"

namespace lumo::shell {
namespace {

using test::XClientRun;
using test::XServer;

constexpr int kStartMs = 120000;

// `text` as a regular expression of xdotool's that matches it alone.
QString Exactly(const QString& text) {
  QString pattern;
  for (const QChar c : text) {
    if (QStringLiteral(".[]()*+?{}|^$\\").contains(c)) pattern += '\\';
    pattern += c;
  }
  return '^' + pattern + '$';
}

class ProgramWindowsX11 : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!XServer::Installed({"Xvfb", "openbox", "xdotool", "xprop"}))
      GTEST_SKIP() << "Xvfb, openbox, xdotool and xprop are installed by scripts/setup";
    ASSERT_TRUE(site_.ok());
    site_.UseAsCatalogue();
    site_.UseAsUpdateShare();
    const std::string data = folder_.path() + "/Cef3-Library/users";
    std::filesystem::create_directories(data);
    db::Engine db;
    catalogue::StoreContext stores{&db, text::FromPath(data),
                                   catalogue::ReadStorePassword(text::FromPath(data))};
    ASSERT_TRUE(catalogue::CreateInterfaceStore(
        stores, {text::FromUtf8(site_.Root() + "/parse/?url=")}));
    ASSERT_TRUE(x_.Start(QStringLiteral("1920x1080x24")));
    ASSERT_TRUE(x_.StartWindowManager());
  }

  // The X windows that answer to `option` (--name, --class) and `pattern`.
  // xdotool ends its whole search with an X error, and answers nothing,
  // when a window goes away while it walks the tree (the host window just
  // destroyed, a menu), so an empty answer is asked again for a while: the
  // windows looked for here are all expected to be there.
  std::string Search(const char* option, const QString& pattern) const {
    std::string found;
    test::WaitFor([&] {
      found = x_.Run(QStringLiteral("xdotool"),
                     {QStringLiteral("search"), QString::fromLatin1(option), pattern})
                  .toStdString();
      return !found.empty();
    }, 10000);
    return found;
  }

  // Whether the window manager keeps the X window `id` above the others,
  // once it has taken the program's last request into account.
  bool KeptAbove(const std::string& id, bool expected) const {
    auto above = [&] {
      return x_.Run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::fromStdString(id),
                                              QStringLiteral("_NET_WM_STATE")})
          .contains(QStringLiteral("_NET_WM_STATE_ABOVE"));
    };
    test::WaitFor([&] { return above() == expected; }, 30000);
    return above();
  }

  test::DemoSite site_;
  test::TempFolder folder_;
  XServer x_;
};

TEST_F(ProgramWindowsX11, TheMainWindowAndThePlayerHostKeepTheirXWindowsThroughPlayPinAndDetach) {
  XClientRun program(x_, QStringLiteral(LUMO_PROGRAM_WINDOW_DRIVER),
                     {QString::fromStdString(folder_.path())});
  ASSERT_EQ(program.NextLine(kStartMs), QStringLiteral("ready"));
  const std::string main = Search("--name", QStringLiteral("^Lumo视频$"));
  ASSERT_FALSE(main.empty());
  ASSERT_EQ(main.find('\n'), std::string::npos) << main;
  EXPECT_EQ(Search("--class", QStringLiteral("^简洁纯净：Tavik$")), main);

  // The first docked play brings the browser into the main window.
  program.Send("play");
  ASSERT_TRUE(program.NextLine(kStartMs).startsWith(QStringLiteral("played ")));
  EXPECT_EQ(Search("--name", QStringLiteral("^Lumo视频$")), main);
  EXPECT_EQ(Search("--class", QStringLiteral("^简洁纯净：Tavik$")), main);

  // Docked, the pin keeps the main window above the others.
  program.Send("pin");
  ASSERT_EQ(program.NextLine(), QStringLiteral("done"));
  EXPECT_EQ(Search("--name", QStringLiteral("^Lumo视频$")), main);
  EXPECT_TRUE(KeptAbove(main, true));
  program.Send("unpin");
  ASSERT_EQ(program.NextLine(), QStringLiteral("done"));
  EXPECT_EQ(Search("--class", QStringLiteral("^简洁纯净：Tavik$")), main);
  EXPECT_FALSE(KeptAbove(main, false));

  // Detached, the host window is found by its caption, the episode's title.
  program.Send("detach");
  const QString detached = program.NextLine();
  ASSERT_TRUE(detached.startsWith(QStringLiteral("done "))) << detached.toStdString();
  const QString caption = detached.mid(5);
  const std::string host = Search("--name", Exactly(caption));
  ASSERT_FALSE(host.empty()) << caption.toStdString();
  ASSERT_EQ(host.find('\n'), std::string::npos) << host;
  EXPECT_NE(host, main);
  program.Send("pin");
  ASSERT_EQ(program.NextLine(), QStringLiteral("done"));
  EXPECT_EQ(Search("--name", Exactly(caption)), host);
  EXPECT_TRUE(KeptAbove(host, true));
  program.Send("unpin");
  ASSERT_EQ(program.NextLine(), QStringLiteral("done"));
  EXPECT_EQ(Search("--name", Exactly(caption)), host);
  EXPECT_FALSE(KeptAbove(host, false));
  // An episode click brings the host to the front through a moment on top.
  program.Send("episode");
  ASSERT_EQ(program.NextLine(), QStringLiteral("done"));
  EXPECT_EQ(Search("--name", Exactly(caption)), host);
  EXPECT_FALSE(KeptAbove(host, false));
  // A host the user pinned stays pinned through that moment.
  program.Send("pin");
  ASSERT_EQ(program.NextLine(), QStringLiteral("done"));
  EXPECT_TRUE(KeptAbove(host, true));
  program.Send("episode");
  ASSERT_EQ(program.NextLine(), QStringLiteral("done"));
  EXPECT_EQ(Search("--name", Exactly(caption)), host);
  EXPECT_TRUE(KeptAbove(host, true));
  program.Send("pin-state");
  EXPECT_EQ(program.NextLine(), QStringLiteral("pinned"));
  program.Send("unpin");
  ASSERT_EQ(program.NextLine(), QStringLiteral("done"));
  EXPECT_FALSE(KeptAbove(host, false));

  // Back in the main window, the player plays docked again.
  program.Send("back");
  ASSERT_EQ(program.NextLine(), QStringLiteral("done"));
  EXPECT_EQ(Search("--name", QStringLiteral("^Lumo视频$")), main);
  EXPECT_EQ(Search("--class", QStringLiteral("^简洁纯净：Tavik$")), main);
}

// Start-up with the update check on and a share page that answers only
// when the test lets it: the user meanwhile opens the movie list, a title
// and its first episode, which plays through the parse interface; the
// check then fails, and after 稍后再说 the user's list and player stay.
TEST_F(ProgramWindowsX11, WhatTheUserOpensDuringTheUpdateCheckPlaysAndStays) {
  // The share page answers, with nothing, once the test lets it, and at
  // the latest when the test ends.
  std::promise<void> let_answer;
  const std::shared_future<void> may_answer = let_answer.get_future().share();
  test::FixtureServer share;
  share.Respond("/share", [may_answer](const test::RecordedRequest&) {
    may_answer.wait_for(std::chrono::milliseconds(kStartMs));
    test::FixtureResponse nothing;
    nothing.close_without_answer = true;
    return nothing;
  });
  struct LetAnswerOnce {
    std::promise<void>& promise;
    bool done = false;
    void operator()() {
      if (!done) promise.set_value();
      done = true;
    }
    ~LetAnswerOnce() { (*this)(); }
  } share_answers{let_answer};
  qputenv("LUMO_SHARE_ADDRESS", QByteArray::fromStdString(share.Url("/share")));
  test::WriteFileBytes(folder_.path() + "/Cef3-Library/users/use_ver.ini", "[ver]\r\nUP_=1\r\n");

  XClientRun program(x_, QStringLiteral(LUMO_PROGRAM_WINDOW_DRIVER),
                     {QString::fromStdString(folder_.path()), QStringLiteral("at-start")});
  ASSERT_EQ(program.NextLine(kStartMs), QStringLiteral("started"));
  ASSERT_TRUE(test::WaitFor([&] { return share.RequestCount("/share") == 1; }, kStartMs));

  program.Send("movies");
  ASSERT_EQ(program.NextLine(kStartMs), QStringLiteral("done"));
  program.Send("play");
  const QString played = program.NextLine(kStartMs);
  ASSERT_TRUE(played.startsWith(QStringLiteral("played "))) << played.toStdString();
  EXPECT_TRUE(played.mid(7).startsWith(QString::fromStdString(site_.Root() + "/parse/?url=")))
      << played.toStdString();

  share_answers();
  program.Send("later");
  ASSERT_EQ(program.NextLine(kStartMs), QStringLiteral("done"));
  // The play page stays in view, the movie button checked.
  program.Send("where");
  EXPECT_EQ(program.NextLine(kStartMs), QStringLiteral("where 4 2"));
}

}  // namespace
}  // namespace lumo::shell
