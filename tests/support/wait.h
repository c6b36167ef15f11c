// Waiting for a condition with a deadline while the event loop runs; tests
// never sleep for a fixed time.
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <functional>

namespace lumo::test {

// Call it only from the test body, never from inside a handler.
// Processes events until `done()` is true or `timeout_ms` has passed;
// returns the last value of `done()`.
inline bool WaitFor(const std::function<bool()>& done, int timeout_ms = 10000) {
  QDeadlineTimer deadline(timeout_ms);
  while (!done()) {
    if (deadline.hasExpired()) return done();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Tests run outside exec(): deliver deleteLater() as the main loop would.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QThread::msleep(1);
  }
  return true;
}

}  // namespace lumo::test
