// Master keys this process has derived from a store's salt, round count
// and password, so that only the first open of a store pays the slow
// derivation. They live in memory only, for the life of the process, and
// are never written anywhere. A few are kept (the program has two stores);
// the oldest gives way to a new one.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/text/gbk.h"

namespace lumo::db {

using MasterKey = std::array<unsigned char, 32>;
using Salt = std::array<unsigned char, 16>;

// The key derived from exactly these inputs, when it is kept.
std::optional<MasterKey> FindDerivedKey(const Salt& salt, uint32_t rounds,
                                        const text::Text& password);

// Keeps a key that was derived from these inputs (and, for a file's block,
// checked against it).
void KeepDerivedKey(const Salt& salt, uint32_t rounds,
                    const text::Text& password, const MasterKey& key);

}  // namespace lumo::db
