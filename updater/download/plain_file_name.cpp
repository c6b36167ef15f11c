/*
 * Accepts a name only if joining it to a folder path cannot leave that folder or name a hidden
 * file.
 */
#include "updater/download/plain_file_name.h"

namespace lumo::updater {

bool IsPlainFileName(const text::Text& name) {
  return !name.empty() && name.front() != '.' &&
         name.find('/') == text::Text::npos &&
         name.find('\0') == text::Text::npos &&
         name.find("..") == text::Text::npos;
}

}  // namespace lumo::updater
