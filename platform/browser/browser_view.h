// One kit browser: a Qt WebEngine view inside the program's host widget,
// reporting its page's events to the kit's event sink. Internal to the kit.
#pragma once

#include <QEvent>
#include <QWebEngineView>
#include <functional>

class QWebEngineProfile;

namespace lumo::browser {

class KitEventSink;

class BrowserView : public QWebEngineView {
  Q_OBJECT

 public:
  // `closing` runs once, while the view is still whole, when it is about
  // to be destroyed.
  BrowserView(int handle, QWebEngineProfile* profile, KitEventSink* sink,
              std::function<void(BrowserView*)> closing, QWidget* parent);
  ~BrowserView() override;

  int handle() const { return handle_; }
  KitEventSink& sink() const { return *sink_; }

  void LoadAddress(const QString& address);
  void LeftClick(int x, int y, int count);
  // The child widget that shows the page (Qt WebEngine replaces it when the
  // page changes process); null before the first one exists.
  QWidget* RenderWidget() const;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void ConnectPageSignals();
  void SendMouse(QWidget* target, QEvent::Type type, QPointF at,
                 Qt::MouseButtons buttons, ulong timestamp);

  const int handle_;
  KitEventSink* const sink_;
  std::function<void(BrowserView*)> closing_;
  // Event times handed to the render widget, in ms. Qt WebEngine counts a
  // press as part of a double click from these times, so each LeftClick
  // starts a double-click interval after the last one.
  ulong last_event_time_ = 0;
};

}  // namespace lumo::browser
