#include "tests/platform/interrupted_writes.h"

#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>

namespace lumo::test {
namespace {

// Per thread, so that the threads of other parts of the program write on
// undisturbed.
thread_local int interruptions_left = 0;

bool TakeInterruption() {
  if (interruptions_left <= 0) return false;
  --interruptions_left;
  errno = EINTR;
  return true;
}

}  // namespace

void InterruptNextWrites(int count) { interruptions_left = count; }
int InterruptionsLeft() { return interruptions_left; }

}  // namespace lumo::test

// The system calls themselves, so nothing here calls back into these.
extern "C" ssize_t write(int fd, const void* data, size_t size) {
  if (lumo::test::TakeInterruption()) return -1;
  return ::syscall(SYS_write, fd, data, size);
}

extern "C" ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
  if (lumo::test::TakeInterruption()) return -1;
  return ::syscall(SYS_pwrite64, fd, data, size, offset);
}

extern "C" ssize_t pwrite64(int fd, const void* data, size_t size, off_t offset) {
  return pwrite(fd, data, size, offset);
}
