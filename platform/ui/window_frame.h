// The top-level widget of a loaded window: it turns Qt's window events
// (activation, resize, mouse on the bare window) into the window's events.
#pragma once

#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace lumo::ui {

class Window;

class WindowFrame : public QWidget {
  Q_OBJECT
 public:
  explicit WindowFrame(Window& window);
  ~WindowFrame() override;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void WatchNativeWindow();
  void ApplyIdentity();

  Window& window_;
  QPointer<QWindow> watched_;
  WId identified_ = 0;
};

}  // namespace lumo::ui
