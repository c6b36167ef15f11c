// lumo-screen-grab OUT.png [SECONDS [SETTLE [X Y]]]: saves the X display's
// screen as a PNG once something is drawn on it and at least SETTLE seconds
// have passed (the demo's way to show the program when it runs under Xvfb
// without anyone watching). With X and Y the pointer is moved there first,
// so what lights up under the pointer shows.
#include <QApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <cstdio>
#include <set>

namespace {

// A screen with a window on it has many colours; an empty Xvfb has one.
bool HasContent(const QImage& image) {
  std::set<QRgb> colours;
  for (int y = 0; y < image.height(); y += 9)
    for (int x = 0; x < image.width(); x += 9) {
      colours.insert(image.pixel(x, y));
      if (colours.size() > 12) return true;
    }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUT.png [SECONDS [SETTLE [X Y]]]\n", argv[0]);
    return 2;
  }
  QApplication app(argc, argv);
  const int seconds = argc > 2 ? std::atoi(argv[2]) : 60;
  const int settle = argc > 3 ? std::atoi(argv[3]) : 0;
  QDeadlineTimer deadline(seconds * 1000);
  QThread::sleep(static_cast<unsigned long>(settle));
  if (argc > 5) {
    // Moved in two steps: a move within the window is what its units see.
    const QPoint target(std::atoi(argv[4]), std::atoi(argv[5]));
    QCursor::setPos(target - QPoint(1, 1));
    QThread::msleep(200);
    QCursor::setPos(target);
    QThread::msleep(500);
  }
  QImage shot;
  QImage previous;
  // Wait until the screen has content and two grabs in a row agree, so the
  // picture is not taken halfway through the first paint.
  while (!deadline.hasExpired()) {
    shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    if (HasContent(shot) && shot == previous) break;
    previous = shot;
    QThread::msleep(500);
  }
  if (shot.isNull() || !shot.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "could not grab the screen\n");
    return 1;
  }
  return HasContent(shot) ? 0 : 1;
}
