/*
 * Tests browser start-up. It checks the basis settings derived from a program folder, and that a
 * missing engine process is reported once through the message callback and leaves the kit unable
 * to create a browser.
 */
#include "shell/browser_start.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "platform/browser/scoped_environment.h"
#include "shell/browser_event_sink.h"
#include "tests/browser/fake_player_controls.h"
#include "tests/support/temp_folder.h"

namespace lumo::shell {
namespace {

using text::operator""_gbk;

TEST(BrowserStart, SettingsComeFromTheProgramFolder) {
  const browser::BasisSettings s = MakeBasisSettings("/opt/节目"_gbk);
  // Cache and profile share one "User Data" folder under the program folder; the remaining strings
  // stay empty and the reserved field stays zero.
  EXPECT_EQ(s.cache_path, "/opt/节目/User Data"_gbk);
  EXPECT_EQ(s.user_data_path, "/opt/节目/User Data"_gbk);
  EXPECT_EQ(s.user_agent, "");
  EXPECT_EQ(s.product_version, "");
  EXPECT_EQ(s.locale, "zh-CN");
  EXPECT_FALSE(s.ignore_certificate_errors);
  EXPECT_EQ(s.accept_language_list, "zh-CN,zh");
  EXPECT_EQ(s.sub_process_path, "");
  EXPECT_EQ(s.reserved, 0);
}

TEST(BrowserStart, MissingEngineShowsWhatIsMissingAndStartsNothing) {
  test::TempFolder folder;
  // The engine-process variable points at a file that does not exist in a fresh folder, so exactly
  // that file is missing. The single message names it together with the path sought.
  browser::ScopedEnvironment process(
      "QTWEBENGINEPROCESS_PATH",
      QByteArray::fromStdString(folder.File("QtWebEngineProcess")));
  catalogue::BrowserState state;
  test::FakePlayerControls controls;
  BrowserEventSink sink("/p", state, controls);
  browser::Kit kit;
  std::vector<std::string> boxes;
  EXPECT_FALSE(StartBrowserKit(
      kit, sink, "/p", [&](const std::string& m) { boxes.push_back(m); }));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("QtWebEngineProcess (" +
                          folder.File("QtWebEngineProcess") + ")"),
            std::string::npos);
  QWidget host;
  // After a failed start the kit refuses to create a browser, and the handle is 0.
  EXPECT_EQ(kit.elibCreateBrowser("about:blank", &host, 0, 0, 10, 10), 0);
}

}  // namespace
}  // namespace lumo::shell
