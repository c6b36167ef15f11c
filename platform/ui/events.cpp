#include "platform/ui/events.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <thread>

#include "platform/ui/helper_threads.h"

namespace lumo::ui {

void ProcessPendingEvents() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

void WaitProcessingEvents(std::chrono::milliseconds duration) {
  using Clock = std::chrono::steady_clock;
  if (duration <= std::chrono::milliseconds::zero()) return;
  // A wait longer than the clock can add up to is a wait without end.
  const auto horizon = std::chrono::duration_cast<std::chrono::milliseconds>(
      Clock::time_point::max() - Clock::now());
  const auto due = duration >= horizon ? Clock::time_point::max()
                                       : Clock::now() + duration;
  while (true) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(
        due - Clock::now());
    if (left <= std::chrono::milliseconds::zero()) return;
    const auto step = std::min<std::chrono::milliseconds::rep>(
        left.count(), INT_MAX);
    if (!QCoreApplication::instance()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(step));
      continue;
    }
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(static_cast<int>(step));
    loop.exec();
  }
}

void RunWhileProcessingEvents(const std::function<void()>& work) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || QThread::currentThread() != app->thread()) {
    work();
    return;
  }
  QEventLoop loop;
  HelperJob worker = HelperJob::Start([&] {
    work();
    // Queued to the loop: dropped unheard if the loop has already gone.
    QMetaObject::invokeMethod(&loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
  });
  // Returns early only when the whole application is quitting; the work
  // is then waited for without events (the transfers of an ending program
  // are aborted, so this is short).
  loop.exec();
  worker.Wait();
}

CrossThreadWait::CrossThreadWait() : anchor_(std::make_unique<QObject>()) {}

CrossThreadWait::~CrossThreadWait() = default;

bool CrossThreadWait::Until(const std::function<bool()>& done) {
  if (!QCoreApplication::instance()) {
    while (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
  }
  while (!done()) {
    QEventLoop loop;
    QEventLoop* outer = loop_;
    loop_ = &loop;
    // An application that quits ends every loop, and new ones at once.
    const int result = loop.exec();
    loop_ = outer;
    if (result != 0) return done();
    if (QCoreApplication::closingDown()) return done();
  }
  return true;
}

void CrossThreadWait::Wake() {
  QMetaObject::invokeMethod(
      anchor_.get(), [this] { if (loop_) loop_->quit(); }, Qt::QueuedConnection);
}

}  // namespace lumo::ui
