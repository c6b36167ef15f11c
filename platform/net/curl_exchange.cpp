#include "platform/net/curl_exchange.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/net/body_framing.h"
#include "platform/net/curl_handles.h"
#include "platform/net/http_transport.h"
#include "platform/net/percent_encoding.h"
#include "platform/text/ascii.h"

namespace lumo::net {
namespace {

using Clock = std::chrono::steady_clock;

// How often the transfer loop comes back to check the time-out and to call
// the caller's progress hook while nothing happens on the wire.
constexpr std::chrono::milliseconds kPollStep{50};
constexpr long kMaxRedirects = 10;

// Raised by AbortTransfersInFlight; a transfer that sees it move past the
// value it started with stops.
std::atomic<unsigned> g_abort_generation{0};

bool StartCurl() {
  static std::once_flag once;
  static bool ok = false;
  std::call_once(once, [] { ok = curl_global_init(CURL_GLOBAL_DEFAULT) == 0; });
  return ok;
}

bool IsUrlSafeByte(unsigned char byte) { return byte > 0x20 && byte < 0x7F; }

// Spaces, control bytes and bytes of non-ASCII characters travel as %XX.
std::string EscapeUrl(const std::string& url) { return PercentEncode(url, IsUrlSafeByte); }

// True for a well-formed http or https address with a host.
bool IsHttpUrl(const std::string& url) {
  CurlUrl parsed(curl_url());
  if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) !=
                     CURLUE_OK) {
    return false;
  }
  auto part = [&](CURLUPart which) {
    char* value = nullptr;
    std::string text;
    if (curl_url_get(parsed.get(), which, &value, 0) == CURLUE_OK && value) {
      text = value;
    }
    curl_free(value);
    return text;
  };
  const std::string scheme = part(CURLUPART_SCHEME);
  return (scheme == "http" || scheme == "https") && !part(CURLUPART_HOST).empty();
}

// A header line the transport may hand on: a name before a colon, and no
// byte that would end the line early.
bool IsHeaderLine(const std::string& line) {
  const size_t colon = line.find(':');
  if (colon == 0 || colon == std::string::npos) return false;
  return line.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
}

// libcurl reads "Name:" as "drop this header"; "Name;" sends it empty.
std::string ForLibcurl(const std::string& line) {
  const size_t colon = line.find(':');
  if (line.find_first_not_of(' ', colon + 1) != std::string::npos) return line;
  return line.substr(0, colon) + ";";
}

bool HasHeader(const std::vector<std::string>& lines, std::string_view name) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
    return text::StartsWithIgnoringAsciiCase(l, name);
  });
}

// Everything the libcurl callbacks write into during one transfer.
struct Transfer {
  const HttpRequest* request = nullptr;
  HttpResponse* response = nullptr;
  bool request_started = false;  // connected; the request is going out
  bool in_body = false;          // the final response's head is complete
  bool has_location = false;     // the current response names a Location
  bool aborted = false;
  bool activity = false;         // bytes moved since the loop last looked
  unsigned abort_generation = g_abort_generation.load();
  TransferProgress progress;

  bool AbortedFromOutside() const {
    return g_abort_generation.load(std::memory_order_relaxed) != abort_generation;
  }
};

// Whether libcurl will follow the response whose head just ended.
bool WillFollow(const Transfer& t) {
  const int code = t.response->status_code;
  return t.request->follow_redirects && t.has_location && code >= 300 &&
         code < 400 && code != 304;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  std::string line(data, bytes);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
    line.pop_back();
  }
  t.activity = true;
  HttpResponse& r = *t.response;
  if (line.rfind("HTTP/", 0) == 0) {
    // A new response (after a 1xx or a followed redirect) replaces the
    // head kept so far.
    r.raw_headers.clear();
    t.has_location = false;
    const size_t space = line.find(' ');
    r.status_code =
        space == std::string::npos ? 0 : std::atoi(line.c_str() + space + 1);
  } else if (text::StartsWithIgnoringAsciiCase(line, "Location:")) {
    t.has_location = true;
  }
  r.raw_headers += line;
  r.raw_headers += "\r\n";
  if (line.empty() && r.status_code >= 200 && !WillFollow(t)) {
    t.in_body = true;
    const BodyFraming framing = BodyFramingOf(r.raw_headers);
    r.body_length = framing.length;
    r.body_end_marked = framing.end_marked;
  }
  return bytes;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  t.activity = true;
  if (t.request->on_body) {
    if (!t.request->on_body(std::string_view(data, bytes))) {
      t.aborted = true;
      return 0;  // makes libcurl stop with a write error
    }
  } else {
    t.response->body.append(data, bytes);
  }
  return bytes;
}

int OnProgress(void* user, curl_off_t dl_total, curl_off_t dl_now,
               curl_off_t ul_total, curl_off_t ul_now) {
  auto& t = *static_cast<Transfer*>(user);
  TransferProgress& p = t.progress;
  if (dl_now != p.downloaded || ul_now != p.uploaded) t.activity = true;
  p = {dl_now, dl_total, ul_now, ul_total};
  return 0;
}

int OnPrerequest(void* user, char*, char*, int, int) {
  static_cast<Transfer*>(user)->request_started = true;
  return CURL_PREREQFUNC_OK;
}

// Sets options on the easy handle; stays false once one has failed.
class Options {
 public:
  explicit Options(CURL* easy) : easy_(easy) {}
  template <typename T>
  Options& Set(CURLoption option, T value) {
    if (ok_) ok_ = curl_easy_setopt(easy_, option, value) == CURLE_OK;
    return *this;
  }
  bool ok() const { return ok_; }

 private:
  CURL* easy_;
  bool ok_ = true;
};

NetError ApplyRequest(CURL* easy, const HttpRequest& request,
                      const std::string& url, Transfer& transfer,
                      CurlList& header_list) {
  const auto fail_unless = [](bool ok, NetError error) {
    return ok ? NetError::kNone : error;
  };
  NetError error = fail_unless(
      Options(easy)
          .Set(CURLOPT_NOSIGNAL, 1L)
          .Set(CURLOPT_PROTOCOLS_STR, "http,https")
          .Set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https")
          .Set(CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1))
          .Set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L)
          .Set(CURLOPT_HEADERFUNCTION, OnHeader)
          .Set(CURLOPT_HEADERDATA, &transfer)
          .Set(CURLOPT_WRITEFUNCTION, OnBody)
          .Set(CURLOPT_WRITEDATA, &transfer)
          .Set(CURLOPT_NOPROGRESS, 0L)
          .Set(CURLOPT_XFERINFOFUNCTION, OnProgress)
          .Set(CURLOPT_XFERINFODATA, &transfer)
          .Set(CURLOPT_PREREQFUNCTION, OnPrerequest)
          .Set(CURLOPT_PREREQDATA, &transfer)
          .ok(),
      NetError::kUnavailable);
  if (error != NetError::kNone) return error;

  // An empty proxy text also keeps libcurl from taking one from the
  // environment.
  const std::string proxy =
      request.proxy.empty() ? "" : "http://" + request.proxy;
  if (!Options(easy)
           .Set(CURLOPT_PROXY, proxy.c_str())
           .Set(CURLOPT_PROXYTYPE, static_cast<long>(CURLPROXY_HTTP))
           .ok()) {
    return NetError::kProxy;
  }
  if (!Options(easy)
           .Set(CURLOPT_CONNECTTIMEOUT_MS,
                static_cast<long>(request.timeout.count()))
           .ok()) {
    return NetError::kTimeouts;
  }
  if (request.receive_buffer_bytes > 0 &&
      !Options(easy)
           .Set(CURLOPT_BUFFERSIZE, static_cast<long>(request.receive_buffer_bytes))
           .ok()) {
    return NetError::kUnavailable;
  }
  if (!Options(easy).Set(CURLOPT_URL, url.c_str()).ok()) {
    return NetError::kConnection;
  }

  Options method(easy);
  if (request.method == "HEAD") {
    method.Set(CURLOPT_NOBODY, 1L);
  } else if (request.body) {
    method.Set(CURLOPT_POSTFIELDSIZE_LARGE,
               static_cast<curl_off_t>(request.body->size()))
        .Set(CURLOPT_POSTFIELDS, request.body->data());
    if (request.method != "POST") {
      method.Set(CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
  } else {
    method.Set(CURLOPT_HTTPGET, 1L);
    if (request.method != "GET") {
      method.Set(CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
  }
  // Certificates are checked in every case; only the trust store may be
  // named (by tests).
  method.Set(CURLOPT_SSL_VERIFYPEER, 1L).Set(CURLOPT_SSL_VERIFYHOST, 2L);
  if (!request.ca_file.empty()) {
    method.Set(CURLOPT_CAINFO, request.ca_file.c_str());
  }
  if (!method.ok()) return NetError::kRequest;

  Options credentials(easy);
  if (!request.user.empty()) {
    credentials.Set(CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC))
        .Set(CURLOPT_USERNAME, request.user.c_str())
        .Set(CURLOPT_PASSWORD, request.password.c_str());
  }
  if (!request.proxy_user.empty()) {
    credentials.Set(CURLOPT_PROXYAUTH, static_cast<long>(CURLAUTH_BASIC))
        .Set(CURLOPT_PROXYUSERNAME, request.proxy_user.c_str())
        .Set(CURLOPT_PROXYPASSWORD, request.proxy_password.c_str());
  }
  if (!credentials.ok()) return NetError::kCredentials;

  if (!Options(easy)
           .Set(CURLOPT_FOLLOWLOCATION, request.follow_redirects ? 1L : 0L)
           .Set(CURLOPT_MAXREDIRS, kMaxRedirects)
           .ok()) {
    return NetError::kRedirects;
  }

  // The caller's lines, and nothing of libcurl's own choosing: its default
  // Accept, its form Content-Type and its Expect are switched off unless
  // the caller sends them.
  std::vector<std::string> lines;
  for (const std::string& line : request.headers) {
    if (!IsHeaderLine(line)) return NetError::kHeaders;
    lines.push_back(ForLibcurl(line));
  }
  for (std::string_view own : {"Accept:", "Content-Type:", "Expect:"}) {
    if (!HasHeader(request.headers, own)) lines.emplace_back(own);
  }
  for (const std::string& line : lines) {
    curl_slist* grown = curl_slist_append(header_list.get(), line.c_str());
    if (!grown) return NetError::kHeaders;
    header_list.release();
    header_list.reset(grown);
  }
  if (!Options(easy).Set(CURLOPT_HTTPHEADER, header_list.get()).ok()) {
    return NetError::kHeaders;
  }
  return NetError::kNone;
}

NetError ClassifyFailure(CURLcode code, const Transfer& t) {
  if (t.aborted) return NetError::kAborted;
  if (code == CURLE_OPERATION_TIMEDOUT) t.response->timed_out = true;
  if (t.in_body) return NetError::kBodyRead;
  if (t.request_started) return NetError::kNoResponse;
  return NetError::kSend;
}

// Writes the outcome of a transfer that has ended into its response.
void ConcludeTransfer(CURLcode code, const Transfer& t) {
  HttpResponse& response = *t.response;
  if (code != CURLE_OK || t.aborted) response.error = ClassifyFailure(code, t);
  if (response.error != NetError::kNone && response.error != NetError::kBodyRead &&
      !t.in_body) {
    // A head that never completed is no response.
    response.raw_headers.clear();
    response.status_code = 0;
  }
}

// Where a request goes wrong before any transfer starts; kNone when it can
// run.
NetError Prepare(CURL* easy, const HttpRequest& request, std::string& url, Transfer& transfer,
                 CurlList& header_list) {
  if (!StartCurl() || !easy) return NetError::kUnavailable;
  url = EscapeUrl(request.url);
  if (!IsHttpUrl(url)) return NetError::kBadUrl;
  return ApplyRequest(easy, request, url, transfer, header_list);
}

// How long the transfer loop may sleep in libcurl's poll when the nearest
// time-out is `left` away.
int PollWaitMs(Clock::duration left) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(left);
  return static_cast<int>(std::clamp(ms, std::chrono::milliseconds(1), kPollStep).count());
}

}  // namespace

struct CurlExchange::State {
  const HttpRequest& request;
  HttpResponse& response;
  CurlEasy easy{curl_easy_init()};
  CurlMulti multi{curl_multi_init()};
  CurlList header_list;
  std::string url;
  Transfer transfer;
  std::optional<CurlMultiTransfer> running;
  Clock::time_point last_activity;

  State(const HttpRequest& r, HttpResponse& out) : request(r), response(out) {
    transfer.request = &request;
    transfer.response = &response;
  }
  ~State() {
    // The easy handle leaves the multi handle before either is cleaned up.
    running.reset();
  }
};

CurlExchange::CurlExchange(const HttpRequest& request, HttpResponse& response)
    : state_(std::make_unique<State>(request, response)) {}

CurlExchange::~CurlExchange() = default;

bool CurlExchange::Start() {
  State& s = *state_;
  const auto fail = [&](NetError error) {
    s.response.error = error;
    ended_ = true;
    return false;
  };
  if (!s.multi) return fail(NetError::kUnavailable);
  const NetError error =
      Prepare(s.easy.get(), s.request, s.url, s.transfer, s.header_list);
  if (error != NetError::kNone) return fail(error);
  s.running.emplace(s.multi.get(), s.easy.get());
  if (!s.running->added()) return fail(NetError::kUnavailable);
  return true;
}

bool CurlExchange::HeadComplete() const { return state_->transfer.in_body; }

// Steps the transfer until it ends, the caller's stop or abort, or nothing
// has moved for the time-out.
bool CurlExchange::Drive(const std::function<bool()>& stop) {
  if (ended_) return false;
  State& s = *state_;
  Transfer& t = s.transfer;
  const HttpRequest& request = s.request;
  // The time-out counts only while somebody waits for the transfer: a
  // stream that was not read for a while is not stalled.
  s.last_activity = Clock::now();
  int running = 1;
  while (true) {
    if (curl_multi_perform(s.multi.get(), &running) != CURLM_OK) {
      Conclude(CURLE_FAILED_INIT);
      return false;
    }
    if (!running || t.aborted) break;
    if (t.AbortedFromOutside()) {
      t.aborted = true;
      break;
    }
    const auto now = Clock::now();
    if (t.activity) {
      t.activity = false;
      s.last_activity = now;
    }
    if (stop && stop()) return true;
    if (now - s.last_activity >= request.timeout) {
      t.response->timed_out = true;
      Conclude(CURLE_OPERATION_TIMEDOUT);
      return false;
    }
    if (request.on_progress && !request.on_progress(t.progress)) {
      t.aborted = true;
      break;
    }
    curl_multi_poll(s.multi.get(), nullptr, 0,
                    PollWaitMs(request.timeout - (now - s.last_activity)), nullptr);
  }
  CURLcode code = CURLE_FAILED_INIT;
  if (t.aborted) {
    code = CURLE_ABORTED_BY_CALLBACK;
  } else {
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(s.multi.get(), &queued)) {
      if (message->msg == CURLMSG_DONE) {
        code = message->data.result;
        break;
      }
    }
  }
  Conclude(code);
  return false;
}

void CurlExchange::Conclude(int curl_code) {
  ended_ = true;
  ConcludeTransfer(static_cast<CURLcode>(curl_code), state_->transfer);
}

// One transfer of a concurrent run.
struct ConcurrentSlot {
  std::size_t index = 0;
  HttpResponse response;
  CurlEasy easy{curl_easy_init()};
  CurlList header_list;
  std::string url;
  Transfer transfer;
  Clock::time_point last_activity = Clock::now();
  bool added = false;
};

void PerformConcurrently(const std::vector<HttpRequest>& requests, int at_once,
                         const std::function<void(std::size_t, HttpResponse)>& done,
                         const std::function<bool()>& stop) {
  CurlMulti multi(curl_multi_init());
  const int limit = std::max(1, at_once);
  std::vector<std::unique_ptr<ConcurrentSlot>> running;
  std::size_t next = 0;
  const unsigned abort_generation = g_abort_generation.load();
  const auto finish = [&](ConcurrentSlot& slot, CURLcode code) {
    ConcludeTransfer(code, slot.transfer);
    if (slot.added) curl_multi_remove_handle(multi.get(), slot.easy.get());
    slot.added = false;
    done(slot.index, std::move(slot.response));
  };
  const auto give_up_all = [&] {
    for (auto& slot : running) {
      slot->transfer.aborted = true;
      finish(*slot, CURLE_ABORTED_BY_CALLBACK);
    }
    running.clear();
    for (; next < requests.size(); ++next) {
      HttpResponse aborted;
      aborted.error = NetError::kAborted;
      done(next, std::move(aborted));
    }
  };
  if (!multi) {
    for (; next < requests.size(); ++next) {
      HttpResponse unavailable;
      unavailable.error = NetError::kUnavailable;
      done(next, std::move(unavailable));
    }
    return;
  }

  while (next < requests.size() || !running.empty()) {
    if ((stop && stop()) || g_abort_generation.load() != abort_generation) {
      give_up_all();
      return;
    }
    // Keep `at_once` transfers going, started in list order.
    while (next < requests.size() && static_cast<int>(running.size()) < limit) {
      auto slot = std::make_unique<ConcurrentSlot>();
      slot->index = next;
      const HttpRequest& request = requests[next++];
      slot->transfer.request = &request;
      slot->transfer.response = &slot->response;
      const NetError error =
          Prepare(slot->easy.get(), request, slot->url, slot->transfer, slot->header_list);
      if (error == NetError::kNone) {
        curl_easy_setopt(slot->easy.get(), CURLOPT_PRIVATE, slot.get());
        slot->added = curl_multi_add_handle(multi.get(), slot->easy.get()) == CURLM_OK;
      }
      if (error != NetError::kNone || !slot->added) {
        slot->response.error = error != NetError::kNone ? error : NetError::kUnavailable;
        done(slot->index, std::move(slot->response));
        continue;
      }
      running.push_back(std::move(slot));
    }
    if (running.empty()) continue;

    int still_running = 0;
    if (curl_multi_perform(multi.get(), &still_running) != CURLM_OK) {
      for (auto& slot : running) finish(*slot, CURLE_FAILED_INIT);
      running.clear();
      continue;
    }
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi.get(), &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      ConcurrentSlot* ended = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &ended);
      const CURLcode code = message->data.result;
      const auto it = std::find_if(running.begin(), running.end(),
                                   [&](const auto& slot) { return slot.get() == ended; });
      if (it == running.end()) continue;
      finish(**it, code);
      running.erase(it);
    }
    // Time-outs and the callers' hooks, per transfer.
    const auto now = Clock::now();
    Clock::duration shortest_left = kPollStep;
    for (auto it = running.begin(); it != running.end();) {
      ConcurrentSlot& slot = **it;
      if (slot.transfer.activity) {
        slot.transfer.activity = false;
        slot.last_activity = now;
      }
      const HttpRequest& request = *slot.transfer.request;
      const bool stopped_by_hook =
          request.on_progress && !request.on_progress(slot.transfer.progress);
      const bool timed_out = now - slot.last_activity >= request.timeout;
      if (stopped_by_hook || timed_out) {
        slot.transfer.aborted = stopped_by_hook;
        finish(slot, stopped_by_hook ? CURLE_ABORTED_BY_CALLBACK : CURLE_OPERATION_TIMEDOUT);
        it = running.erase(it);
        continue;
      }
      shortest_left = std::min(shortest_left, request.timeout - (now - slot.last_activity));
      ++it;
    }
    // Room for the next request: start it before waiting on the others.
    const bool room = next < requests.size() && static_cast<int>(running.size()) < limit;
    if (!running.empty() && !room)
      curl_multi_poll(multi.get(), nullptr, 0, PollWaitMs(shortest_left), nullptr);
  }
}

void AbortTransfersInFlight() { g_abort_generation.fetch_add(1); }

}  // namespace lumo::net
