// Norvel: the updater of Lumo视频. The main program writes it next to
// itself and starts it; it replaces the main program with the version the
// update share offers and starts the new one.
#include <QApplication>

#include "platform/ui/window_system.h"
#include "updater/state/updater_run.h"
#include "updater/window/updater_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Norvel"));
  lumo::updater::UpdaterRun run(lumo::updater::SystemUpdaterServices());
  lumo::ui::WindowSystem windows;
  lumo::updater::InstallUpdater(windows, run);
  return lumo::updater::LoadUpdaterWindow(windows);
}
