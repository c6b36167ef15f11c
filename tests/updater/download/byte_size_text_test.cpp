/*
 * FormatByteSize picks B, KB, MB or GB in steps of 1024, giving an exact boundary to the larger
 * unit, and rounds to two decimals with trailing zeros dropped. For example, 1234567 bytes is
 * 1.177 MB, printed "1.18 MB", while 1023.999 stays in bytes as "1024 B".
 */
#include "updater/download/byte_size_text.h"

#include <gtest/gtest.h>

namespace lumo::updater {
namespace {

TEST(FormatByteSize, PicksTheUnitAndRoundsToTwoDecimals) {
  const struct {
    double bytes;
    const char* text;
  } rows[] = {
      {0, "0 B"},
      {512, "512 B"},
      {1536, "1.5 KB"},
      {2048, "2 KB"},
      {3 * 1048576.0, "3 MB"},
      {1023.999, "1024 B"},
      {1048575, "1024 KB"},
      // The exact boundaries belong to the larger unit.
      {1024, "1 KB"},
      {1048576, "1 MB"},
      {1073741824, "1 GB"},
      {1234567, "1.18 MB"},
      {1025, "1 KB"},
      {5.0 * 1073741824.0 + 536870912.0, "5.5 GB"},
      {1029, "1 KB"},       // 1.0048... rounds down
      {1034.24, "1.01 KB"},  // 1.01
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.bytes);
    EXPECT_EQ(FormatByteSize(row.bytes), row.text);
  }
}

}  // namespace
}  // namespace lumo::updater
