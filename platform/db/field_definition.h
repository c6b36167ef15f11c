// The description of one field of a record file, as given when the file is
// created and as read back from its field descriptors.
#pragma once

#include <cstdint>

#include "platform/text/gbk.h"

namespace lumo::db {

// The engine's type codes as they stand in the descriptors. Only the two
// kinds the program stores are supported.
enum class FieldType : int32_t {
  kInteger = 3,  // 32-bit, little-endian
  kText = 10,    // fixed width, padded with zero bytes
};

struct FieldDefinition {
  text::Text name;  // at most 16 bytes
  FieldType type = FieldType::kInteger;
  int width = 0;  // texts: 1 to 1024 bytes; ignored for integers (0 as read)

  bool operator==(const FieldDefinition&) const = default;
};

}  // namespace lumo::db
