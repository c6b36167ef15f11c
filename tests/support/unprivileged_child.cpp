/*
 * Runs test work in a bounded child that first sheds privilege, either by becoming nobody or by
 * clearing one capability from every set. It returns the work's text or the failure text.
 */
#include "tests/support/unprivileged_child.h"

#include <grp.h>
#include <linux/capability.h>
#include <sys/syscall.h>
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

std::string RunAsRootWithout(int capability, std::chrono::milliseconds deadline,
                             const std::function<std::string()>& work) {
  return RunInBoundedChild(deadline, [&]() -> std::string {
    // Version 3 with pid 0 addresses the caller.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct sets[_LINUX_CAPABILITY_U32S_3]{};
    if (::syscall(SYS_capget, &header, sets) != 0) return "could not read the capabilities";
    // Capabilities are spread over 32-bit words: capability 33 is bit 1 of sets[1].
    const __u32 bit = 1u << (capability % 32);
    auto& set = sets[capability / 32];
    set.effective &= ~bit;
    // Dropping the capability from the permitted set as well keeps the child from raising it
    // again.
    set.permitted &= ~bit;
    set.inheritable &= ~bit;
    if (::syscall(SYS_capset, &header, sets) != 0) return "could not drop the capability";
    return work();
  });
}

}  // namespace lumo::test
