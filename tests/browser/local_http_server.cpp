#include "tests/browser/local_http_server.h"

#include <QSslConfiguration>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <memory>

namespace lumo::test {

LocalHttpServer::LocalHttpServer() {
  Start(false, QSslCertificate(), QSslKey());
}

LocalHttpServer::LocalHttpServer(const QSslCertificate& certificate,
                                 const QSslKey& key) {
  Start(true, certificate, key);
}

// worker_ is moved to thread_ before the thread starts, so the invoked lambda runs there. The
// blocking connection makes Start return only after listen and serverPort have run, which is also
// what lets the lambda capture the parameters by reference.
void LocalHttpServer::Start(bool tls, const QSslCertificate& certificate,
                            const QSslKey& key) {
  tls_ = tls;
  worker_ = new QObject;
  worker_->moveToThread(&thread_);
  thread_.start();
  QMetaObject::invokeMethod(
      worker_,
      [&] {
        QTcpServer* server = nullptr;
        if (tls) {
          // Because the server is parented to worker_, it and its accepted sockets go away when
          // the destructor deletes worker_.
          auto* ssl_server = new QSslServer(worker_);
          QSslConfiguration configuration =
              QSslConfiguration::defaultConfiguration();
          configuration.setLocalCertificate(certificate);
          configuration.setPrivateKey(key);
          ssl_server->setSslConfiguration(configuration);
          server = ssl_server;
        } else {
          server = new QTcpServer(worker_);
        }
        QObject::connect(
            server, &QTcpServer::pendingConnectionAvailable, worker_,
            [this, server] {
              // Drains every queued connection, since one signal can stand for several.
              while (QTcpSocket* socket = server->nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::disconnected, socket,
                                 &QObject::deleteLater);
                // The request head, read until its blank line.
                auto head = std::make_shared<QByteArray>();
                QObject::connect(socket, &QTcpSocket::readyRead, socket,
                                 [this, socket, head] {
                                   // Once a head has been handled, the buffer ends in the blank
                                   // line, so later bytes on the same connection are ignored.
                                   if (head->endsWith("\r\n\r\n"))
                                     return;  // answered
                                   *head += socket->readAll();
                                   const auto end = head->indexOf("\r\n\r\n");
                                   if (end < 0) return;
                                   // Reading "GET /a HTTP/1.1\r\nHost: h\r\n\r\nxyz" puts end at
                                   // the blank line. Truncating to end + 4 drops "xyz", and Answer
                                   // gets the head without its final CRLF pair.
                                   head->truncate(end + 4);
                                   Answer(socket, head->left(end));
                                 });
              }
            });
        // Port 0 lets the system pick a free port. If listening fails, serverPort() is 0, and so
        // is port_.
        server->listen(QHostAddress::LocalHost, 0);
        port_ = server->serverPort();
      },
      Qt::BlockingQueuedConnection);
}

// worker_ is deleted on thread_, where it lives, and before quit, because a blocking invocation on
// a stopped event loop would never run.
LocalHttpServer::~LocalHttpServer() {
  QMetaObject::invokeMethod(
      worker_, [this] { delete worker_; }, Qt::BlockingQueuedConnection);
  thread_.quit();
  thread_.wait();
}

// Lines are split on '\n' alone, and trimming removes the '\r'. The raw request target, query
// included, becomes path, and a missing target gives an empty path. Header names are lower-cased,
// a repeated name keeps its last value, and lines with no colon or a leading one are skipped.
void LocalHttpServer::Answer(QObject* object, const QByteArray& head) {
  auto* socket = static_cast<QTcpSocket*>(object);
  const QList<QByteArray> lines = head.split('\n');
  Request request;
  const QList<QByteArray> request_line = lines.value(0).trimmed().split(' ');
  request.path = request_line.value(1).toStdString();
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QByteArray& line = lines[i];
    const auto colon = line.indexOf(':');
    if (colon > 0)
      request.headers[line.left(colon).trimmed().toLower().toStdString()] =
          line.mid(colon + 1).trimmed().toStdString();
  }
  Route route;
  bool found = false;
  {
    // Every request is recorded, held or unknown ones too. The route is copied out so the reply is
    // built without the lock.
    std::lock_guard lock(mutex_);
    requests_.push_back(request);
    const auto it = routes_.find(request.path);
    if (it != routes_.end()) {
      route = it->second;
      found = true;
    }
  }
  // A held path gets no reply, and its socket stays open until the client closes it.
  if (route.hold) return;
  const QByteArray body =
      found ? QByteArray::fromStdString(route.html) : QByteArray("not found");
  // Content-Length counts body bytes: the 404 body "not found" gives 9. Connection: close and the
  // disconnect end each connection after one answer.
  socket->write((found ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n") +
                QByteArray("Content-Type: text/html; charset=utf-8\r\n"
                           "Cache-Control: no-store\r\n"
                           "Connection: close\r\nContent-Length: ") +
                QByteArray::number(body.size()) + "\r\n\r\n" + body);
  socket->disconnectFromHost();
}

// Serve and Hold replace any earlier route for the same path.
void LocalHttpServer::Serve(const std::string& path, const std::string& html) {
  std::lock_guard lock(mutex_);
  routes_[path] = {false, html};
}

void LocalHttpServer::Hold(const std::string& path) {
  std::lock_guard lock(mutex_);
  routes_[path] = {true, {}};
}

std::string LocalHttpServer::Url(const std::string& path) const {
  return (tls_ ? "https" : "http") + std::string("://127.0.0.1:") +
         std::to_string(port_) + path;
}

std::vector<LocalHttpServer::Request> LocalHttpServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

// Counts requests whose target equals path exactly, so "/a?x=1" does not count for "/a". It works
// on a copy taken under the lock.
int LocalHttpServer::RequestCount(const std::string& path) const {
  int count = 0;
  for (const Request& r : Requests()) count += r.path == path ? 1 : 0;
  return count;
}

// Binds an ephemeral loopback port only to learn its number, then closes the listener so
// connections to it are refused.
quint16 RefusingPort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  const quint16 port = probe.serverPort();
  probe.close();
  return port;
}

}  // namespace lumo::test
