// Writing a whole buffer to a descriptor. A write may take only part of
// it, or be interrupted by a signal before it wrote anything (EINTR); both
// go on until everything is written, and only a real error stops them.
#pragma once

#include <sys/types.h>

#include <string_view>

namespace lumo::fs {

// All of `bytes` at the descriptor's position; false on an error.
bool WriteAll(int fd, std::string_view bytes);

// All of `bytes` at `offset` of the file; the descriptor's position stays.
bool WriteAllAt(int fd, std::string_view bytes, off_t offset);

}  // namespace lumo::fs
