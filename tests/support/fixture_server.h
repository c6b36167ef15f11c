// An HTTP(S) server on 127.0.0.1 for tests. It runs on threads of its own
// (the request routines block the thread that calls them), records every
// request as it arrived, and answers from scripted responses per path or
// from files of a folder.
//
//   FixtureServer server;
//   server.Respond("/list", FixtureResponse::Ok("<html>...</html>"));
//   ... fetch server.Url("/list") ...
//   EXPECT_EQ(server.LastRequest().Header("User-Agent"), "...");
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumo::test {

struct RecordedRequest {
  std::string request_line;  // "GET /a?b=1 HTTP/1.1"
  std::string method;
  std::string target;        // as sent: "/a?b=1", or a full address to a proxy
  std::string path;          // the target's path alone: "/a"
  std::vector<std::string> header_lines;  // in the order sent, without CR LF
  std::string body;
  std::string raw;           // every byte of the request

  // The value of the first header called `name` (letter case ignored),
  // without the blanks around it; "" when there is none.
  std::string Header(std::string_view name) const;
  // The header names in the order sent.
  std::vector<std::string> HeaderNames() const;
};

struct FixtureResponse {
  std::string status_line = "HTTP/1.1 200 OK";
  std::vector<std::string> headers;  // "Name: value", sent in this order
  std::string body;
  // Content-Length (the whole body's) and "Connection: close" are added
  // unless `headers` names them; `raw_head` sends the head as it stands.
  bool raw_head = false;
  // Holds the connection open and sends nothing (more) until the client
  // goes away or the server stops: before the status line, or after this
  // many body bytes.
  bool stall_before_answer = false;
  std::optional<std::size_t> stall_after_body_bytes;
  // With stall_after_body_bytes: sends the rest of the body once this
  // returns true (asked on the server's thread now and then) instead of
  // holding the connection to its end.
  std::function<bool()> rest_when;
  // Closes the connection without a byte of answer.
  bool close_without_answer = false;
  // Waits this long before answering (a slow site; the wait ends early
  // when the server stops).
  std::chrono::milliseconds answer_after{0};

  static FixtureResponse Ok(std::string body,
                            std::string content_type = "text/html");
  // A redirect with the given status, e.g. "302 Found".
  static FixtureResponse Redirect(std::string status, std::string location,
                                  std::string body = {});
};

class FixtureServer {
 public:
  enum class Tls {
    kNone,        // plain HTTP
    kTestCa,      // HTTPS, certificate of 127.0.0.1 signed by TestCaFile()
    kSelfSigned,  // HTTPS, certificate of 127.0.0.1 signed by itself
  };
  using Handler = std::function<FixtureResponse(const RecordedRequest&)>;

  explicit FixtureServer(Tls tls = Tls::kNone);
  ~FixtureServer();
  FixtureServer(const FixtureServer&) = delete;
  FixtureServer& operator=(const FixtureServer&) = delete;

  int port() const;
  // "http://127.0.0.1:PORT" (https for the TLS servers).
  std::string BaseUrl() const;
  std::string Url(std::string_view path) const;

  // Scripts the answer for `path`: matched against the exact request
  // target first ("/a?b=1"), then against its path alone ("/a").
  void Respond(const std::string& path, FixtureResponse response);
  void Respond(const std::string& path, Handler handler);
  // Paths without a script are answered from files below `folder`, with a
  // Content-Type taken from the extension; others get 404.
  void ServeFolder(const std::string& folder);

  std::vector<RecordedRequest> Requests() const;
  std::size_t RequestCount() const;
  // How many requests asked for `path` (the path alone, without a query).
  std::size_t RequestCount(std::string_view path) const;
  // The last request received; an empty record when there was none.
  RecordedRequest LastRequest() const;

  // The PEM file of the test CA, for the transport's trust option.
  static std::string TestCaFile();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

// A port of 127.0.0.1 on which nothing listens: connecting is refused. The
// port stays held until the test program ends, so no server takes it.
int UnusedPort();

}  // namespace lumo::test
