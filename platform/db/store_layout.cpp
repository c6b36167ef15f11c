/*
 * Maps field definitions to the byte layout of a record file and back. FromFields checks the
 * definitions and places the fields one after another, giving each its offset and the record its
 * length; Parse reads the field count and descriptors from a file image, rebuilds the layout
 * through FromFields, and accepts it only when the stored offsets and record length equal what
 * FromFields computes. EncodeEmptyFile writes the header and descriptors in the form Parse reads.
 */
#include "platform/db/store_layout.h"

#include "platform/db/little_endian.h"

namespace lumo::db {
namespace {

// Far more than any store of the program needs; bounds what a damaged
// header can make us allocate or walk.
constexpr uint32_t kMaxFields = 256;

bool ValidType(int32_t type) {
  return type == static_cast<int32_t>(FieldType::kInteger) ||
         type == static_cast<int32_t>(FieldType::kText);
}

}  // namespace

std::optional<StoreLayout> StoreLayout::FromFields(
    const std::vector<FieldDefinition>& fields) {
  if (fields.empty() || fields.size() > kMaxFields) return std::nullopt;
  StoreLayout layout;
  for (const FieldDefinition& definition : fields) {
    // Names must be non-empty, within the name limit, free of zero bytes (which would cut the name
    // when read back) and unique; Find only sees the fields placed so far, so a second use of a
    // name is refused.
    if (definition.name.empty() || definition.name.size() > kMaxFieldNameBytes ||
        definition.name.find('\0') != std::string::npos ||
        layout.Find(definition.name) != nullptr ||
        !ValidType(static_cast<int32_t>(definition.type))) {
      return std::nullopt;
    }
    // An integer keeps the initial size of 4 and a text takes its width; an integer then a text of
    // width 10 gives sizes 4 and 10, the text starting 4 bytes after the integer.
    FieldLayout field{definition, layout.record_length_, 4};
    if (definition.type == FieldType::kText) {
      if (definition.width < 1 || definition.width > kMaxTextWidth) return std::nullopt;
      field.size = static_cast<size_t>(definition.width);
    } else {
      // Integer widths become 0 so a definition equals the one Parse reads back.
      field.definition.width = 0;
    }
    layout.record_length_ += field.size;
    layout.fields_.push_back(field);
  }
  return layout;
}

std::optional<StoreLayout> StoreLayout::Parse(std::string_view image) {
  if (image.size() < kHeaderSize + 4) return std::nullopt;
  uint32_t count = GetLe32(image, kHeaderSize);
  // Zero or more than kMaxFields is refused before count * kDescriptorSize is used, which keeps
  // that product and the allocations small.
  if (count == 0 || count > kMaxFields) return std::nullopt;
  if (image.size() < kHeaderSize + 4 + count * kDescriptorSize)
    return std::nullopt;
  std::vector<FieldDefinition> definitions;
  std::vector<size_t> offsets;
  for (uint32_t i = 0; i < count; ++i) {
    std::string_view d =
        image.substr(kHeaderSize + 4 + i * kDescriptorSize, kDescriptorSize);
    size_t name_end = d.find('\0');
    // A name must end in a zero byte inside its descriptor and be no longer than the limit, as
    // FromFields demands too.
    if (name_end == std::string_view::npos || name_end > kMaxFieldNameBytes)
      return std::nullopt;
    FieldDefinition definition;
    definition.name = std::string(d.substr(0, name_end));
    // Type and width are taken as stored; FromFields below refuses unknown types and text widths
    // outside 1 to kMaxTextWidth.
    definition.type = static_cast<FieldType>(static_cast<int32_t>(GetLe32(d, 20)));
    definition.width = static_cast<int>(static_cast<int32_t>(GetLe32(d, 28)));
    if (definition.type == FieldType::kInteger) definition.width = 0;
    definitions.push_back(definition);
    offsets.push_back(GetLe32(d, 24));
  }
  // The fields lie one after another as FromFields places them; anything
  // else is not a file of ours or has been damaged.
  std::optional<StoreLayout> layout = FromFields(definitions);
  if (!layout) return std::nullopt;
  for (size_t i = 0; i < offsets.size(); ++i) {
    // Compared in descriptor order, which FromFields keeps.
    if (layout->fields_[i].offset != offsets[i]) return std::nullopt;
  }
  if (GetLe32(image, kRecordLengthOffset) != layout->record_length_)
    return std::nullopt;
  return layout;
}

// Linear search by exact name; FromFields keeps the names unique, so at most one field matches.
const FieldLayout* StoreLayout::Find(std::string_view name) const {
  for (const FieldLayout& field : fields_) {
    if (field.definition.name == name) return &field;
  }
  return nullptr;
}

std::string StoreLayout::EncodeEmptyFile(int64_t created) const {
  // Everything not set below stays zero; the zero bytes after each name are what Parse looks for
  // to end it.
  std::string bytes(records_offset(), '\0');
  bytes.replace(0, kMagicSize, kPlainMagic);
  PutLe32(bytes, kVersionOffset, kFormatVersion);
  // The creation time is stored as the 64 bits of its two's-complement value.
  PutLe64(bytes, kCreatedOffset, static_cast<uint64_t>(created));
  PutLe32(bytes, kCountOffset, 0);
  // Ids start at 1; an open refuses a file whose next id is below 1.
  PutLe32(bytes, kNextIdOffset, 1);
  PutLe32(bytes, kRecordLengthOffset, static_cast<uint32_t>(record_length_));
  PutLe32(bytes, kHeaderSize, static_cast<uint32_t>(fields_.size()));
  for (size_t i = 0; i < fields_.size(); ++i) {
    const FieldLayout& field = fields_[i];
    size_t at = kHeaderSize + 4 + i * kDescriptorSize;
    bytes.replace(at, field.definition.name.size(), field.definition.name);
    PutLe32(bytes, at + 20, static_cast<uint32_t>(field.definition.type));
    PutLe32(bytes, at + 24, static_cast<uint32_t>(field.offset));
    PutLe32(bytes, at + 28, static_cast<uint32_t>(field.definition.width));
  }
  return bytes;
}

}  // namespace lumo::db
