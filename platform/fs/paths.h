// Paths in the programs' own folders. ASCII letter case is not significant
// in their names ("use_url.edb" and "use_url.EDB" name one file), as it
// was on the platform the data files come from.
#pragma once

#include <string>

namespace lumo::fs {

// The existing path that equals `path` when ASCII letter case is ignored in
// each component, or `path` itself for the components that do not exist
// yet. Paths are UTF-8; exact matches win over case-folded ones.
std::string ResolveIgnoringCase(const std::string& path);

// The folder that holds `path` (UTF-8): "." for a bare name.
std::string FolderOf(const std::string& path);

}  // namespace lumo::fs
