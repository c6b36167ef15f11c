// The layout of a record file:
//
//   0    header, 112 bytes
//          0  magic "WEDB" (no password) or "WCDB" (with a password)
//          4  format version 0x10000
//          8  creation time, seconds since 1970 (64-bit)
//         16  record count
//         20  next record id (the first record gets 1)
//         24  record length: 4 + the sum of the field widths
//         28  36-byte password block (all zero without a password)
//         64  zero
//   112  field count (4 bytes), then one 72-byte descriptor per field:
//          0  name, NUL-terminated, at most 16 bytes
//         20  type (3 integer, 10 text)
//         24  offset of the field in the record
//         28  width (texts only)
//         32  zero
//   then the records, each of the record length: a 4-byte record id
//   (negated while the record is marked deleted), then the fields at their
//   offsets; an integer takes 4 bytes, a text its full width.
//
// All integers are little-endian. This describes the bytes before
// enciphering; see store_cipher.h for what a password changes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/field_definition.h"

namespace lumo::db {

inline constexpr size_t kHeaderSize = 112;
inline constexpr size_t kDescriptorSize = 72;
inline constexpr size_t kMagicSize = 4;
inline constexpr size_t kVersionOffset = 4;
inline constexpr size_t kCreatedOffset = 8;
inline constexpr size_t kCountOffset = 16;
inline constexpr size_t kNextIdOffset = 20;
inline constexpr size_t kRecordLengthOffset = 24;
inline constexpr size_t kPasswordBlockOffset = 28;
inline constexpr size_t kPasswordBlockSize = 36;
inline constexpr uint32_t kFormatVersion = 0x10000;
inline constexpr size_t kMaxFieldNameBytes = 16;
inline constexpr int kMaxTextWidth = 1024;
inline constexpr std::string_view kPlainMagic = "WEDB";
inline constexpr std::string_view kCipherMagic = "WCDB";

struct FieldLayout {
  FieldDefinition definition;
  size_t offset = 0;  // from the start of the record; the id takes 0-3
  size_t size = 0;    // 4 for integers, the width for texts
};

class StoreLayout {
 public:
  // The layout for a new file; nullopt when a field is not acceptable (name
  // empty, longer than 16 bytes or repeated; unknown type; text width
  // outside 1..1024) or there is no field.
  static std::optional<StoreLayout> FromFields(
      const std::vector<FieldDefinition>& fields);

  // The layout stored in a file image (plain bytes), checked against the
  // header's record length; nullopt when the descriptors are damaged.
  static std::optional<StoreLayout> Parse(std::string_view image);

  const std::vector<FieldLayout>& fields() const { return fields_; }
  size_t record_length() const { return record_length_; }
  // Where record 1 starts.
  size_t records_offset() const {
    return kHeaderSize + 4 + fields_.size() * kDescriptorSize;
  }
  // Where record `n` (1-based, at least 1) starts.
  size_t RecordOffset(int n) const {
    return records_offset() + (static_cast<size_t>(n) - 1) * record_length_;
  }
  // Where `count` records would end; 64-bit, so any count a file's header
  // can hold gives its true end, to be checked against the file's size.
  uint64_t RecordsEnd(uint32_t count) const {
    return records_offset() + uint64_t{count} * record_length_;
  }
  // The field of that name (bytes compared exactly), or null.
  const FieldLayout* Find(std::string_view name) const;

  // The header and descriptors of an empty file, created at `created`.
  std::string EncodeEmptyFile(int64_t created) const;

 private:
  std::vector<FieldLayout> fields_;
  size_t record_length_ = 4;
};

}  // namespace lumo::db
