// One unit (control) of a loaded window: a thin object over the Qt widget
// or service that stands for it, with the properties and events the
// programs use. Units are found by name in their window or cloned from a
// template unit; references to them are `UnitRef`s, which become null when
// the window is destroyed, so nothing dangles.
#pragma once

#include <QObject>
#include <QPointer>
#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/text/gbk.h"
#include "platform/ui/event.h"
#include "platform/ui/templates.h"

class QTcpSocket;
class QTcpServer;
class QTimer;

namespace lumo::ui {

class Window;

class Unit : public QObject {
  Q_OBJECT
 public:
  using Text = text::Text;

  // Builds the unit from its template inside `parent_widget` (null for
  // units without a widget: timers, sockets, the volume unit).
  Unit(Window& window, const UnitTemplate& tmpl, QWidget* parent_widget);
  ~Unit() override;

  Window& window() const { return window_; }
  const UnitTemplate& Template() const { return tmpl_; }
  UnitKind kind() const { return tmpl_.kind; }
  const std::string& name() const { return tmpl_.name; }
  bool IsClone() const { return is_clone_; }
  QWidget* widget() const { return widget_; }
  // The widget that holds this unit's children (a tab page for a tab
  // container); `page` is ignored for other kinds.
  QWidget* ChildArea(int page) const;

  // Geometry, relative to the parent unit.
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void SetLeft(int left);
  void SetTop(int top);
  void SetWidth(int width);
  void SetHeight(int height);
  void Move(int left, int top, int width, int height);

  bool Visible() const;  // the unit's own visible flag
  void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const;
  void SetEnabled(bool enabled);

  // Texts are GBK.
  Text Caption() const;          // labels, buttons
  void SetCaption(const Text& caption);
  // Edit box text (a multi-line box gives its lines joined by CR LF),
  // combo box current item.
  Text Content() const;
  void SetContent(const Text& content);
  Text ToolTip() const;
  void SetToolTip(const Text& tip);
  const Text& Tag() const { return tag_; }
  void SetTag(const Text& tag) { tag_ = tag; }

  bool Checked() const;
  void SetChecked(bool checked);

  // Picture from encoded bytes (PNG, JPEG, BMP, ...); bytes that hold no
  // picture clear it. PictureBytes gives it back as PNG bytes.
  void SetPicture(const std::string& bytes);
  // The picture in `bytes` stretched to `width` x `height` (a blank one of
  // that size when the bytes hold none), decoded once.
  void SetPictureStretched(const std::string& bytes, int width, int height);
  // A picture already decoded (and sized) elsewhere; a null one clears it.
  void SetDecodedPicture(const QImage& picture) { SetImage(picture); }
  std::string PictureBytes() const;
  // Shows the template picture called `name`, drawn at the unit's size.
  void SetNamedPicture(const std::string& name);
  // A button's normal face, drawn from the program's picture of that name
  // at the unit's size.
  void SetNormalFace(const std::string& picture_name);

  // Background colour (0xRRGGBB) of an edit box or a picture box.
  void SetBackColour(Colour colour);

  // A button's kind: two-state (checkable) or plain. Changing it drops any
  // pressed or hot look the button still shows.
  void SetTwoState(bool two_state);

  // Vertical scroll bar: range and position are held within 0..32767 and
  // the steps within 1..32767; the position is not held to the maximum,
  // as the program's own scroll arithmetic expects. Setting values from
  // code raises no event; only the user's moves do. A progress bar holds
  // its range and position within 0..32767 too, and its position never
  // exceeds its maximum.
  int Minimum() const;
  int Maximum() const;
  int Position() const;
  void SetMaximum(int maximum);
  void SetPosition(int position);
  void SetPageStep(int step);
  void SetLineStep(int step);
  int PageStep() const { return scroll_.page_step; }
  int LineStep() const { return scroll_.line_step; }

  // Tab container.
  int CurrentPage() const;
  void SetCurrentPage(int page);

  // Combo box.
  void ClearItems();
  void AddItem(const Text& item, int data = 0);
  int ItemData(int index) const;
  int ItemCount() const;
  int CurrentIndex() const;       // -1 = none
  void SetCurrentIndex(int index);

  // Timer: period in milliseconds; 0 stops it.
  void SetPeriod(int ms);
  int Period() const;

  // Client socket: connects with a short wait; true when connected.
  bool Connect(const std::string& host, int port);
  void Disconnect();
  // Client socket, connected: sends `line` and a line feed, then waits up
  // to `timeout_ms` for one line of answer, which it returns without its
  // line feed. Nothing when the peer closes or stays silent.
  std::optional<std::string> Exchange(const std::string& line, int timeout_ms);
  // Server socket: closes the listener of the port set before and listens
  // on 127.0.0.1:`port`. Accepted connections are closed at once, unless
  // an answerer is set.
  bool SetListenPort(int port);
  int ListenPort() const;
  void StopListening();
  // Server socket: each connection may send one short line; the answerer
  // gets it, and what it returns (when not empty) goes back as one line
  // before the connection is closed. A connection that sends no line
  // within a few seconds, or too much, is closed without an answer.
  using LineAnswerer = std::function<std::string(const std::string& line)>;
  void SetLineAnswerer(LineAnswerer answerer) { answerer_ = std::move(answerer); }

  void SetFocus();
  // Whether the unit has the keyboard focus of the active window.
  bool HasFocus() const;
  // Edit box: selects from the start of the text as many characters as
  // fit in `bytes` bytes of its GBK text (all of it when that is more).
  void SetSelectionLength(int bytes);
  text::Text SelectedText() const;

  // True once the unit was destroyed on its own (Window::DestroyUnit);
  // it raises no events from then on.
  bool IsDestroyed() const { return destroyed_; }

  // Raises the feedback event with the two integers on the UI thread,
  // later, in order. Safe to call from any thread; dropped when the unit is
  // gone by the time the event would run.
  void PostFeedback(int param1, int param2);

  // Queues a press and release of the left mouse button on the unit,
  // handled later on the UI thread as the user's click would be (a
  // disabled unit ignores it); dropped when the unit is gone by then.
  void PostClick();

  // Raises `kind` as if it came from the user: used by the program to
  // "click" a unit and by tests.
  void Raise(Event& event);

 private:
  friend class Window;
  void MarkClone() { is_clone_ = true; }
  void MarkDestroyed() { destroyed_ = true; }
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool Dispatch(EventKind kind, Event& event);
  // Whether the pointer at `position` in `area` (the unit's widget or its
  // viewport) is over one of the unit's child units.
  bool PointerOverChildUnit(QWidget* area, const QPoint& position) const;
  void ConnectSignals();
  void SetImage(const QImage& image);

  Window& window_;
  const UnitTemplate& tmpl_;
  QPointer<QWidget> widget_;
  std::unique_ptr<QObject> service_;  // timer or socket for window-less kinds
  Text tag_;
  Text tool_tip_;
  bool is_clone_ = false;
  bool destroyed_ = false;
  int listen_port_ = 0;
  LineAnswerer answerer_;
  void ServeConnection(QTcpSocket* peer);
  struct ScrollState {
    int minimum = 0, maximum = 100, position = 0, page_step = 40, line_step = 30;
  } scroll_;
  void ShowScrollState();
};

using UnitRef = QPointer<Unit>;

// True while the unit exists, has not been destroyed and its window has
// not been destroyed.
bool IsAlive(const UnitRef& unit);

}  // namespace lumo::ui
