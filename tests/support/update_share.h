// The update share as the updater reads it, on 127.0.0.1: a folder page of
// the file-sharing service whose title carries the update mode and version
// and which lists files (by default one: the new main program), the
// service's scripts, each file's page and download page, and the files
// themselves, served with byte ranges. Sets LUMO_SHARE_ROOT and
// LUMO_SHARE_ADDRESS for its lifetime.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tests/support/fixture_server.h"

namespace lumo::test {

class UpdateShare {
 public:
  // How a file's download answers.
  enum class Serving {
    kRanges,        // 206 for a range, 416 past the end, else 200; a range
                    // with an If-Range that is not the file's ETag: 200
    kRangesIgnoringIfRange,  // as kRanges, If-Range not looked at
    kIgnoreRanges,  // always the whole file with 200
    kBreakHalfway,  // announces the whole length, sends half, closes
  };

  UpdateShare();
  ~UpdateShare();
  UpdateShare(const UpdateShare&) = delete;
  UpdateShare& operator=(const UpdateShare&) = delete;

  // The folder's title, UTF-8, e.g. "abc_SP_（2.0.3）".
  void SetTitle(const std::string& title);
  // The folder's files (UTF-8 names); the first is the new main program.
  void SetFiles(const std::vector<std::string>& names, const std::string& bytes);
  void SetServing(Serving serving);
  // The file's ETag, sent with every answer ("" for none). Unless set, one
  // made from the file's bytes, as a file service sends: the same file
  // keeps it, another file gets another one.
  void SetEtag(const std::string& etag);
  std::string Etag() const;
  // false: a 206 carries no ETag (only the whole file's answer does).
  void SetEtagOnRanges(bool sent);
  // A 206 brings at most `bytes` of the range asked for, its Content-Range
  // naming the part sent and the file's true length (0: all of the rest).
  void CapRanges(size_t bytes);
  // The share page answers with nothing: the share yields no entries.
  void Empty();

  FixtureServer& server() { return server_; }
  // The download requests the files' address received.
  std::vector<RecordedRequest> DownloadRequests() const;

 private:
  void ServeFile();

  FixtureServer server_;
  std::string title_ = "abc_SP_（2.0.3）";
  std::vector<std::string> names_ = {"Lumo视频"};
  std::string bytes_ = "new program";
  Serving serving_ = Serving::kRanges;
  std::optional<std::string> etag_;  // nullopt: made from the bytes
  bool etag_on_ranges_ = true;
  size_t range_cap_ = 0;
};

}  // namespace lumo::test
