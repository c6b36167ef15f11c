/*
 * Tests how share page markup is cut into fields, how an offered version is judged new against the
 * running one, and how the page is fetched over HTTP from a local fixture server. Pages come as
 * UTF-8 from share_page_markup.h and go through text::FromUtf8 before cutting. Fields with Chinese
 * characters are then compared against _gbk literals, and ASCII fields against plain strings.
 */
#include "shell/update/share_page.h"

#include <gtest/gtest.h>

#include "tests/shell/update/share_page_markup.h"
#include "tests/support/fixture_server.h"

namespace lumo::shell {
namespace {

using text::operator""_gbk;

TEST(SharePage, FieldsAreCutFromTheMarkers) {
  const SharePage page =
      CutSharePage(text::FromUtf8(test::SharePageHtml("1.0.0.3", "SP", "修复播放；新增接口")));
  EXPECT_TRUE(page.answered);
  EXPECT_FALSE(page.withdrawn);
  EXPECT_EQ(page.notes, "修复播放；新增接口"_gbk);
  EXPECT_EQ(page.mode, "SP");
  EXPECT_EQ(page.version, "1.0.0.3");
  EXPECT_EQ(page.time, "2024-05-01 20:00");
  // Mode SP makes this page mandatory; the NM mode in the next test does not.
  EXPECT_TRUE(IsMandatory(page));
}

TEST(SharePage, MarkersIgnoreLetterCaseAndMissingOnesLeaveFieldsEmpty) {
  // Every marker here is upper-case and the page is only a fragment, yet notes, mode and version
  // are still found between them.
  const Text upper = R"(<SPAN ID="filename">a</SPAN></DIV><DIV CLASS="d2"><SCRIPT TYPE="text/javascript">x_NM_（2）【t】DOCUMENT.TITLE =)";
  const SharePage page = CutSharePage(text::FromUtf8(upper));
  EXPECT_EQ(page.notes, "a");
  EXPECT_EQ(page.mode, "NM");
  EXPECT_EQ(page.version, "2");
  EXPECT_FALSE(IsMandatory(page));

  // A body without any marker still counts as answered, with all fields empty.
  const SharePage bare = CutSharePage("<html>nothing here</html>");
  EXPECT_TRUE(bare.answered);
  EXPECT_FALSE(bare.withdrawn);
  EXPECT_EQ(bare.notes, "");
  EXPECT_EQ(bare.version, "");
  // An empty offered version is not taken as new.
  EXPECT_FALSE(OffersNewVersion(bare, "1.0.0.2"));

  // An empty body is treated as no answer at all.
  const SharePage none = CutSharePage("");
  EXPECT_FALSE(none.answered);
  EXPECT_TRUE(CutSharePage(text::FromUtf8(test::WithdrawnSharePageHtml())).withdrawn);
}

TEST(SharePage, ANewVersionIsAnyOtherVersionText) {
  struct Case {
    const char* offered;
    bool is_new;
  } cases[] = {{"1.0.0.2", false}, {"1.0.0.3", true}, {"1.0.0.1", true},
               {"", false}, {"1.0.0.2 ", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offered);
    SharePage page;
    page.answered = true;
    page.version = c.offered;
    EXPECT_EQ(OffersNewVersion(page, "1.0.0.2"), c.is_new);
  }
}

TEST(SharePage, FetchedWhateverTheStatusAndEmptyWithoutAnAnswer) {
  test::FixtureServer server;
  server.Respond("/share", test::FixtureResponse::Ok(test::SharePageHtml("1.0.0.3", "", "新")));
  test::FixtureResponse gone = test::FixtureResponse::Ok(test::WithdrawnSharePageHtml());
  // The withdrawn page comes with a 404 status and is still read as withdrawn, so the body is cut
  // whatever the status.
  gone.status_line = "HTTP/1.1 404 Not Found";
  server.Respond("/gone", gone);
  EXPECT_EQ(ReadSharePage(server.Url("/share")).version, "1.0.0.3");
  // The fetch must send a User-Agent header.
  EXPECT_FALSE(server.LastRequest().Header("User-Agent").empty());
  EXPECT_TRUE(ReadSharePage(server.Url("/gone")).withdrawn);

  // Nothing listens on this port, so the raw fetch returns an empty body and the page is
  // unanswered.
  const std::string unused = "http://127.0.0.1:" + std::to_string(test::UnusedPort()) + "/share";
  EXPECT_EQ(FetchSharePage(unused), "");
  EXPECT_FALSE(ReadSharePage(unused).answered);
}

}  // namespace
}  // namespace lumo::shell
