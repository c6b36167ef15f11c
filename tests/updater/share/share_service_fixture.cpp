/*
 * Builds ShareServiceFixture, a single local server that plays a file-sharing service. It serves
 * pages read from tests/fixtures/share, altered copies that each break one step, and two scripts
 * whose replies depend on the posted form. The constructor points LUMO_SHARE_ROOT at the server's
 * root, so the resolver's script and download requests reach this same server; the destructor
 * unsets it. The folder script chooses its reply by the &pwd= suffix after kFolderForm, and the
 * download script by the whole form. The download script's reply names this server as dom and a
 * /file/dl* page as url, and those pages redirect to the fixed file links.
 */
#include "tests/updater/share/share_service_fixture.h"

#include <cstdlib>
#include <map>

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"
#include "toolkit/text_cut.h"

namespace lumo::updater {
namespace {

using test::FixtureResponse;
using test::RecordedRequest;

// A page of tests/fixtures/share.
std::string Page(const std::string& name) {
  // A missing or empty fixture file fails the test but still returns, so that page is then served
  // empty.
  std::string html = test::ReadFileBytes(test::SourceDir() +
                                         "/tests/fixtures/share/" + name);
  EXPECT_FALSE(html.empty()) << name;
  return html;
}

std::string Replaced(const std::string& page, const char* from,
                     const char* to) {
  return toolkit::ReplaceAll(page, from, to);
}

FixtureResponse Json(std::string json) {
  return FixtureResponse::Ok(std::move(json), "application/json");
}

// The folder list by the password that came with the form.
FixtureResponse FolderReply(const RecordedRequest& request) {
  const std::string form = ShareServiceFixture::kFolderForm;
  // Any body that does not start with the page's form gets zt 0, so a wrongly built form cannot
  // pass for a wrong password.
  if (!request.body.starts_with(form)) {
    return Json(R"({"zt":0,"info":"form"})");
  }
  static const std::map<std::string, std::string> kByPassword = {
      {"&pwd=k913", R"({"zt":1,"info":"sucess","text":)"
                    R"([{"id":"pwfile"},{"id":"openfile"}]})"},
      // "请刷新，重试"
      {"&pwd=retry",
       R"({"zt":4,"info":"\u8bf7\u5237\u65b0\uff0c\u91cd\u8bd5"})"},
      {"&pwd=odd", R"({"zt":1,"info":"ok","text":[{"id":"pwfile"}]})"},
      {"&pwd=loop", R"({"zt":1,"info":"sucess","text":[{"id":"loop"}]})"},
  };
  // The key is everything after the form: k913 lists both files, loop lists itself, odd is listed
  // without "sucess", and retry gives zt 4. Any other suffix, including none, gives zt 3.
  const auto found = kByPassword.find(request.body.substr(form.size()));
  if (found != kByPassword.end()) return Json(found->second);
  // "密码不正确"
  return Json(R"({"zt":3,"info":"\u5bc6\u7801\u4e0d\u6b63\u786e"})");
}

}  // namespace

ShareServiceFixture::ShareServiceFixture() {
  // The root is the server's URL for "/", trailing slash included.
  setenv("LUMO_SHARE_ROOT", server_.Url("/").c_str(), 1);
  const std::string password_page = Page("password_file.html");
  const std::string open_page = Page("open_file.html");
  const std::string frame_page = Page("frame.html");
  const std::string folder_page = Page("folder.html");
  const auto page = [this](const char* path, std::string html) {
    server_.Respond(path, FixtureResponse::Ok(std::move(html)));
  };
  page("/pwfile", password_page);
  page("/openfile", open_page);
  page("/fn", frame_page);
  page("/folder", folder_page);
  // The folder page again; the reply for password loop lists "loop", so this folder contains
  // itself.
  page("/loop", folder_page);
  page("/gone", "<html><p>来晚啦...文件取消分享了</p></html>");
  page("/empty", "");
  page("/plain", "<html><p>hello</p></html>");
  page("/half", "<html><p>话</p></html>");
  // Pages that stop the resolution half-way.
  page("/pwbody", Replaced(password_page, "PWSIGN", "BODY"));
  page("/pwnomatch", Replaced(password_page, "\">", "'>"));
  page("/openbody", Replaced(open_page, "/fn?x1", "/fnbody"));
  page("/fnbody", Replaced(frame_page, "BBB", "BODY"));
  page("/opennomatch", Replaced(open_page, "font-size:", "font:"));
  page("/folderbare", Replaced(folder_page, " = '", " = \""));

  server_.Respond("/filemoreajax.php", FolderReply);
  // Captured by value, so the download reply can name this server as the domain.
  const std::string base = server_.BaseUrl();
  server_.Respond("/ajaxm.php", [base](const RecordedRequest& request) {
    static const std::map<std::string, std::string> kDownloadPages = {
        {"action=downprocess&sign=PWSIGN&p=k913", "dlA"},
        {"action=downprocess&sign=BBB_c_c&ves=1", "dlB"},
        {"action=downprocess&sign=BODY&p=k913", "dlBody"},
        {"action=downprocess&sign=BODY_c_c&ves=1", "dlBody"},
    };
    const auto found = kDownloadPages.find(request.body);
    // Unknown forms get zt 0 with no address.
    if (found == kDownloadPages.end()) return Json(R"({"zt":0,"inf":"?"})");
    // "Lumo视频.bin"
    return Json(R"({"zt":1,"dom":")" + base + R"(","url":")" + found->second +
                R"(","inf":"Lumo\u89c6\u9891.bin"})");
  });
  // The download pages redirect to the fixed links, which become the first field of each entry.
  server_.Respond("/file/dlA",
                  FixtureResponse::Redirect("302 Found", kPasswordFileLink));
  server_.Respond("/file/dlB",
                  FixtureResponse::Redirect("302 Found", kOpenFileLink));
  // A plain page instead of a redirect, so both BODY signs end without a link.
  server_.Respond("/file/dlBody", FixtureResponse::Ok("<html>busy</html>"));
}

ShareServiceFixture::~ShareServiceFixture() { unsetenv("LUMO_SHARE_ROOT"); }

// The GBK form of the server's URL, which is the form the resolver takes.
text::Text ShareServiceFixture::Url(const std::string& path) const {
  return text::FromUtf8(server_.Url(path));
}

std::string ShareServiceFixture::PasswordFileEntry() {
  return std::string(kPasswordFileLink) +
         "|Lumo视频.bin|8.1 M|2024-01-03|修复若干问题";
}

std::string ShareServiceFixture::OpenFileEntry() {
  return std::string(kOpenFileLink) +
         "|LumoB.bin|12.5 M|2024-01-02|新版更多说明";
}

}  // namespace lumo::updater
