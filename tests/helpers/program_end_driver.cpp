// Runs the whole main program in the program folder given as its argument
// and, once start-up has finished (the instance port is taken), clicks the
// main window's close button as the user would. The program then ends the
// process itself; an exit code of 2 means it did not, 3 that start-up
// never finished.
#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

#include "platform/browser/kit.h"
#include "shell/main_program.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
  if (argc < 2) return 64;
  lumo::browser::Kit::PrepareBeforeApplication();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Lumo视频"));
  lumo::shell::ApplyLook();
  lumo::shell::MainProgram program(lumo::shell::ProgramPaths(argv[1], "Lumo视频"));
  if (!program.Start()) return 1;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    lumo::ui::Window* main = program.windows().Find("MainWindow");
    if (!main || main->Get("服务器1").ListenPort() != lumo::shell::Startup::kInstancePort) return;
    watch.stop();
    static_cast<QAbstractButton*>(main->Get("超级按钮_结束").widget())->click();
  });
  watch.start(20);
  QTimer::singleShot(60000, [] { QCoreApplication::exit(3); });
  QApplication::exec();
  return 2;
}
