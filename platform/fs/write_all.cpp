/*
 * Writes a whole buffer through WriteWhole, which repeats write or pwrite on what is left until
 * every byte is taken, retrying EINTR.
 */
#include "platform/fs/write_all.h"

#include <unistd.h>

#include <cerrno>
#include <optional>

namespace lumo::fs {
namespace {

// Without `offset`, at the descriptor's position.
bool WriteWhole(int fd, std::string_view bytes, std::optional<off_t> offset) {
  size_t done = 0;
  while (done < bytes.size()) {
    const char* from = bytes.data() + done;
    const size_t left = bytes.size() - done;
    const ssize_t n = offset ? ::pwrite(fd, from, left, *offset + static_cast<off_t>(done))
                             : ::write(fd, from, left);
    if (n < 0 && errno == EINTR) continue;
    // A write of zero bytes with bytes still left counts as a failure, so the loop cannot spin
    // without progress.
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool WriteAll(int fd, std::string_view bytes) { return WriteWhole(fd, bytes, std::nullopt); }

bool WriteAllAt(int fd, std::string_view bytes, off_t offset) {
  return WriteWhole(fd, bytes, offset);
}

}  // namespace lumo::fs
