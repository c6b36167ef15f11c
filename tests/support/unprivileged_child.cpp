#include "tests/support/unprivileged_child.h"

#include <grp.h>
#include <unistd.h>

#include "tests/support/bounded_child.h"

namespace lumo::test {

std::string RunAsNobody(std::chrono::milliseconds deadline, const std::vector<gid_t>& groups,
                        const std::function<std::string()>& work) {
  return RunInBoundedChild(deadline, [&]() -> std::string {
    // The groups first: once the user is nobody, none of it may change.
    if (::setgroups(groups.size(), groups.data()) != 0 || ::setgid(kNobodyGroup) != 0 ||
        ::setuid(kNobodyUser) != 0)
      return "could not become nobody";
    return work();
  });
}

}  // namespace lumo::test
