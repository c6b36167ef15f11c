/*
 * Stands a fixture server in for an update share. Fixture pages and JSON answers lead from the
 * share address to a file download at /bin/new. The setters change the title, file list, validator
 * and range behaviour. Each setter stores its value and registers its route again, since the
 * download handler holds a copy of the state taken when ServeFile ran.
 */
#include "tests/support/update_share.h"

#include <cstdlib>
#include <functional>

#include "tests/support/temp_folder.h"

namespace lumo::test {
namespace {

constexpr const char* kFilePath = "/bin/new";

std::string Page(const std::string& name) {
  return ReadFileBytes(SourceDir() + "/tests/fixtures/share/" + name);
}

// Searching resumes after the inserted text, so a replacement that contains the pattern is not
// replaced again.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

FixtureResponse Json(std::string json) {
  return FixtureResponse::Ok(std::move(json), "application/json");
}

// The first byte asked for by "Range: bytes=N-"; -1 without a range.
long long RangeStart(const RecordedRequest& request) {
  const std::string range = request.Header("Range");
  if (range.rfind("bytes=", 0) != 0) return -1;
  // atoll reads the digits after "bytes="; a suffix range like "bytes=-500" gives -500, and so no
  // partial answer.
  return std::atoll(range.c_str() + 6);
}

}  // namespace

UpdateShare::UpdateShare() {
  // The environment points the program under test at this server; the destructor removes both
  // variables.
  setenv("LUMO_SHARE_ROOT", server_.Url("/").c_str(), 1);
  setenv("LUMO_SHARE_ADDRESS", server_.Url("/folder").c_str(), 1);
  server_.Respond("/fn", FixtureResponse::Ok(Page("frame.html")));
  const std::string base = server_.BaseUrl();
  server_.Respond("/ajaxm.php", Json(R"({"zt":1,"dom":")" + base +
                                     R"(","url":"dl","inf":""})"));
  server_.Respond("/file/dl", FixtureResponse::Redirect("302 Found", base + kFilePath));
  SetTitle(title_);
  SetFiles(names_, bytes_);
}

UpdateShare::~UpdateShare() {
  unsetenv("LUMO_SHARE_ROOT");
  unsetenv("LUMO_SHARE_ADDRESS");
}

void UpdateShare::SetTitle(const std::string& title) {
  title_ = title;
  server_.Respond("/folder", FixtureResponse::Ok(
                                 Replaced(Page("folder.html"), "Lumo_SP_（2.0.3）", title)));
}

void UpdateShare::SetFiles(const std::vector<std::string>& names, const std::string& bytes) {
  names_ = names;
  bytes_ = bytes;
  std::string list;
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string id = "file" + std::to_string(i + 1);
    // Two names give the list {"id":"file1"},{"id":"file2"}, and /file1 and /file2 each serve the
    // file page with the name put in.
    list += std::string(list.empty() ? "" : ",") + R"({"id":")" + id + R"("})";
    server_.Respond("/" + id, FixtureResponse::Ok(
                                  Replaced(Page("open_file.html"), "LumoB.bin", names[i])));
  }
  server_.Respond("/filemoreajax.php",
                  Json(R"({"zt":1,"info":"sucess","text":[)" + list + "]}"));
  ServeFile();
}

void UpdateShare::SetServing(Serving serving) {
  serving_ = serving;
  ServeFile();
}

void UpdateShare::SetEtag(const std::string& etag) {
  etag_ = etag;
  ServeFile();
}

std::string UpdateShare::Etag() const {
  // Without a set value, the validator is the quoted hash of the bytes, so it changes with them.
  return etag_.value_or("\"" + std::to_string(std::hash<std::string>{}(bytes_)) + "\"");
}

void UpdateShare::SetEtagOnRanges(bool sent) {
  etag_on_ranges_ = sent;
  ServeFile();
}

void UpdateShare::CapRanges(size_t bytes) {
  range_cap_ = bytes;
  ServeFile();
}

void UpdateShare::Empty() { server_.Respond("/folder", FixtureResponse::Ok("")); }

void UpdateShare::ServeFile() {
  server_.Respond(kFilePath, [bytes = bytes_, serving = serving_, etag = Etag(),
                              etag_on_ranges = etag_on_ranges_,
                              range_cap = range_cap_](const RecordedRequest& request) {
    const long long size = static_cast<long long>(bytes.size());
    FixtureResponse response = FixtureResponse::Ok(bytes, "application/octet-stream");
    const std::string if_range = request.Header("If-Range");
    // A stale If-Range counts only in kRanges mode; the request then gets the whole file, as if it
    // had no range.
    const bool changed = serving == Serving::kRanges && !if_range.empty() && if_range != etag;
    const long long start = changed ? -1 : RangeStart(request);
    const bool serves_ranges =
        serving == Serving::kRanges || serving == Serving::kRangesIgnoringIfRange;
    const bool ranged = serves_ranges && start >= 0 && start < size;
    // With etag_on_ranges false, the ETag goes only on whole-file answers.
    const bool etag_sent = !etag.empty() && (etag_on_ranges || !ranged);
    if (etag_sent) response.headers.push_back("ETag: " + etag);
    if (serving == Serving::kBreakHalfway) {
      response.headers.push_back("Content-Length: " + std::to_string(size));
      // Content-Length promises every byte, but only half the body is served, as in a transfer
      // broken midway.
      response.body = bytes.substr(0, bytes.size() / 2);
    } else if (serves_ranges && start >= size) {
      // Nothing follows; the file's validator goes with the answer.
      response = FixtureResponse();
      // A start at or past the end, e.g. bytes=0- on an empty file, gets 416 with the total size.
      response.status_line = "HTTP/1.1 416 Range Not Satisfiable";
      response.headers = {"Content-Range: bytes */" + std::to_string(size)};
      if (!etag.empty() && etag_on_ranges) response.headers.push_back("ETag: " + etag);
    } else if (ranged) {
      response.status_line = "HTTP/1.1 206 Partial Content";
      // A range_cap of 0 means no cap. With 10 bytes, start 4 and cap 3, the body is bytes 4 to 6
      // and Content-Range reads bytes 4-6/10; uncapped it is 4-9/10.
      response.body =
          bytes.substr(static_cast<size_t>(start), range_cap ? range_cap : bytes.size());
      const long long last = start + static_cast<long long>(response.body.size()) - 1;
      response.headers.push_back("Content-Range: bytes " + std::to_string(start) + "-" +
                                 std::to_string(last) + "/" + std::to_string(size));
    }
    return response;
  });
}

std::vector<RecordedRequest> UpdateShare::DownloadRequests() const {
  std::vector<RecordedRequest> downloads;
  for (const RecordedRequest& request : server_.Requests()) {
    // Only requests for the file path count as downloads.
    if (request.path == kFilePath) downloads.push_back(request);
  }
  return downloads;
}

}  // namespace lumo::test
