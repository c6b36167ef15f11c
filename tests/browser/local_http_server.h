// A small HTTP (or HTTPS) server on 127.0.0.1 for the browser tests, on
// its own thread so it answers while the test waits for the engine.
#pragma once

#include <QSslCertificate>
#include <QSslKey>
#include <QThread>
#include <map>
#include <mutex>
#include <string>
#include <vector>

class QObject;

namespace lumo::test {

class LocalHttpServer {
 public:
  struct Request {
    std::string path;
    std::map<std::string, std::string> headers;  // names in lower case
  };

  LocalHttpServer();  // plain HTTP
  // HTTPS with this certificate and key.
  LocalHttpServer(const QSslCertificate& certificate, const QSslKey& key);
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  // Answers GET `path` with `html` (UTF-8).
  void Serve(const std::string& path, const std::string& html);
  // Reads GET `path` and never answers it.
  void Hold(const std::string& path);

  quint16 port() const { return port_; }
  std::string Url(const std::string& path) const;

  std::vector<Request> Requests() const;
  int RequestCount(const std::string& path) const;

 private:
  struct Route {
    bool hold = false;
    std::string html;
  };
  void Start(bool tls, const QSslCertificate& certificate, const QSslKey& key);
  void Answer(QObject* socket, const QByteArray& head);

  QThread thread_;
  QObject* worker_ = nullptr;  // lives on thread_
  quint16 port_ = 0;
  bool tls_ = false;
  mutable std::mutex mutex_;
  std::map<std::string, Route> routes_;
  std::vector<Request> requests_;
};

// A free port on 127.0.0.1 that nothing listens on: connecting is refused.
quint16 RefusingPort();

}  // namespace lumo::test
