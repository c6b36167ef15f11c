// A folder as a read-only file system shows it, without touching the real
// mounts: the work runs in a child process with a mount namespace of its
// own, in which the folder is bound onto itself read-only.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace lumo::test {

// Runs `work` in such a child and returns what it returned (or how the
// child ended, when it did not end well); nullopt when the system gives the
// test no mount namespace (then skip).
std::optional<std::string> RunWithReadOnlyFolder(const std::string& folder,
                                                 const std::function<std::string()>& work);

}  // namespace lumo::test
