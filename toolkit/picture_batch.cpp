#include "toolkit/picture_batch.h"

#include <QThread>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "platform/net/http_transport.h"
#include "platform/ui/events.h"
#include "platform/ui/helper_threads.h"
#include "platform/ui/polling_workers.h"
#include "toolkit/http_get_bytes_xml_http.h"

namespace lumo::toolkit {

namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

}  // namespace

// The threads that decode pictures, kept between pages for the life of the
// program (a page built after a pause does not wait for them to start); a
// few, beside the fetching thread and the UI thread. While a page's
// pictures are coming they look for work themselves, so handing a picture
// over costs the fetching thread no wake-up.
ui::PollingWorkers& Decoders() {
  constexpr std::chrono::microseconds kPollStep{50};
  constexpr std::chrono::microseconds kLongestPollStep{250};
  static auto* workers = new ui::PollingWorkers(
      std::max(1, std::min(4, QThread::idealThreadCount() - 2)), kPollStep, kLongestPollStep, [] {
        // Decoding gives way to the fetching and the UI thread when it wakes.
        ui::RunAsBackgroundWork();
        ui::WakeOnTimeFromShortSleeps();
      });
  return *workers;
}

struct PictureBatch::Shared {
  std::vector<net::HttpRequest> requests;  // set once, before the fetching
  std::atomic<bool> stopped{false};
  std::mutex mutex;
  bool started = false;                           // under `mutex`
  int width = 0;                                  // under `mutex`; 0 until
  int height = 0;                                 // DecodeAt
  std::vector<std::optional<ui::Picture>> ready;  // under `mutex`
  // Fetched before the size was known.
  std::vector<std::optional<std::string>> fetched;  // under `mutex`
  // The picture the UI thread waits for, if any: only its arrival wakes it.
  std::atomic<std::size_t> awaited{kNone};
  int decoding = 0;                               // under `mutex`
  std::condition_variable decoded;
  ui::CrossThreadWait wait;
  ui::HelperJob fetcher;                          // under `mutex`
  bool fetching = false;                          // under `mutex`
  // Decoders watch for pictures while they are coming at a known size.
  ui::PollingWorkers::Watch watch;                // under `mutex`
};

PictureBatch::PictureBatch() : shared_(std::make_unique<Shared>()) {}

PictureBatch::PictureBatch(const std::vector<text::Text>& addresses, int width, int height)
    : PictureBatch() {
  DecodeAt(width, height);
  Start(addresses);
}

PictureBatch::~PictureBatch() {
  Stop();
  ui::HelperJob fetcher;
  {
    std::lock_guard lock(shared_->mutex);
    fetcher = std::move(shared_->fetcher);
  }
  fetcher.Wait();
  std::unique_lock lock(shared_->mutex);
  shared_->decoded.wait(lock, [this] { return shared_->decoding == 0; });
}

void PictureBatch::Start(const std::vector<text::Text>& addresses, FetchOn where) {
  Shared& s = *shared_;
  std::lock_guard lock(s.mutex);
  if (s.started || s.stopped) return;
  s.started = true;
  for (const text::Text& address : addresses) s.requests.push_back(PictureRequest(address));
  s.ready.resize(addresses.size());
  s.fetched.resize(addresses.size());
  if (addresses.empty()) return;
  s.fetching = true;
  if (s.width > 0) s.watch = ui::PollingWorkers::Watch(Decoders());
  s.fetcher = where == FetchOn::kThisHelperAfterItsJob
                  ? ui::HelperJob::StartHereAfter([this] { Fetch(); })
                  : ui::HelperJob::Start([this] { Fetch(); });
}

void PictureBatch::DecodeAt(int width, int height) {
  Shared& s = *shared_;
  std::vector<std::pair<std::size_t, std::string>> waiting;
  {
    std::lock_guard lock(s.mutex);
    if (s.width > 0) return;
    s.width = width;
    s.height = height;
    if (s.fetching) s.watch = ui::PollingWorkers::Watch(Decoders());
    for (std::size_t i = 0; i < s.fetched.size(); ++i) {
      if (!s.fetched[i]) continue;
      waiting.emplace_back(i, std::move(*s.fetched[i]));
      s.fetched[i].reset();
      ++s.decoding;
    }
  }
  for (auto& [index, bytes] : waiting) Decode(index, std::move(bytes));
}

std::size_t PictureBatch::size() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->ready.size();
}

void PictureBatch::Fetch() {
  Shared& s = *shared_;
  std::size_t outstanding = s.requests.size();
  net::PerformConcurrently(
      s.requests, kMaxTransfers,
      [this, &s, &outstanding](std::size_t index, net::HttpResponse response) {
        // The last transfer leaves this thread nothing else to do: it
        // decodes that picture itself, at once.
        const bool last = --outstanding == 0;
        if (response.error != net::NetError::kNone || s.stopped) {
          Deliver(index, {});
          return;
        }
        {
          std::lock_guard lock(s.mutex);
          if (s.width == 0) {
            s.fetched[index] = std::move(response.body);  // decoded once the size is known
            return;
          }
          ++s.decoding;
        }
        if (last)
          DecodeNow(index, response.body);
        else
          Decode(index, std::move(response.body));
      },
      [&s] { return s.stopped.load(); });
  std::lock_guard lock(s.mutex);
  s.fetching = false;
  s.watch.End();
}

// Decoded and sized beside the fetching (by a decoder, or, by DecodeNow,
// on the calling thread), so the UI thread only shows it and the transfers
// go on meanwhile. The caller has counted it in `decoding`.
void PictureBatch::Decode(std::size_t index, std::string bytes) {
  Decoders().Run(
      [this, index, body = std::move(bytes)] { DecodeNow(index, body); });
}

void PictureBatch::DecodeNow(std::size_t index, const std::string& bytes) {
  Shared& shared = *shared_;
  ui::Picture picture;
  int width, height;
  {
    std::lock_guard lock(shared.mutex);
    width = shared.width;
    height = shared.height;
  }
  if (!shared.stopped) picture = ui::OpaquePicture(bytes, width, height);
  Deliver(index, std::move(picture));
  std::lock_guard lock(shared.mutex);
  if (--shared.decoding == 0) shared.decoded.notify_all();
}

void PictureBatch::Deliver(std::size_t index, ui::Picture picture) {
  Shared& s = *shared_;
  {
    std::lock_guard lock(s.mutex);
    s.ready[index] = std::move(picture);
  }
  if (s.awaited == index) s.wait.Wake();
}

ui::Picture PictureBatch::Take(std::size_t index) {
  Shared& s = *shared_;
  if (index >= size()) return {};
  s.awaited = index;
  s.wait.Until([&] {
    std::lock_guard lock(s.mutex);
    return s.ready[index].has_value() || s.stopped;
  });
  s.awaited = kNone;
  std::lock_guard lock(s.mutex);
  ui::Picture picture = s.ready[index] ? std::move(*s.ready[index]) : ui::Picture();
  s.ready[index] = ui::Picture();
  return picture;
}

void PictureBatch::Stop() {
  shared_->stopped = true;
  shared_->wait.Wake();
}

}  // namespace lumo::toolkit
