// Lumo视频: the video-catalogue browser and player.
#include <QApplication>

#include "platform/browser/kit.h"
#include "shell/main_program.h"

int main(int argc, char** argv) {
  lumo::browser::Kit::PrepareBeforeApplication();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Lumo视频"));
  lumo::shell::ApplyLook();
  lumo::shell::MainProgram program(lumo::shell::ProgramPaths::ForRunningProgram());
  // When Start returns false, the process exits with code 1 without entering the Qt event loop.
  if (!program.Start()) return 1;
  return QApplication::exec();
}
