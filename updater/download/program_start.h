// What may take the main program's place: a file the system can start.
// A share service that answers a dead link with a page ("the link has
// expired"), or with nothing at all, still answers with success and a
// length, so neither says the body is no program; its first bytes do.
#pragma once

#include <cstddef>
#include <string_view>

namespace lumo::updater {

// How many of a file's first bytes StartsAsProgram looks at.
inline constexpr std::size_t kProgramMarkSize = 4;

// Whether a file beginning with `first_bytes` (its first kProgramMarkSize
// bytes, fewer for a shorter file) is one the system starts: an
// executable (ELF) or a script with its interpreter line ("#!").
bool StartsAsProgram(std::string_view first_bytes);

}  // namespace lumo::updater
