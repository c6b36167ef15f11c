// Runs a piece of a test in a forked child with a deadline and a memory
// ceiling: for code that, when it goes wrong, blocks for ever (an open or a
// read of a pipe) or takes memory without end (a read of /dev/zero), so
// that such a fault fails the test instead of hanging or starving it.
#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace lumo::test {

// What `work` returned, or a text that says how the child ended otherwise
// ("still running at the deadline", a signal, ...).
std::string RunInBoundedChild(std::chrono::milliseconds deadline,
                              const std::function<std::string()>& work);

}  // namespace lumo::test
