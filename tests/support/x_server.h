// A private X server for tests that need a real one: Xvfb on a display
// number it picks itself, optionally with a window manager (openbox) and a
// compositing manager (xcompmgr); stopped with the object.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <initializer_list>

namespace lumo::test {

class XServer {
 public:
  XServer() = default;
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  // Whether every one of these programs is installed (scripts/setup
  // installs them); tests skip themselves otherwise.
  static bool Installed(std::initializer_list<const char*> programs);

  // Starts Xvfb with one screen of `screen` ("640x480x24"); false when it
  // does not start.
  bool Start(const QString& screen = QStringLiteral("640x480x24"));
  // Starts openbox and waits until it manages the screen.
  bool StartWindowManager();
  bool StartCompositingManager();
  // Ends the compositing manager and waits until it has ended.
  void StopCompositingManager();

  const QString& display() const { return display_; }
  // The environment of a program shown on this display (Qt on X11).
  QProcessEnvironment Environment() const;
  // Runs `program` on this display to its end (at most 30 s); its output.
  QString Run(const QString& program, const QStringList& arguments) const;

 private:
  QProcess server_;
  QProcess window_manager_;
  QProcess compositing_manager_;
  QTemporaryDir wm_ready_dir_;
  QString display_;
};

}  // namespace lumo::test
