#include "shell/browser_start.h"

#include <QMessageBox>

#include "platform/text/qtext.h"

namespace lumo::shell {

using text::operator""_gbk;

browser::BasisSettings MakeBasisSettings(const text::Text& program_folder) {
  browser::BasisSettings settings;
  settings.cache_path = program_folder + "/User Data";
  settings.user_data_path = program_folder + "/User Data";
  settings.locale = "zh-CN";
  // Certificates are always verified: a page with a bad certificate does
  // not load.
  settings.ignore_certificate_errors = false;
  settings.accept_language_list = "zh-CN,zh";
  // No sub-process path: the engine's helper processes are Qt WebEngine's
  // own QtWebEngineProcess, never this program.
  return settings;
}

void ShowErrorBox(const std::string& message) {
  QMessageBox::critical(nullptr, text::ToQString("Lumo视频"_gbk),
                        QString::fromStdString(message));
}

bool StartBrowserKit(browser::Kit& kit, browser::KitEventSink& sink,
                     const text::Text& program_folder,
                     const ErrorBox& error_box) {
  const browser::Kit::StartResult result =
      kit.elibBasisInterface(MakeBasisSettings(program_folder), sink);
  if (result.started) return true;
  std::string message = "浏览器内核无法启动，缺少：";
  for (const std::string& line : result.missing) message += "\n" + line;
  error_box(message);
  return false;
}

}  // namespace lumo::shell
