// Tells, once a second, whether a compositing manager runs: one may start
// or end at any time after the windows were made, and the shadows come
// and go with it. The display has no cheaper way to say so here than
// being asked (a request and its answer per look), so it looks only while
// some window wants a shadow.
#pragma once

#include <QObject>
#include <QTimer>

namespace lumo::shadow {

class CompositingWatch : public QObject {
  Q_OBJECT
 public:
  // The one watch of the application, made on first use; it goes with the
  // application. Null before the application exists.
  static CompositingWatch* Get();

  // A window that wants a shadow starts following the looks, and stops
  // again; the watch looks while at least one follows.
  void AddFollower();
  void RemoveFollower();
  bool Looking() const { return timer_.isActive(); }

 signals:
  // After every look: whether a compositing manager runs now
  // (CompositingAvailable).
  void Looked(bool compositing);

 private:
  explicit CompositingWatch(QObject* application);

  QTimer timer_;
  int followers_ = 0;
};

}  // namespace lumo::shadow
