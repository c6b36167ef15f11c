/*
 * Makes one window unit from its template and turns what happens to it into named events. The
 * constructor builds the widget through the factory and, for timers and sockets, a service object
 * without a widget. It applies geometry, text, font and state, filters the widget's input and
 * connects its signals. Input and signals become Events sent by handler name through the window
 * system. Accessors find the widget's type with qobject_cast and return defaults or do nothing on
 * other kinds. Scroll values live in `scroll_` and reach the widget through ShowScrollState.
 */
#include "platform/ui/unit.h"

#include <QAbstractScrollArea>
#include <QBuffer>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextDocument>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>

#include "platform/text/qtext.h"
#include "platform/ui/pictures.h"
#include "platform/ui/unit_widget_factory.h"
#include "platform/ui/widgets/grid_table.h"
#include "platform/ui/widgets/picture_box.h"
#include "platform/ui/widgets/super_button.h"
#include "platform/ui/window.h"
#include "platform/ui/window_system.h"

namespace lumo::ui {
namespace {

// Every scroll and progress value is clamped to this. SetPosition(40000) stores 32767;
// SetPosition(-5) stores 0.
constexpr int kScrollLimit = 32767;
// The line a socket peer may send or answer, and how long it may take.
constexpr qint64 kLongestLine = 256;
// A served peer that still exists this many ms after it connected is aborted and deleted.
constexpr int kLineWaitMs = 5000;
// Marks the widgets that stand for units.
constexpr const char* kUnitWidget = "lumo.unit";

}  // namespace

Unit::Unit(Window& window, const UnitTemplate& tmpl, QWidget* parent_widget)
    : QObject(&window), window_(window), tmpl_(tmpl) {
  // Clamped before ConnectSignals, which pushes it to a bar or progress bar; a template maximum of
  // 50000 shows as 32767.
  scroll_.maximum = std::clamp(tmpl.maximum, 0, kScrollLimit);
  widget_ = MakeUnitWidget(tmpl, parent_widget, window.system());
  // Kinds with a service get an object owned by `service_`; ConnectSignals and the timer and
  // socket methods find it by dynamic_cast.
  switch (tmpl.kind) {
    case UnitKind::kTimer:
      service_ = std::make_unique<QTimer>();
      break;
    case UnitKind::kClientSocket:
      service_ = std::make_unique<QTcpSocket>();
      break;
    case UnitKind::kServerSocket:
      service_ = std::make_unique<QTcpServer>();
      break;
    default:
      break;
  }
  // When the factory made no widget, only the service and the signals are set up, and the widget
  // accessors fall back to defaults.
  if (widget_) {
    widget_->setGeometry(tmpl.rect.left, tmpl.rect.top, tmpl.rect.width,
                         tmpl.rect.height);
    // Caption and tip go through the setters, so load time gets the same per-type handling and
    // plain-text tips as later calls.
    if (!tmpl.caption.empty()) SetCaption(text::FromUtf8(tmpl.caption));
    if (!tmpl.tool_tip.empty()) SetToolTip(text::FromUtf8(tmpl.tool_tip));
    if (tmpl.font_size > 0 || !tmpl.font.empty()) {
      QFont font = widget_->font();
      if (tmpl.font_size > 0) font.setPointSize(tmpl.font_size);
      if (!tmpl.font.empty())
        font.setFamilies({QString::fromStdString(tmpl.font),
                          QStringLiteral("WenQuanYi Micro Hei")});
      widget_->setFont(font);
    }
    widget_->setEnabled(!tmpl.disabled);
    widget_->setVisible(!tmpl.hidden);
    widget_->installEventFilter(this);
    // Lets PointerOverChildUnit tell another unit's widget from an unmarked inner widget of this
    // one.
    widget_->setProperty(kUnitWidget, true);
    // A scrolling unit gets the mouse through its viewport.
    QWidget* mouse_area = widget_;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget_.data())) {
      area->viewport()->installEventFilter(this);
      mouse_area = area->viewport();
    }
    // Movement without a button pressed reaches only widgets that ask.
    if (tmpl.events.count(EventKind::kMouseMove)) mouse_area->setMouseTracking(true);
  }
  // Needs both `widget_` and `service_`, since it picks the signals by their types.
  ConnectSignals();
}

Unit::~Unit() = default;

// A tab container's pages are the stack's widgets; a page outside the range, such as -1, gives the
// first page.
QWidget* Unit::ChildArea(int page) const {
  if (auto* stack = qobject_cast<QStackedWidget*>(widget_.data())) {
    if (page >= 0 && page < stack->count()) return stack->widget(page);
    return stack->widget(0);
  }
  return widget_;
}

// Only the first matching type is connected, so a widget's kind always wins over a service.
void Unit::ConnectSignals() {
  if (auto* button = qobject_cast<QAbstractButton*>(widget_.data())) {
    connect(button, &QAbstractButton::clicked, this, [this] {
      Event e{EventKind::kClicked};
      Dispatch(EventKind::kClicked, e);
    });
  } else if (qobject_cast<QProgressBar*>(widget_.data())) {
    // A progress bar reports nothing; it only shows its starting state.
    ShowScrollState();
  } else if (auto* bar = qobject_cast<QScrollBar*>(widget_.data())) {
    ShowScrollState();
    // Only the user's moves of a shown bar are reported: dragging the
    // thumb, the arrows, the track and the wheel over the bar. The slider
    // position is already the new one when the action is announced.
    connect(bar, &QAbstractSlider::actionTriggered, this, [this, bar] {
      const int value = bar->sliderPosition();
      scroll_.position = value;
      Event e(EventKind::kPositionChanged);
      e.param1 = value;
      Dispatch(EventKind::kPositionChanged, e);
    });
  } else if (auto* grid = qobject_cast<GridTable*>(widget_.data())) {
    connect(grid, &GridTable::CursorMovedByUser, this, [this](int row, int column) {
      Event e{EventKind::kCellChanged};
      e.param1 = row;
      e.param2 = column;
      Dispatch(EventKind::kCellChanged, e);
    });
  } else if (auto* combo = qobject_cast<QComboBox*>(widget_.data())) {
    connect(combo, &QComboBox::activated, this, [this](int index) {
      Event e{EventKind::kItemSelected};
      e.param1 = index;
      Dispatch(EventKind::kItemSelected, e);
    });
  } else if (auto* timer = dynamic_cast<QTimer*>(service_.get())) {
    connect(timer, &QTimer::timeout, this, [this] {
      Event e{EventKind::kTick};
      Dispatch(EventKind::kTick, e);
    });
  } else if (auto* server = dynamic_cast<QTcpServer*>(service_.get())) {
    // One signal may stand for several waiting connections, so all of them are taken.
    connect(server, &QTcpServer::newConnection, this, [this, server] {
      while (QTcpSocket* peer = server->nextPendingConnection()) ServeConnection(peer);
    });
  }
}

// Returns whether the template binds a handler to `kind`; it is true even when a destroyed window
// suppresses the call, so the filters still treat the Qt event as handled.
bool Unit::Dispatch(EventKind kind, Event& event) {
  auto it = tmpl_.events.find(kind);
  if (it == tmpl_.events.end()) return false;
  // A destroyed window's units raise nothing, queued feedback included.
  if (window_.IsDestroyed() || destroyed_) return true;
  event.kind = kind;
  event.window = &window_;
  event.sender = this;
  window_.system().Dispatch(it->second, event);
  return true;
}

// Sends the event under the kind it already carries.
void Unit::Raise(Event& event) { Dispatch(event.kind, event); }

// Runs on a later pass of the event loop and is dropped if the unit is deleted first. Window,
// widget and enabled state are checked then, as they may have changed. A button is clicked for
// real, so it toggles and raises kClicked through its signal; other units get a down and then an
// up.
void Unit::PostClick() {
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (window_.IsDestroyed() || !widget_ || !widget_->isEnabled()) return;
        if (auto* button = qobject_cast<QAbstractButton*>(widget_.data())) {
          button->click();
          return;
        }
        Event down{EventKind::kLeftButtonDown};
        Dispatch(EventKind::kLeftButtonDown, down);
        Event up{EventKind::kLeftButtonUp};
        Dispatch(EventKind::kLeftButtonUp, up);
      },
      Qt::QueuedConnection);
}

// Returning true keeps the Qt event from the widget. Only the unit's own widget and its scroll
// viewport are handled.
bool Unit::eventFilter(QObject* watched, QEvent* qevent) {
  if (!widget_) return false;
  auto* area = qobject_cast<QAbstractScrollArea*>(widget_.data());
  if (watched != widget_ && !(area && watched == area->viewport())) return false;
  Event e{EventKind::kClicked};
  auto fill_mouse = [&](QMouseEvent* m) {
    e.x = static_cast<int>(m->position().x());
    e.y = static_cast<int>(m->position().y());
    e.button = m->button();
    e.modifiers = m->modifiers();
  };
  // A transparent label is a unit of its own: the buttons pressed on it
  // reach its own handlers only, never the units beneath it (a cover laid
  // over a button keeps the clicks from the button and from the window's
  // drag on the background alike).
  const bool keeps_clicks = tmpl_.kind == UnitKind::kTransparentLabel;
  switch (qevent->type()) {
    case QEvent::MouseButtonPress: {
      auto* m = static_cast<QMouseEvent*>(qevent);
      if (m->button() != Qt::LeftButton) return keeps_clicks;
      fill_mouse(m);
      // The press is kept when a handler took it and left result 0; a handler that sets result 1
      // lets the widget still see it.
      return (Dispatch(EventKind::kLeftButtonDown, e) && e.result == 0) || keeps_clicks;
    }
    case QEvent::MouseButtonRelease: {
      auto* m = static_cast<QMouseEvent*>(qevent);
      // Only left and right releases are dispatched; kClicked marks other buttons, which are never
      // dispatched.
      const EventKind kind = m->button() == Qt::LeftButton    ? EventKind::kLeftButtonUp
                             : m->button() == Qt::RightButton ? EventKind::kRightButtonUp
                                                              : EventKind::kClicked;
      if (kind == EventKind::kClicked) return keeps_clicks;
      fill_mouse(m);
      return (Dispatch(kind, e) && e.result == 0) || keeps_clicks;
    }
    case QEvent::MouseButtonDblClick: {
      auto* m = static_cast<QMouseEvent*>(qevent);
      fill_mouse(m);
      return (Dispatch(EventKind::kDoubleClicked, e) && e.result == 0) || keeps_clicks;
    }
    case QEvent::MouseMove: {
      fill_mouse(static_cast<QMouseEvent*>(qevent));
      // A move a child unit passed on is that unit's movement, not this
      // one's: each unit reports only the pointer over itself.
      if (!PointerOverChildUnit(static_cast<QWidget*>(watched), QPoint(e.x, e.y)))
        Dispatch(EventKind::kMouseMove, e);
      return false;
    }
    case QEvent::Wheel: {
      auto* w = static_cast<QWheelEvent*>(qevent);
      e.wheel_delta = w->angleDelta().y();
      e.x = static_cast<int>(w->position().x());
      e.y = static_cast<int>(w->position().y());
      // A unit with its own wheel handler takes the turn; others pass it on.
      return Dispatch(EventKind::kMouseWheel, e);
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      auto* k = static_cast<QKeyEvent*>(qevent);
      e.key = k->key();
      e.modifiers = k->modifiers();
      EventKind kind = qevent->type() == QEvent::KeyPress ? EventKind::kKeyDown
                                                          : EventKind::kKeyUp;
      // Keys are kept only when handled with result 0, even on a transparent label.
      return Dispatch(kind, e) && e.result == 0;
    }
    // Focus is reported but never kept from the widget.
    case QEvent::FocusIn:
      Dispatch(EventKind::kGotFocus, e);
      return false;
    default:
      return false;
  }
}

// Walks up from the deepest widget under the point to this unit's widget; any marked widget on the
// way is a child unit, while unmarked inner widgets count as this unit.
bool Unit::PointerOverChildUnit(QWidget* area, const QPoint& position) const {
  for (QWidget* w = area->childAt(position); w && w != widget_; w = w->parentWidget())
    if (w->property(kUnitWidget).toBool()) return true;
  return false;
}

int Unit::Left() const { return widget_ ? widget_->x() : 0; }
int Unit::Top() const { return widget_ ? widget_->y() : 0; }
int Unit::Width() const { return widget_ ? widget_->width() : 0; }
int Unit::Height() const { return widget_ ? widget_->height() : 0; }
void Unit::SetLeft(int left) { if (widget_) widget_->move(left, widget_->y()); }
void Unit::SetTop(int top) { if (widget_) widget_->move(widget_->x(), top); }
// Negative sizes become 0; without a widget the setters do nothing.
void Unit::SetWidth(int width) {
  if (widget_) widget_->resize(std::max(0, width), widget_->height());
}
void Unit::SetHeight(int height) {
  if (widget_) widget_->resize(widget_->width(), std::max(0, height));
}
void Unit::Move(int left, int top, int width, int height) {
  if (widget_)
    widget_->setGeometry(left, top, std::max(0, width), std::max(0, height));
}

// isHidden reads the widget's own flag, so a unit inside a hidden parent still counts as visible.
bool Unit::Visible() const { return widget_ && !widget_->isHidden(); }
void Unit::SetVisible(bool visible) { if (widget_) widget_->setVisible(visible); }
bool Unit::Enabled() const { return widget_ && widget_->isEnabled(); }
void Unit::SetEnabled(bool enabled) { if (widget_) widget_->setEnabled(enabled); }

// Kinds without their own caption, such as edit boxes, give their content.
text::Text Unit::Caption() const {
  if (auto* label = qobject_cast<QLabel*>(widget_.data()))
    return text::FromQString(label->text());
  if (auto* button = qobject_cast<QAbstractButton*>(widget_.data()))
    return text::FromQString(button->text());
  return Content();
}

void Unit::SetCaption(const Text& caption) {
  const QString s = text::ToQString(caption);
  if (auto* label = qobject_cast<QLabel*>(widget_.data())) label->setText(s);
  else if (auto* button = qobject_cast<QAbstractButton*>(widget_.data())) {
    button->setText(s);
    button->update();
  } else SetContent(caption);
}

// A multi-line box holding "a\nb" is read as "a\r\nb".
text::Text Unit::Content() const {
  if (auto* edit = qobject_cast<QLineEdit*>(widget_.data()))
    return text::FromQString(edit->text());
  // Lines of a multi-line box end with CR LF, as the program writes them.
  if (auto* lines = qobject_cast<QPlainTextEdit*>(widget_.data()))
    return text::FromQString(lines->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
  if (auto* combo = qobject_cast<QComboBox*>(widget_.data()))
    return text::FromQString(combo->currentText());
  return {};
}

// Reverses Content's line ends: "a\r\nb" is stored as "a\nb". A combo box's text is not set here.
void Unit::SetContent(const Text& content) {
  if (auto* edit = qobject_cast<QLineEdit*>(widget_.data()))
    edit->setText(text::ToQString(content));
  if (auto* lines = qobject_cast<QPlainTextEdit*>(widget_.data()))
    lines->setPlainText(text::ToQString(content).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// Kept in `tool_tip_`, so it can be read back even without a widget.
text::Text Unit::ToolTip() const { return tool_tip_; }

void Unit::SetToolTip(const Text& tip) {
  tool_tip_ = tip;
  if (!widget_) return;
  // Tool tips often carry texts of web pages: show them as they are, never
  // as markup (Qt would take a text that looks like markup for some).
  const QString plain = text::ToQString(tip);
  widget_->setToolTip(Qt::mightBeRichText(plain)
                          ? Qt::convertFromPlainText(plain, Qt::WhiteSpaceNormal)
                          : plain);
}

bool Unit::Checked() const {
  auto* button = qobject_cast<QAbstractButton*>(widget_.data());
  return button && button->isChecked();
}
// Qt ignores setChecked on a button that is not checkable, so checking one makes it checkable
// first; unchecking leaves that as it is.
void Unit::SetChecked(bool checked) {
  auto* button = qobject_cast<QAbstractButton*>(widget_.data());
  if (!button) return;
  if (checked && !button->isCheckable()) button->setCheckable(true);
  button->setChecked(checked);
}

// Kinds other than picture boxes and super buttons ignore the picture.
void Unit::SetPicture(const std::string& bytes) { SetImage(DecodePicture(bytes)); }

void Unit::SetPictureStretched(const std::string& bytes, int width, int height) {
  SetImage(StretchedPicture(bytes, width, height));
}

void Unit::SetImage(const QImage& image) {
  if (auto* box = qobject_cast<PictureBox*>(widget_.data())) box->SetPicture(image);
  else if (auto* button = qobject_cast<SuperButton*>(widget_.data()))
    button->SetContentPicture(image);
}

// The picture is asked for at the unit's current size.
void Unit::SetNamedPicture(const std::string& name) {
  SetImage(window_.system().Picture(name, Width(), Height()));
}

// Face 0 is the normal face.
void Unit::SetNormalFace(const std::string& picture_name) {
  if (auto* button = qobject_cast<SuperButton*>(widget_.data()))
    button->SetFace(0, window_.system().Picture(picture_name, Width(), Height()));
}

void Unit::SetBackColour(Colour colour) {
  if (auto* edit = qobject_cast<QLineEdit*>(widget_.data())) {
    QPalette pal = edit->palette();
    pal.setColor(QPalette::Base, ToQColor(colour));
    edit->setPalette(pal);
  } else if (auto* box = qobject_cast<PictureBox*>(widget_.data())) {
    box->SetBackground(ToQColor(colour));
  }
}

void Unit::SetTwoState(bool two_state) {
  if (auto* button = qobject_cast<SuperButton*>(widget_.data())) button->SetTwoState(two_state);
}

// Encodes the shown picture anew as PNG, so the bytes need not match those given; gives "" when no
// picture is shown.
std::string Unit::PictureBytes() const {
  QImage image;
  if (auto* box = qobject_cast<PictureBox*>(widget_.data())) image = box->Picture();
  else if (auto* button = qobject_cast<SuperButton*>(widget_.data()))
    image = button->ContentPicture();
  if (image.isNull()) return {};
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

int Unit::Minimum() const { return scroll_.minimum; }
int Unit::Maximum() const { return scroll_.maximum; }
// Example: maximum 100 and position 150 report 100, but 150 is kept, so a later SetMaximum(200)
// shows 150.
int Unit::Position() const {
  // A progress bar never shows more than full.
  if (tmpl_.kind == UnitKind::kProgressBar)
    return std::min(scroll_.position, scroll_.maximum);
  return scroll_.position;
}
void Unit::SetMaximum(int maximum) {
  scroll_.maximum = std::clamp(maximum, 0, kScrollLimit);
  ShowScrollState();
}
void Unit::SetPosition(int position) {
  scroll_.position = std::clamp(position, 0, kScrollLimit);
  ShowScrollState();
}

void Unit::SetPageStep(int step) {
  scroll_.page_step = std::clamp(step, 1, kScrollLimit);
  ShowScrollState();
}
void Unit::SetLineStep(int step) {
  scroll_.line_step = std::clamp(step, 1, kScrollLimit);
  ShowScrollState();
}

// For a progress bar with maximum 0 the range becomes 0..1 at 0, an empty bar.
void Unit::ShowScrollState() {
  if (auto* progress = qobject_cast<QProgressBar*>(widget_.data())) {
    if (scroll_.maximum <= scroll_.minimum) {
      // Nothing to fill: an empty bar. Qt draws an empty range as a moving
      // "busy" bar instead.
      progress->setRange(0, 1);
      progress->setValue(0);
      return;
    }
    progress->setRange(scroll_.minimum, scroll_.maximum);
    progress->setValue(Position());
    return;
  }
  auto* bar = qobject_cast<QScrollBar*>(widget_.data());
  if (!bar) return;
  // Programmatic changes raise no signals from the bar; Qt also clamps the shown value to the
  // range while `scroll_.position` keeps the stored one.
  const QSignalBlocker quiet(bar);
  bar->setRange(scroll_.minimum, scroll_.maximum);
  bar->setPageStep(scroll_.page_step);
  bar->setSingleStep(scroll_.line_step);
  bar->setValue(scroll_.position);
}

int Unit::CurrentPage() const {
  auto* stack = qobject_cast<QStackedWidget*>(widget_.data());
  return stack ? stack->currentIndex() : -1;
}
// Pages outside the range are ignored.
void Unit::SetCurrentPage(int page) {
  if (auto* stack = qobject_cast<QStackedWidget*>(widget_.data()))
    if (page >= 0 && page < stack->count()) stack->setCurrentIndex(page);
}

void Unit::ClearItems() {
  if (auto* combo = qobject_cast<QComboBox*>(widget_.data())) combo->clear();
}
// `data` rides along as item data; ItemData gives 0 for an index outside the list.
void Unit::AddItem(const Text& item, int data) {
  if (auto* combo = qobject_cast<QComboBox*>(widget_.data()))
    combo->addItem(text::ToQString(item), data);
}
int Unit::ItemData(int index) const {
  auto* combo = qobject_cast<QComboBox*>(widget_.data());
  return combo && index >= 0 && index < combo->count() ? combo->itemData(index).toInt() : 0;
}
int Unit::ItemCount() const {
  auto* combo = qobject_cast<QComboBox*>(widget_.data());
  return combo ? combo->count() : 0;
}
int Unit::CurrentIndex() const {
  auto* combo = qobject_cast<QComboBox*>(widget_.data());
  return combo ? combo->currentIndex() : -1;
}
// Qt raises `activated` only for the user's choices, so this raises no kItemSelected.
void Unit::SetCurrentIndex(int index) {
  if (auto* combo = qobject_cast<QComboBox*>(widget_.data()))
    combo->setCurrentIndex(index);
}

// A period of 0 or less stops the timer; any other restarts it with the new interval. Period reads
// 0 while stopped.
void Unit::SetPeriod(int ms) {
  auto* timer = dynamic_cast<QTimer*>(service_.get());
  if (!timer) return;
  if (ms <= 0) {
    timer->stop();
    return;
  }
  timer->start(ms);
}
int Unit::Period() const {
  auto* timer = dynamic_cast<QTimer*>(service_.get());
  return timer && timer->isActive() ? timer->interval() : 0;
}

// Drops any earlier connection, then blocks for up to 1500 ms; returns whether the connection was
// made.
bool Unit::Connect(const std::string& host, int port) {
  auto* socket = dynamic_cast<QTcpSocket*>(service_.get());
  if (!socket) return false;
  socket->abort();
  socket->connectToHost(QString::fromStdString(host), static_cast<quint16>(port));
  return socket->waitForConnected(1500);
}

void Unit::Disconnect() {
  if (auto* socket = dynamic_cast<QTcpSocket*>(service_.get())) socket->abort();
}

// Any earlier listening ends first; returns whether listening on the new port started.
bool Unit::SetListenPort(int port) {
  auto* server = dynamic_cast<QTcpServer*>(service_.get());
  if (!server) return false;
  server->close();
  listen_port_ = port;
  // Loopback only: the port tells other instances on this machine that one
  // runs; nothing outside has any business with it.
  return server->listen(QHostAddress::LocalHost, static_cast<quint16>(port));
}

void Unit::StopListening() {
  if (auto* server = dynamic_cast<QTcpServer*>(service_.get())) server->close();
  listen_port_ = 0;
}

// Each peer gets one answer: a line of at most kLongestLine bytes is passed to `answerer_`, the
// answer goes back, and the connection closes. The peer is deleted on disconnect, at the time
// limit or on an overlong line.
void Unit::ServeConnection(QTcpSocket* peer) {
  if (!answerer_) {
    // Without an answerer the listener only marks that it is there.
    peer->abort();
    peer->deleteLater();
    return;
  }
  connect(peer, &QTcpSocket::disconnected, peer, &QObject::deleteLater);
  // A peer that says nothing is not kept waiting on for ever.
  QTimer::singleShot(kLineWaitMs, peer, [peer] { peer->abort(); peer->deleteLater(); });
  connect(peer, &QTcpSocket::readyRead, this, [this, peer] {
    if (!peer->canReadLine()) {
      // Waits for a whole line; more than 256 bytes without a line end ends the peer.
      if (peer->bytesAvailable() > kLongestLine) {
        peer->abort();
        peer->deleteLater();
      }
      return;
    }
    // Later data from this peer is no longer read.
    disconnect(peer, &QTcpSocket::readyRead, this, nullptr);  // one line each
    // readLine takes at most `kLongestLine` bytes; trimmed drops the line end and surrounding
    // spaces.
    const QByteArray line = peer->readLine(kLongestLine + 1).trimmed();
    const std::string answer = answerer_ ? answerer_(line.toStdString()) : std::string();
    // An empty answer writes nothing; the peer is only closed.
    if (!answer.empty()) peer->write(QByteArray::fromStdString(answer + "\n"));
    peer->disconnectFromHost();  // after what was written has gone out
  });
}

// Blocks the calling thread. The timeout counts once for writing and again for reading, so 1000 ms
// may take up to about 2000 ms in all. Gives nullopt when not connected, on a timeout or when more
// than 256 bytes come without a line end.
std::optional<std::string> Unit::Exchange(const std::string& line, int timeout_ms) {
  auto* socket = dynamic_cast<QTcpSocket*>(service_.get());
  if (!socket || socket->state() != QAbstractSocket::ConnectedState) return std::nullopt;
  socket->write(QByteArray::fromStdString(line + "\n"));
  if (!socket->waitForBytesWritten(timeout_ms)) return std::nullopt;
  QDeadlineTimer deadline(timeout_ms);
  while (!socket->canReadLine()) {
    if (socket->bytesAvailable() > kLongestLine || deadline.hasExpired() ||
        !socket->waitForReadyRead(static_cast<int>(std::max<qint64>(1, deadline.remainingTime()))))
      return std::nullopt;
  }
  return socket->readLine(kLongestLine + 1).trimmed().toStdString();
}

int Unit::ListenPort() const {
  auto* server = dynamic_cast<QTcpServer*>(service_.get());
  return server && server->isListening() ? server->serverPort() : 0;
}

// The reference must be set, and neither the unit nor its window destroyed.
bool IsAlive(const UnitRef& unit) {
  return unit && !unit->IsDestroyed() && !unit->window().IsDestroyed();
}

void Unit::SetFocus() { if (widget_) widget_->setFocus(); }
bool Unit::HasFocus() const { return widget_ && widget_->hasFocus(); }

// Example: "ab中" with `bytes` 3 counts a and b as 1 byte each, then 中 as 2, which makes 4 and
// stops, so two characters are selected. A surrogate pair is counted as one character.
void Unit::SetSelectionLength(int bytes) {
  auto* edit = qobject_cast<QLineEdit*>(widget_.data());
  if (!edit) return;
  // Characters whose GBK bytes fit in `bytes`.
  const QString all = edit->text();
  int characters = 0;
  int used = 0;
  while (characters < all.size()) {
    const int step = all[characters].isHighSurrogate() && characters + 1 < all.size() ? 2 : 1;
    used += static_cast<int>(text::FromQString(all.mid(characters, step)).size());
    if (used > bytes) break;
    characters += step;
  }
  edit->setSelection(0, characters);
}

text::Text Unit::SelectedText() const {
  auto* edit = qobject_cast<QLineEdit*>(widget_.data());
  return edit ? text::FromQString(edit->selectedText()) : text::Text();
}

// Runs later on the unit's thread and is dropped if the unit is deleted first; Dispatch skips it
// once the window is destroyed.
void Unit::PostFeedback(int param1, int param2) {
  QMetaObject::invokeMethod(
      this,
      [this, param1, param2] {
        Event e{EventKind::kFeedback};
        e.param1 = param1;
        e.param2 = param2;
        Dispatch(EventKind::kFeedback, e);
      },
      Qt::QueuedConnection);
}

}  // namespace lumo::ui
