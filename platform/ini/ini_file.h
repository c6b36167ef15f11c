// Items of INI files, read and written the way both programs expect: GBK
// bytes, "[section]" lines, "key=value" lines, names compared without
// regard to ASCII letter case.
#pragma once

#include <cstdint>

#include "platform/text/gbk.h"

namespace lumo::ini {

using text::Text;

// The longest value a read returns.
inline constexpr size_t kMaxValueBytes = 10239;

// The largest settings file read. Far more than any settings file holds; a
// larger file is none of ours and reads as a missing one.
inline constexpr std::uint64_t kLargestFile = 1 << 20;

// The value of `key` in `section`, or "" when the file, the section or the
// key is missing (or the file cannot be read). Leading bytes up to 32 are ignored in the three names; an
// empty name gives "" without reading. `file` is a GBK path.
Text ReadItem(const Text& file, const Text& section, const Text& key);

// Stores `key`=`value` in `section`: replaced in place when the key exists,
// otherwise added at the end of the section; the section is added at the end
// of the file, and the file created, when missing. The folder must exist.
// The file is replaced atomically; false when it could not be written, in
// which case it is left as it was. What stands at the name and cannot be
// read as a settings file (no regular file, or one over kLargestFile)
// reads as a missing file and takes no write, and a write that would take
// the file past kLargestFile is refused, as is one to a file its owner
// made read-only or its writer may not write; the new file keeps the
// owner, group and mode of the old one (see fs::WriteFileAtomically).
bool WriteItem(const Text& file, const Text& section, const Text& key,
               const Text& value);

}  // namespace lumo::ini
