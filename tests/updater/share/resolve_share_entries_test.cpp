/*
 * Drives ResolveShareEntries against ShareServiceFixture, a local copy of a file-sharing service,
 * and checks three things per share: the returned Text, the entries vector it fills, and the exact
 * order of requests the service received. Password files go through the download form, open files
 * through their frame page first, and folders through the list script and then each listed file as
 * a share of its own. Failures must return the matching share_failure text and leave the entries
 * untouched. The fixture points LUMO_SHARE_ROOT at its server, and the resolver reaches the
 * service's scripts through that root.
 */
#include "updater/share/resolve_share_entries.h"

#include <gtest/gtest.h>

#include "tests/updater/share/share_service_fixture.h"
#include "updater/share/share_failures.h"

namespace lumo::updater {
namespace {

using test::RecordedRequest;
using text::Text;
using Texts = std::vector<Text>;

// Converts the UTF-8 literals of these tests to the GBK Text that the resolver returns and stores.
Text Gbk(const std::string& utf8) { return text::FromUtf8(utf8); }

// "METHOD target" of each request the server received.
std::vector<std::string> Exchanges(const test::FixtureServer& server) {
  std::vector<std::string> lines;
  for (const RecordedRequest& request : server.Requests()) {
    lines.push_back(request.method + " " + request.target);
  }
  return lines;
}

// gtest builds a new fixture for each test, so every test starts with a fresh server and an empty
// request history.
class ResolveShareEntriesTest : public testing::Test {
 protected:
  // Resolves the share at `path` into entries that start as a marker.
  Text Resolve(const std::string& path,
               std::optional<Text> password = ShareServiceFixture::kPassword) {
    // The marker shows what a call did to the vector: failures keep {"before"}, successes replace
    // it, and a page of no known kind empties it.
    entries_ = {"before"};
    return ResolveShareEntries(service_.Url(path), password, &entries_);
  }
  // Returns the first request with this target, or an empty RecordedRequest when there is none.
  RecordedRequest RequestTo(const std::string& target) {
    for (const RecordedRequest& request : service_.server().Requests()) {
      if (request.target == target) return request;
    }
    return {};
  }

  ShareServiceFixture service_;
  Texts entries_;
};

TEST_F(ResolveShareEntriesTest, PostsAPasswordFilesFormWithThePassword) {
  const Text entry = Gbk(ShareServiceFixture::PasswordFileEntry());
  EXPECT_EQ(Resolve("/pwfile"), entry);
  EXPECT_EQ(entries_, Texts{entry});
  EXPECT_EQ(Exchanges(service_.server()),
            (std::vector<std::string>{"GET /pwfile", "POST /ajaxm.php",
                                      "GET /file/dlA"}));
  // The Referer must be the second header line, and it must name the share page rather than the
  // script.
  const RecordedRequest post = RequestTo("/ajaxm.php");
  // The sign taken from the page and the password, sent as p.
  EXPECT_EQ(post.body, "action=downprocess&sign=PWSIGN&p=k913");
  EXPECT_EQ(post.header_lines[1], "Referer: " + service_.Url("/pwfile"));
  EXPECT_EQ(post.Header("Content-Type"), "application/x-www-form-urlencoded");
}

TEST_F(ResolveShareEntriesTest, SignsAnOpenFileFromItsFrame) {
  const Text entry = Gbk(ShareServiceFixture::OpenFileEntry());
  EXPECT_EQ(Resolve("/openfile"), entry);
  EXPECT_EQ(entries_, Texts{entry});
  EXPECT_EQ(Exchanges(service_.server()),
            (std::vector<std::string>{"GET /openfile", "GET /fn?x1",
                                      "POST /ajaxm.php", "GET /file/dlB"}));
  const RecordedRequest post = RequestTo("/ajaxm.php");
  // The frame page supplies the sign, and ves=1 takes the place of a password.
  EXPECT_EQ(post.body, "action=downprocess&sign=BBB_c_c&ves=1");
  EXPECT_EQ(post.header_lines[1], "Referer: " + service_.Url("/openfile"));
  // Only the frame page is fetched as an XMLHttpRequest.
  EXPECT_EQ(RequestTo("/fn?x1").Header("X-Requested-With"), "XMLHttpRequest");
}

TEST_F(ResolveShareEntriesTest, ResolvesEveryFileOfAFolderInItsOrder) {
  const Text last = Gbk(ShareServiceFixture::OpenFileEntry());
  EXPECT_EQ(Resolve("/folder"), last);
  // The folder's header line comes first, then one entry per listed file in list order; the result
  // is the last file's entry.
  EXPECT_EQ(entries_, (Texts{Gbk("Lumo_SP_（2.0.3）|新版本说明"),
                             Gbk(ShareServiceFixture::PasswordFileEntry()),
                             last}));
  EXPECT_EQ(Exchanges(service_.server()),
            (std::vector<std::string>{
                "GET /folder", "POST /filemoreajax.php", "GET /pwfile",
                "POST /ajaxm.php", "GET /file/dlA", "GET /openfile",
                "GET /fn?x1", "POST /ajaxm.php", "GET /file/dlB"}));
  // requests[1] is the list POST, and requests[3] and [7] are the POSTs of the two files.
  const std::vector<RecordedRequest> requests = service_.server().Requests();
  EXPECT_EQ(requests[1].body,
            std::string(ShareServiceFixture::kFolderForm) + "&pwd=k913");
  EXPECT_EQ(requests[1].header_lines[1], "Referer: " + service_.Url("/folder"));
  // Each file is a share of its own at R + its identifier, with the
  // folder's password.
  EXPECT_EQ(requests[3].body, "action=downprocess&sign=PWSIGN&p=k913");
  EXPECT_EQ(requests[3].header_lines[1], "Referer: " + service_.Url("/pwfile"));
  EXPECT_EQ(requests[7].header_lines[1],
            "Referer: " + service_.Url("/openfile"));
}

TEST_F(ResolveShareEntriesTest, AnswersToTheFolderList) {
  const Text header = Gbk("Lumo_SP_（2.0.3）|新版本说明");
  struct Case {
    // Without a password the form is sent with no &pwd= at all, and the service answers it as a
    // wrong password.
    std::optional<Text> password;
    const char* form_end;  // after the folder form
    Text result;
    Texts entries;
  } cases[] = {
      {std::nullopt, "", share_failure::FolderPassword(), {"before"}},
      {Text("wrong"), "&pwd=wrong", share_failure::FolderPassword(),
       {"before"}},
      {Text("retry"), "&pwd=retry", share_failure::FolderRetry(), {"before"}},
      // Listed but not "sucess": no file is read; the reply is the result.
      {Text("odd"), "&pwd=odd",
       R"({"zt":1,"info":"ok","text":[{"id":"pwfile"}]})", {header}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form_end);
    // All cases run on one service, so requests are counted from this point.
    const size_t before = service_.server().RequestCount();
    EXPECT_EQ(Resolve("/folder", c.password), c.result);
    EXPECT_EQ(entries_, c.entries);
    const std::vector<RecordedRequest> requests = service_.server().Requests();
    // Exactly two new requests, the page and the list POST, show that no file page was fetched in
    // any case.
    ASSERT_EQ(requests.size() - before, 2u);
    EXPECT_EQ(requests.back().body,
              std::string(ShareServiceFixture::kFolderForm) + c.form_end);
  }
}

TEST_F(ResolveShareEntriesTest, StopsWithTheTextOfWhatWentWrong) {
  // Each path is a fixture page altered to stop resolution at one step, and the returned text
  // names that step.
  struct Case {
    const char* path;
    Text result;
  } cases[] = {
      {"/empty", share_failure::PageMissing()},
      {"/gone", share_failure::Withdrawn()},
      {"/pwnomatch", share_failure::PasswordFilePattern()},
      {"/pwbody", share_failure::PasswordFileDownload()},
      {"/opennomatch", share_failure::OpenFilePattern()},
      {"/openbody", share_failure::OpenFileDownload()},
      {"/folderbare", share_failure::FolderScript()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(Resolve(c.path), c.result);
    EXPECT_EQ(entries_, Texts{"before"});
  }
}

TEST_F(ResolveShareEntriesTest, APageOfNoKnownKindGivesNoEntries) {
  for (const char* path : {"/plain", "/half"}) {
    SCOPED_TRACE(path);
    // A page that is neither withdrawn, a file nor a folder returns "" and clears the entries,
    // unlike the failures.
    EXPECT_EQ(Resolve(path), "");
    EXPECT_EQ(entries_, Texts{});
  }
}

TEST_F(ResolveShareEntriesTest, AFolderListingItselfIsFollowedOneLevelOnly) {
  // /loop lists only itself. The listed /loop is resolved as a folder once more, its listing is
  // read, and its own /loop is only fetched, which adds one empty entry after the header.
  EXPECT_EQ(Resolve("/loop", Text("loop")), "");
  EXPECT_EQ(entries_, (Texts{Gbk("Lumo_SP_（2.0.3）|新版本说明"), ""}));
  EXPECT_EQ(Exchanges(service_.server()),
            (std::vector<std::string>{"GET /loop", "POST /filemoreajax.php",
                                      "GET /loop", "POST /filemoreajax.php",
                                      "GET /loop"}));
}

TEST_F(ResolveShareEntriesTest, AFileWithoutADownloadAddressIsAFailure) {
  // The service's scripts do not answer: no download page is named, and
  // an entry without an address must not pass for a file.
  setenv("LUMO_SHARE_ROOT",
         ("http://127.0.0.1:" + std::to_string(test::UnusedPort()) + "/")
             .c_str(),
         1);
  EXPECT_EQ(Resolve("/pwfile"), share_failure::PasswordFileDownload());
  EXPECT_EQ(Resolve("/openfile"), share_failure::OpenFileDownload());
  EXPECT_EQ(entries_, Texts{"before"});
}

TEST(ShareFailures, AreTheServicesWordsAsTheyStand) {
  struct Case {
    const Text& text;
    const char* utf8;
  } cases[] = {
      {share_failure::PageMissing(),
       "网络超时.....请重试。（获取网页源码失败，或许源网站已更新HTML代码，"
       "请检查您的代码）"},
      {share_failure::Withdrawn(), "来晚啦...文件取消分享了"},
      {share_failure::PasswordFilePattern(),
       "单文件加密解析：获取正则内容失败，原网站可能已改版...请修改源代码吧..."},
      {share_failure::PasswordFileDownload(),
       "加密单文件----执行解析失败！可能是：（蓝奏云网站有变动，"
       "请及时修改你的代码）"},
      {share_failure::OpenFilePattern(),
       "单文件非加密解析：获取正则内容失败，原网站可能已改版..."
       "请修改源代码吧..."},
      {share_failure::OpenFileDownload(),
       "【非】加密单文件----执行解析失败！可能是：（蓝奏云网站有变动，"
       "请及时修改你的代码）"},
      {share_failure::FolderScript(),
       "【非】加密文件夹----执行解析失败！可能是：（蓝奏云网站有变动，"
       "请及时修改你的代码）"},
      {share_failure::FolderPassword(), "文件夹：密码不正确"},
      {share_failure::FolderRetry(), "文件夹：请刷新，重试，未识别的错误..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    // Each literal is converted to GBK before the comparison, so any change to a failure text
    // shows here.
    EXPECT_EQ(c.text, Gbk(c.utf8));
  }
}

}  // namespace
}  // namespace lumo::updater
