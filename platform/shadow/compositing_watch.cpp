/*
 * Counts followers and runs a one-second timer only while any follow, emitting each look's result;
 * the first result comes one interval after the first follower.
 */
#include "platform/shadow/compositing_watch.h"

#include <QCoreApplication>
#include <QPointer>

#include "platform/shadow/compositing.h"

namespace lumo::shadow {

namespace {
constexpr int kLookIntervalMs = 1000;
}  // namespace

CompositingWatch* CompositingWatch::Get() {
  // QPointer turns null when the application deletes the watch, so a later Get makes a new one.
  static QPointer<CompositingWatch> watch;
  if (!watch && QCoreApplication::instance())
    watch = new CompositingWatch(QCoreApplication::instance());
  return watch.data();
}

CompositingWatch::CompositingWatch(QObject* application) : QObject(application) {
  timer_.setInterval(kLookIntervalMs);
  connect(&timer_, &QTimer::timeout, this, [this] { emit Looked(CompositingAvailable()); });
}

void CompositingWatch::AddFollower() {
  if (followers_++ == 0) timer_.start();
}

void CompositingWatch::RemoveFollower() {
  if (followers_ > 0 && --followers_ == 0) timer_.stop();
}

}  // namespace lumo::shadow
