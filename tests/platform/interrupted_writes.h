// Writes interrupted by a signal, on demand: this test program brings its
// own write() and pwrite(), which the code under test (linked statically
// into it) calls instead of the C library's. Unless armed they do what the
// C library's do.
#pragma once

namespace lumo::test {

// The next `count` calls of write() or pwrite() on this thread fail with
// EINTR, as when a signal arrives before anything is written.
void InterruptNextWrites(int count);
// How many of the armed interruptions have not happened yet.
int InterruptionsLeft();

}  // namespace lumo::test
