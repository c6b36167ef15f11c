// The bytes of a store without a password, field by field.
#include <gtest/gtest.h>

#include <ctime>

#include "platform/db/engine.h"
#include "platform/db/little_endian.h"
#include "tests/support/temp_folder.h"

namespace lumo::db {
namespace {

using text::operator""_gbk;

// Four bytes of the value, least significant first, through PutLe32 at offset 0.
std::string Le32(uint32_t value) {
  std::string bytes(4, '\0');
  PutLe32(bytes, 0, value);
  return bytes;
}

// A 72-byte field descriptor.
std::string Descriptor(const std::string& name, FieldType type, uint32_t offset,
                       uint32_t width) {
  // Zero-filled, with the name at byte 0, the type at 20, the offset in the record at 24 and the
  // width at 28.
  std::string d(72, '\0');
  d.replace(0, name.size(), name);
  d.replace(20, 4, Le32(static_cast<uint32_t>(type)));
  d.replace(24, 4, Le32(offset));
  d.replace(28, 4, Le32(width));
  return d;
}

TEST(StoreFormat, InterfaceShapedStoreBytes) {
  test::TempFolder dir;
  Engine db;
  // The creation time at byte 8 must fall between these two readings.
  const int64_t before = std::time(nullptr);
  ASSERT_TRUE(
      db.DbCreate(dir.File("use_url"), {{"接口"_gbk, FieldType::kInteger, 0},
                                        {"地址"_gbk, FieldType::kText, 255}}));
  const int64_t after = std::time(nullptr);
  ASSERT_TRUE(db.DbOpen(dir.File("use_url.EDB"), "use_url", ""));
  ASSERT_TRUE(db.DbAppendBlank());
  ASSERT_TRUE(db.DbWriteField("接口"_gbk, 3));
  ASSERT_TRUE(db.DbWriteField("地址"_gbk, "https://a/?url="));
  ASSERT_TRUE(db.DbAppendBlank());
  ASSERT_TRUE(db.DbWriteField("接口"_gbk, -7));
  // Deletes the second record; its bytes below show its id stored negated while the header still
  // counts it.
  ASSERT_TRUE(db.DbDelete());
  db.DbCloseAll();

  const std::string file = test::ReadFileBytes(dir.File("use_url.EDB"));
  // Records start after the 112-byte header, the 4-byte field count and two descriptors: 112 + 4 +
  // 144 = 260.
  constexpr size_t kRecords = 112 + 4 + 2 * 72;
  // Two records of 263 bytes each: 260 + 526 = 786 bytes.
  ASSERT_EQ(file.size(), kRecords + 2 * 263);
  EXPECT_EQ(file.substr(0, 4), "WEDB");
  EXPECT_EQ(file.substr(4, 4), Le32(0x10000));
  const int64_t created = static_cast<int64_t>(GetLe64(file, 8));
  EXPECT_GE(created, before);
  EXPECT_LE(created, after);
  EXPECT_EQ(file.substr(16, 4), Le32(2));    // record count
  EXPECT_EQ(file.substr(20, 4), Le32(3));    // next record id
  EXPECT_EQ(file.substr(24, 4), Le32(263));  // 4 + 4 + 255
  EXPECT_EQ(file.substr(28, 84), std::string(84, '\0'));
  EXPECT_EQ(file.substr(112, 4), Le32(2));
  EXPECT_EQ(file.substr(116, 72),
            Descriptor("接口"_gbk, FieldType::kInteger, 4, 0));
  EXPECT_EQ(file.substr(188, 72),
            Descriptor("地址"_gbk, FieldType::kText, 8, 255));

  // Id 1, then the integer 3, then the text padded with zeros to the full record width.
  std::string first = Le32(1) + Le32(3) + "https://a/?url=";
  first.resize(263, '\0');
  EXPECT_EQ(file.substr(kRecords, 263), first);
  // The deleted record 2 keeps its slot with id -2, followed by its integer -7.
  std::string second =
      Le32(static_cast<uint32_t>(-2)) + Le32(static_cast<uint32_t>(-7));
  second.resize(263, '\0');
  EXPECT_EQ(file.substr(kRecords + 263, 263), second);
}

TEST(StoreFormat, HistoryShapedRecordIs1032Bytes) {
  test::TempFolder dir;
  Engine db;
  ASSERT_TRUE(db.DbCreate(dir.File("h"), {{"a", FieldType::kInteger, 0},
                                          {"b", FieldType::kText, 255},
                                          {"c", FieldType::kText, 255},
                                          {"d", FieldType::kText, 255},
                                          {"e", FieldType::kText, 255},
                                          {"f", FieldType::kInteger, 0}}));
  const std::string file = test::ReadFileBytes(dir.File("h.EDB"));
  // No records yet, so the file is the header, the count and six descriptors: 548 bytes.
  ASSERT_EQ(file.size(), 112 + 4 + 6 * 72u);
  // 4 for the id, 4 for each of the two integers and 255 for each of the four texts: 1032.
  EXPECT_EQ(file.substr(24, 4), Le32(1032));
  const uint32_t offsets[] = {4, 8, 263, 518, 773, 1028};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    // Byte 24 of each descriptor holds the field's offset, each text starting 255 past the one
    // before.
    EXPECT_EQ(file.substr(116 + 72 * i + 24, 4), Le32(offsets[i]));
  }
}

}  // namespace
}  // namespace lumo::db
