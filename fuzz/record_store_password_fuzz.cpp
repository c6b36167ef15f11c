// The record-file store with a password: an enciphered file from the input
// opened with the stores' default password, then read and written. The key
// derivation runs once per salt; mutations of the rest of the file cost
// only the cipher.
#include "fuzz/support/store_operations.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lumo::fuzz::RunStoreOperations(data, size, "$^+^+908xyQ");
  return 0;
}
