// The record-file store without a password: a file from the input opened,
// read, written, packed and opened again.
#include "fuzz/support/store_operations.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lumo::fuzz::RunStoreOperations(data, size, "");
  return 0;
}
