// Lumo视频: the video-catalogue browser and player.
#include <QApplication>

#include "shell/main_program.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Lumo视频"));
  lumo::shell::ApplyLook();
  lumo::shell::MainProgram program(lumo::shell::ProgramPaths::ForRunningProgram());
  program.Start();
  return QApplication::exec();
}
