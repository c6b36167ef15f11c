// What the record-file targets do with a store file from the input: open
// it and run a few of the engine's operations on it, picked by bytes of
// the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace lumo::fuzz {

// Input: one byte with the number of operations (its low four bits), one
// byte per operation, then the file's bytes. The file is opened with
// `password`.
void RunStoreOperations(const uint8_t* data, size_t size,
                        const std::string& password);

}  // namespace lumo::fuzz
