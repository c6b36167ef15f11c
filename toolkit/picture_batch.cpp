#include "toolkit/picture_batch.h"

#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>

#include "platform/net/http_transport.h"
#include "platform/ui/events.h"
#include "toolkit/http_get_bytes_xml_http.h"

namespace lumo::toolkit {

namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

}  // namespace

// The threads that decode pictures, kept between pages; a few, beside the
// fetching thread and the UI thread.
QThreadPool& DecodePool() {
  static QThreadPool* pool = [] {
    auto* p = new QThreadPool;
    p->setMaxThreadCount(std::max(1, std::min(4, QThread::idealThreadCount() - 2)));
    return p;
  }();
  return *pool;
}

struct PictureBatch::Shared {
  std::vector<net::HttpRequest> requests;
  int width = 0;
  int height = 0;
  std::atomic<bool> stopped{false};
  std::mutex mutex;
  std::vector<std::optional<ui::Picture>> ready;  // under `mutex`
  // The picture the UI thread waits for, if any: only its arrival wakes it.
  std::atomic<std::size_t> awaited{kNone};
  int decoding = 0;                               // under `mutex`
  std::condition_variable decoded;
  ui::CrossThreadWait wait;
};

PictureBatch::PictureBatch(const std::vector<text::Text>& addresses, int width, int height)
    : shared_(std::make_unique<Shared>()) {
  for (const text::Text& address : addresses) shared_->requests.push_back(PictureRequest(address));
  shared_->width = width;
  shared_->height = height;
  shared_->ready.resize(addresses.size());
  if (!addresses.empty()) fetcher_ = ui::HelperJob::Start([this] { Fetch(); });
}

PictureBatch::~PictureBatch() {
  Stop();
  fetcher_.Wait();
  std::unique_lock lock(shared_->mutex);
  shared_->decoded.wait(lock, [this] { return shared_->decoding == 0; });
}

std::size_t PictureBatch::size() const { return shared_->requests.size(); }

void PictureBatch::Fetch() {
  Shared& s = *shared_;
  net::PerformConcurrently(
      s.requests, kMaxTransfers,
      [this, &s](std::size_t index, net::HttpResponse response) {
        if (response.error != net::NetError::kNone || s.stopped) {
          Deliver(index, {});
          return;
        }
        // Decoded and sized beside the fetching, so the UI thread only
        // shows it and the transfers go on meanwhile.
        {
          std::lock_guard lock(s.mutex);
          ++s.decoding;
        }
        DecodePool().start([this, index, body = std::move(response.body)] {
          Shared& shared = *shared_;
          ui::Picture picture;
          if (!shared.stopped) picture = ui::OpaquePicture(body, shared.width, shared.height);
          Deliver(index, std::move(picture));
          std::lock_guard lock(shared.mutex);
          if (--shared.decoding == 0) shared.decoded.notify_all();
        });
      },
      [&s] { return s.stopped.load(); });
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
  if (index >= s.ready.size()) return {};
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
