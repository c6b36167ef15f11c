#include "tests/support/fixture_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cctype>
#include <chrono>
#include <fstream>
#include <iterator>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "tests/support/temp_folder.h"

namespace lumo::test {
namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string Trim(std::string_view text) {
  const size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string_view::npos) return {};
  const size_t end = text.find_last_not_of(" \t");
  return std::string(text.substr(begin, end - begin + 1));
}

// True when any line starts with the name and a colon, letter case ignored: "content-length:"
// matches "Content-Length: 5".
bool HasHeader(const std::vector<std::string>& lines, std::string_view name) {
  const std::string prefix = Lower(name) + ":";
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
    return Lower(l).rfind(prefix, 0) == 0;
  });
}

// Each "%" followed by two hex digits becomes one byte, so "a%20b" gives "a b"; a "%" without two
// hex digits after it is kept, and "+" stays a plus.
std::string PercentDecode(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() &&
        std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      out.push_back(static_cast<char>(
          std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16)));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

// Looks up the text after the last dot, letter case ignored, so "A.PNG" is image/png; no dot or an
// unknown extension gives application/octet-stream. A dot in a folder name counts too:
// "/v1.2/readme" looks up ".2/readme".
std::string ContentTypeOf(const std::string& path) {
  static const std::map<std::string, std::string> kTypes = {
      {".html", "text/html"},        {".htm", "text/html"},
      {".js", "application/javascript"}, {".css", "text/css"},
      {".json", "application/json"}, {".png", "image/png"},
      {".jpg", "image/jpeg"},        {".jpeg", "image/jpeg"},
      {".gif", "image/gif"},         {".txt", "text/plain"}};
  const size_t dot = path.rfind('.');
  if (dot != std::string::npos) {
    auto it = kTypes.find(Lower(path.substr(dot)));
    if (it != kTypes.end()) return it->second;
  }
  return "application/octet-stream";
}

// The path of a request target: no scheme and host (proxy form), no query.
std::string PathOf(const std::string& target) {
  std::string path = target;
  const size_t scheme = path.find("://");
  if (scheme != std::string::npos && path.find('/') > scheme) {
    const size_t slash = path.find('/', scheme + 3);
    path = slash == std::string::npos ? "/" : path.substr(slash);
  }
  // Cuts at the first "?", so "/a?b=1" becomes "/a"; a target without one is kept whole.
  return path.substr(0, path.find('?'));
}

// One accepted connection, plain or TLS, whose waits end when the server
// stops.
class Connection {
 public:
  Connection(int fd, SSL_CTX* tls, int stop_fd) : fd_(fd), stop_fd_(stop_fd) {
    if (!tls) return;
    ssl_ = SSL_new(tls);
    SSL_set_fd(ssl_, fd_);
    // A client that refuses the certificate closes the connection; the
    // time limit only guards against one that never speaks.
    timeval limit{10, 0};
    // SSL_accept blocks on the socket and the stop eventfd is not polled there, so this receive
    // timeout is what ends a silent client's handshake after ten seconds; it is cleared afterwards
    // so later reads wait only in WaitReadable.
    setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    handshake_ok_ = SSL_accept(ssl_) == 1;
    timeval none{0, 0};
    setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &none, sizeof none);
  }
  ~Connection() {
    if (ssl_) {
      // The TLS close is sent only after a completed handshake; the socket is closed in every
      // case, so the Connection owns fd.
      if (handshake_ok_) SSL_shutdown(ssl_);
      SSL_free(ssl_);
    }
    close(fd_);
  }
  bool ok() const { return !ssl_ || handshake_ok_; }

  // Waits for bytes (false when the client went away or the server stops)
  // and appends them.
  bool Read(std::string& into) {
    // Bytes already decrypted and buffered inside OpenSSL leave the socket idle, so poll is
    // skipped when SSL_pending reports some; polling then could block although data is ready.
    if (!ssl_ || SSL_pending(ssl_) == 0) {
      if (!WaitReadable()) return false;
    }
    char buffer[16384];
    const int n = ssl_ ? SSL_read(ssl_, buffer, sizeof buffer)
                       : static_cast<int>(recv(fd_, buffer, sizeof buffer, 0));
    if (n <= 0) return false;
    into.append(buffer, n);
    return true;
  }

  bool Write(std::string_view data) {
    while (!data.empty()) {
      // MSG_NOSIGNAL keeps a send to a closed peer from raising SIGPIPE in the test program; the
      // call fails with n <= 0 instead.
      const int n = ssl_ ? SSL_write(ssl_, data.data(), static_cast<int>(data.size()))
                         : static_cast<int>(send(fd_, data.data(), data.size(),
                                                 MSG_NOSIGNAL));
      if (n <= 0) return false;
      data.remove_prefix(n);
    }
    return true;
  }

  // Waits `duration` before going on; false when the server stops first.
  bool Pause(std::chrono::milliseconds duration) {
    // Only the stop descriptor is polled, so this is a sleep that the server's stop cuts short; an
    // interrupted poll resumes with the time left.
    pollfd stop = {stop_fd_, POLLIN, 0};
    const auto due = std::chrono::steady_clock::now() + duration;
    while (true) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          due - std::chrono::steady_clock::now());
      if (left.count() <= 0) return true;
      const int n = poll(&stop, 1, static_cast<int>(left.count()));
      if (n < 0 && errno == EINTR) continue;
      // n > 0 means the stop eventfd became readable; a poll error other than EINTR also ends the
      // pause as false.
      if (n != 0) return false;
    }
  }

  // Sends nothing until the client goes away or the server stops.
  void Stall() {
    std::string ignored;
    while (Read(ignored)) ignored.clear();
  }

 private:
  bool WaitReadable() {
    pollfd fds[2] = {{fd_, POLLIN, 0}, {stop_fd_, POLLIN, 0}};
    while (true) {
      const int n = poll(fds, 2, -1);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 || (fds[1].revents & POLLIN)) return false;
      return true;
    }
  }

  int fd_;
  int stop_fd_;
  SSL* ssl_ = nullptr;
  bool handshake_ok_ = false;
};

// Reads one request: the head up to the empty line, then Content-Length
// bytes of body.
bool ReadRequest(Connection& connection, RecordedRequest& request) {
  std::string data;
  size_t head_end;
  // Reads until the blank line that ends the head; body bytes that arrived with it stay in data.
  while ((head_end = data.find("\r\n\r\n")) == std::string::npos) {
    if (!connection.Read(data)) return false;
  }
  std::vector<std::string> lines;
  for (size_t from = 0; from < head_end;) {
    size_t end = data.find("\r\n", from);
    // For "GET / HTTP/1.1\r\nA: b\r\n\r\n", head_end is 20 and the lines are "GET / HTTP/1.1" and
    // "A: b"; the clamp keeps no line past the head.
    if (end > head_end) end = head_end;
    lines.push_back(data.substr(from, end - from));
    from = end + 2;
  }
  if (lines.empty()) return false;
  request.request_line = lines[0];
  request.header_lines.assign(lines.begin() + 1, lines.end());
  const size_t space = request.request_line.find(' ');
  request.method = request.request_line.substr(0, space);
  // Splits at the first two spaces. A line with no space makes method the whole line, and npos + 1
  // wraps to 0, so target becomes the whole line too.
  const size_t space2 = request.request_line.find(' ', space + 1);
  request.target = request.request_line.substr(space + 1, space2 - space - 1);
  request.path = PathOf(request.target);
  const std::string length = request.Header("Content-Length");
  // A missing Content-Length means no body; Transfer-Encoding is not looked at.
  const size_t body_length = length.empty() ? 0 : std::stoul(length);
  // The request ends 4 bytes past head_end plus the body: with head_end 20 and Content-Length 5,
  // 29 bytes are needed, and any bytes beyond are dropped.
  while (data.size() < head_end + 4 + body_length) {
    if (!connection.Read(data)) return false;
  }
  request.body = data.substr(head_end + 4, body_length);
  request.raw = data.substr(0, head_end + 4 + body_length);
  return true;
}

void Answer(Connection& connection, const RecordedRequest& request,
            const FixtureResponse& response) {
  // The delay comes first, so a delayed response can still close, stall or answer; a stop during
  // the delay sends nothing.
  if (response.answer_after.count() > 0 && !connection.Pause(response.answer_after)) return;
  if (response.close_without_answer) return;
  if (response.stall_before_answer) {
    connection.Stall();
    return;
  }
  std::string head = response.status_line + "\r\n";
  for (const std::string& line : response.headers) head += line + "\r\n";
  if (!response.raw_head) {
    if (!HasHeader(response.headers, "Content-Length")) {
      head += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    }
    if (!HasHeader(response.headers, "Connection")) head += "Connection: close\r\n";
  }
  head += "\r\n";
  std::string_view body = response.body;
  // A HEAD answer keeps the head, Content-Length of the full body included, but sends no body
  // bytes.
  if (request.method == "HEAD") body = {};
  if (response.stall_after_body_bytes) {
    // Capped at the body size: a stall after 100 bytes of a 10-byte body sends all 10, then holds
    // the connection.
    const size_t first = std::min(body.size(), *response.stall_after_body_bytes);
    connection.Write(head);
    connection.Write(body.substr(0, first));
    if (!response.rest_when) {
      connection.Stall();
      return;
    }
    constexpr std::chrono::milliseconds kLookAgain{5};
    // rest_when is asked every 5 ms on this worker thread; a stop meanwhile leaves the rest
    // unsent.
    while (!response.rest_when()) {
      if (!connection.Pause(kLookAgain)) return;
    }
    connection.Write(body.substr(first));
    return;
  }
  connection.Write(head + std::string(body));
}

}  // namespace

// Only the first matching line counts, with blanks trimmed: "x-a:  1 " under the name "X-A" gives
// "1".
std::string RecordedRequest::Header(std::string_view name) const {
  const std::string prefix = Lower(name) + ":";
  for (const std::string& line : header_lines) {
    if (Lower(line).rfind(prefix, 0) == 0) return Trim(line.substr(prefix.size()));
  }
  return {};
}

std::vector<std::string> RecordedRequest::HeaderNames() const {
  std::vector<std::string> names;
  for (const std::string& line : header_lines) {
    names.push_back(line.substr(0, line.find(':')));
  }
  return names;
}

// The status stays the default 200 OK; Content-Length and Connection are added when answering.
FixtureResponse FixtureResponse::Ok(std::string body, std::string content_type) {
  FixtureResponse response;
  response.headers = {"Content-Type: " + content_type};
  response.body = std::move(body);
  return response;
}

FixtureResponse FixtureResponse::Redirect(std::string status,
                                          std::string location,
                                          std::string body) {
  FixtureResponse response;
  response.status_line = "HTTP/1.1 " + status;
  response.headers = {"Location: " + location};
  response.body = std::move(body);
  return response;
}

class FixtureServer::Impl {
 public:
  // TLS is loaded before the sockets exist. Port 0 lets the kernel choose, and getsockname reads
  // the chosen port back into address.
  explicit Impl(Tls tls) : tls_kind_(tls) {
    if (tls != Tls::kNone) SetUpTls(tls);
    stop_fd_ = eventfd(0, EFD_CLOEXEC);
    listen_fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t size = sizeof address;
    if (stop_fd_ < 0 || listen_fd_ < 0 ||
        bind(listen_fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        listen(listen_fd_, 64) != 0 ||
        getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      throw std::runtime_error("fixture server cannot listen on 127.0.0.1");
    }
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { AcceptLoop(); });
  }

  ~Impl() {
    const uint64_t one = 1;
    // Nothing ever reads the eventfd, so one write leaves it readable for every poller from then
    // on: the acceptor and each worker's reads and pauses.
    [[maybe_unused]] ssize_t n = write(stop_fd_, &one, sizeof one);
    acceptor_.join();
    // Workers are swapped out under the lock and joined without it, since a worker still in Serve
    // takes the same mutex to record its request.
    std::list<Worker> workers;
    {
      std::lock_guard lock(mutex_);
      workers.swap(workers_);
    }
    for (Worker& worker : workers) worker.thread.join();
    close(listen_fd_);
    close(stop_fd_);
    if (tls_) SSL_CTX_free(tls_);
  }

  int port() const { return port_; }
  bool secure() const { return tls_kind_ != Tls::kNone; }

  void Respond(const std::string& path, Handler handler) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(handler);
  }
  void ServeFolder(const std::string& folder) {
    std::lock_guard lock(mutex_);
    folder_ = folder;
  }
  std::vector<RecordedRequest> Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  void SetUpTls(Tls tls) {
    const std::string dir = SourceDir() + "/tests/fixtures/tls/";
    const std::string name = tls == Tls::kTestCa ? "server" : "self_signed";
    tls_ = SSL_CTX_new(TLS_server_method());
    if (!tls_ ||
        SSL_CTX_use_certificate_chain_file(tls_, (dir + name + ".pem").c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(tls_, (dir + name + ".key").c_str(),
                                    SSL_FILETYPE_PEM) != 1) {
      throw std::runtime_error("fixture server cannot load " + dir + name);
    }
  }

  void AcceptLoop() {
    pollfd fds[2] = {{listen_fd_, POLLIN, 0}, {stop_fd_, POLLIN, 0}};
    while (true) {
      if (poll(fds, 2, -1) < 0) {
        if (errno == EINTR) continue;
        return;
      }
      // The stop is checked before accepting, so connections still queued are left unaccepted once
      // it fires.
      if (fds[1].revents & POLLIN) return;
      const int fd = accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      std::lock_guard lock(mutex_);
      // Threads of answered connections are joined as new ones come, so a
      // long run (a benchmark) does not pile them up.
      for (auto it = workers_.begin(); it != workers_.end();) {
        // done is set only after Serve returns, so joining such a thread waits at most for its
        // exit.
        if (it->done->load()) {
          it->thread.join();
          it = workers_.erase(it);
        } else {
          ++it;
        }
      }
      auto done = std::make_shared<std::atomic<bool>>(false);
      workers_.push_back({std::thread([this, fd, done] {
                            Serve(fd);
                            *done = true;
                          }),
                          done});
    }
  }

  void Serve(int fd) {
    Connection connection(fd, tls_, stop_fd_);
    if (!connection.ok()) return;
    RecordedRequest request;
    if (!ReadRequest(connection, request)) return;
    Handler handler;
    std::string folder;
    {
      std::lock_guard lock(mutex_);
      // A request is recorded before it is answered, whatever the answer does later.
      requests_.push_back(request);
      auto it = routes_.find(request.target);
      // The exact target wins: a script for "/a?b=1" answers that request before one for "/a".
      if (it == routes_.end()) it = routes_.find(request.path);
      if (it != routes_.end()) handler = it->second;
      // Handler and folder are copied under the lock, and the answer is built and sent without it,
      // so a slow or stalling answer blocks neither other connections nor Respond.
      folder = folder_;
    }
    Answer(connection, request,
           handler ? handler(request) : FromFolder(folder, request.path));
  }

  static FixtureResponse FromFolder(const std::string& folder,
                                    const std::string& path) {
    FixtureResponse not_found;
    not_found.status_line = "HTTP/1.1 404 Not Found";
    not_found.body = "not found";
    const std::string name = PercentDecode(path);
    // ".." is checked after decoding, so "%2e%2e" is refused as well; with no folder set, every
    // unscripted path gets 404.
    if (folder.empty() || name.find("..") != std::string::npos) return not_found;
    // The path, which starts with "/", is appended to the folder: folder "/tmp/site" and "/a.html"
    // open "/tmp/site/a.html".
    std::ifstream in(folder + name, std::ios::binary);
    if (!in) return not_found;
    return FixtureResponse::Ok(
        std::string(std::istreambuf_iterator<char>(in), {}), ContentTypeOf(name));
  }

  Tls tls_kind_;
  SSL_CTX* tls_ = nullptr;
  int listen_fd_ = -1;
  int stop_fd_ = -1;
  int port_ = 0;
  std::thread acceptor_;
  mutable std::mutex mutex_;
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  std::list<Worker> workers_;
  std::map<std::string, Handler> routes_;
  std::string folder_;
  std::vector<RecordedRequest> requests_;
};

FixtureServer::FixtureServer(Tls tls) : impl_(std::make_unique<Impl>(tls)) {}
FixtureServer::~FixtureServer() = default;

int FixtureServer::port() const { return impl_->port(); }

std::string FixtureServer::BaseUrl() const {
  return std::string(impl_->secure() ? "https" : "http") + "://127.0.0.1:" +
         std::to_string(port());
}

std::string FixtureServer::Url(std::string_view path) const {
  return BaseUrl() + std::string(path);
}

void FixtureServer::Respond(const std::string& path, FixtureResponse response) {
  // The response is copied into the handler, so every request to this path gets the same answer.
  impl_->Respond(path, [response](const RecordedRequest&) { return response; });
}

void FixtureServer::Respond(const std::string& path, Handler handler) {
  impl_->Respond(path, std::move(handler));
}

void FixtureServer::ServeFolder(const std::string& folder) {
  impl_->ServeFolder(folder);
}

std::vector<RecordedRequest> FixtureServer::Requests() const {
  return impl_->Requests();
}

std::size_t FixtureServer::RequestCount() const { return Requests().size(); }

std::size_t FixtureServer::RequestCount(std::string_view path) const {
  std::size_t count = 0;
  // Compares the path without its query, so "/a?x" and "/a?y" both count for "/a".
  for (const RecordedRequest& request : Requests())
    if (request.path == path) ++count;
  return count;
}

RecordedRequest FixtureServer::LastRequest() const {
  std::vector<RecordedRequest> all = Requests();
  return all.empty() ? RecordedRequest() : all.back();
}

std::string FixtureServer::TestCaFile() {
  return SourceDir() + "/tests/fixtures/tls/ca.pem";
}

int UnusedPort() {
  // The socket is bound but never listens, and stays open until the test
  // program ends: connecting to its port is refused, and no server started
  // meanwhile (by this program or another one running beside it) can be
  // given the same port.
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    throw std::runtime_error("no port of 127.0.0.1 can be held for refused connections");
  }
  return ntohs(address.sin_port);
}

}  // namespace lumo::test
