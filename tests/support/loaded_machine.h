// How long a test gives what it waits for when that only has to happen at
// all, not quickly: a child that must end, a started program that must ask
// for its first page, another writer's change that must get its turn. On
// a quiet machine these take a second or less; under the sanitizers and a
// load of five busy processes per core they have taken ten times as long
// and more (a store key derived under AddressSanitizer's allocator alone
// takes seconds then). The wait ends as soon as the awaited happens, so
// its length costs nothing where things go right, and a test still fails
// where the awaited never happens.
#pragma once

#include <chrono>

namespace lumo::test {

inline constexpr std::chrono::milliseconds kLoadedMachineWait = std::chrono::minutes(1);

// The same for the waits that count in milliseconds (WaitFor, QProcess).
inline constexpr int kLoadedMachineWaitMs = static_cast<int>(kLoadedMachineWait.count());

}  // namespace lumo::test
