/*
 * Finds the engine's helper program and its resource pack the way the engine itself would, and
 * reports each one that is in none of its places. Candidates lists the places for one file and
 * Report checks them. MissingEngineFiles keeps the non-empty lines of the two reports.
 */
#include "platform/browser/engine_files.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QStringList>

namespace lumo::browser {
namespace {

// The candidates the engine tries for one file, in its order: only the
// variable's place when the variable is set.
QStringList Candidates(const char* variable, const QString& variable_suffix,
                       const QString& installed, const QString& name) {
  const QString from_environment = qEnvironmentVariable(variable);
  // The process variable names the file itself, but the resources variable names a folder, hence
  // the suffix. For example, QTWEBENGINE_RESOURCES_PATH=/opt/r gives
  // /opt/r/qtwebengine_resources.pak.
  if (!from_environment.isEmpty()) return {from_environment + variable_suffix};
  return {installed + QLatin1Char('/') + name,
          QCoreApplication::applicationDirPath() + QLatin1Char('/') + name};
}

// Empty when one candidate exists (and runs, for a program); else the
// report line.
std::string Report(const QString& name, const QStringList& candidates,
                   bool executable) {
  for (const QString& path : candidates) {
    const QFileInfo file(path);
    // A folder of that name does not count, nor, for the process, a file without run permission.
    if (file.isFile() && (!executable || file.isExecutable())) return {};
  }
  // The line reads like "QtWebEngineProcess (<installed>/QtWebEngineProcess, <program
  // folder>/QtWebEngineProcess)", converted to UTF-8.
  return (name + QStringLiteral(" (") + candidates.join(QStringLiteral(", ")) +
          QLatin1Char(')'))
      .toStdString();
}

}  // namespace

std::vector<std::string> MissingEngineFiles() {
  const QString process = QStringLiteral("QtWebEngineProcess");
  const QString resources = QStringLiteral("qtwebengine_resources.pak");
  std::vector<std::string> missing;
  for (const std::string& line :
       {Report(
            process,
            Candidates("QTWEBENGINEPROCESS_PATH", {},
                       QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath),
                       process),
            true),
        Report(resources,
               Candidates("QTWEBENGINE_RESOURCES_PATH",
                          QLatin1Char('/') + resources,
                          QLibraryInfo::path(QLibraryInfo::DataPath) +
                              QStringLiteral("/resources"),
                          resources),
               false)}) {
    // Only missing files give a line, so an empty result means both files were found.
    if (!line.empty()) missing.push_back(line);
  }
  return missing;
}

}  // namespace lumo::browser
