// Runs a piece of a test as a user without privileges, for what a program
// run by an ordinary user may not do: in a bounded child (see
// bounded_child.h) that has given up root for the user and group nobody,
// or that stays root without one of root's capabilities.
// The test runs as root and prepares, as root, what that user may reach.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace lumo::test {

// The user and group nobody.
inline constexpr uid_t kNobodyUser = 65534;
inline constexpr gid_t kNobodyGroup = 65534;

// What `work` returned when run as nobody with `groups` as its only
// supplementary groups, or a text that says how the child ended otherwise
// (one that could not give up root among them).
std::string RunAsNobody(std::chrono::milliseconds deadline, const std::vector<gid_t>& groups,
                        const std::function<std::string()>& work);

// What `work` returned when run as root without the capability
// `capability` (CAP_CHOWN, say), as in a container that drops it; or a
// text that says how the child ended otherwise.
std::string RunAsRootWithout(int capability, std::chrono::milliseconds deadline,
                             const std::function<std::string()>& work);

}  // namespace lumo::test
