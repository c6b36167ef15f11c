// A file-sharing service on 127.0.0.1 with one page of each kind the
// update share may be, the service's two scripts and the files' download
// pages. The service root R is the server's root.
#pragma once

#include <string>

#include "platform/text/gbk.h"
#include "tests/support/fixture_server.h"

namespace lumo::updater {

class ShareServiceFixture {
 public:
  // Sets LUMO_SHARE_ROOT to the server's root for its lifetime.
  ShareServiceFixture();
  ~ShareServiceFixture();

  test::FixtureServer& server() { return server_; }
  // The address of a page, GBK.
  text::Text Url(const std::string& path) const;

  // What the pages resolve to.
  static constexpr const char* kPasswordFileLink =
      "https://cdn.lumo-share.example/LumoA.bin?e=1";
  static constexpr const char* kOpenFileLink =
      "https://cdn.lumo-share.example/LumoB.bin?e=2";
  static constexpr const char* kPassword = "k913";
  // The password file's entry (UTF-8; fields from its page and reply).
  static std::string PasswordFileEntry();
  static std::string OpenFileEntry();
  // The form the folder page makes, without "&pwd=...".
  static constexpr const char* kFolderForm =
      "lx=2&fid=4242&uid=1234&pg=1&rep=0&t=1700000000&k=kkk999&up=1";

 private:
  test::FixtureServer server_;
};

}  // namespace lumo::updater
