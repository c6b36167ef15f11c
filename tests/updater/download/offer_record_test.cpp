/*
 * Tests for OfferRecord, the text record kept beside a partial download. ToText and FromText must
 * round-trip its five fields. Validator picks what a resumed request can name. OtherFileThan and
 * ConfirmedBy judge a reply's head against the record, and RecordOfReply builds a record from a
 * whole-file reply.
 */
#include "updater/download/offer_record.h"

#include <gtest/gtest.h>

#include "platform/text/qtext.h"

namespace lumo::updater {
namespace {

const OfferRecord kRecord{.version = "2.0.3",
                          .file_name = text::FromUtf8("Lumo视频"),
                          .length = 100000,
                          .etag = "\"v1\"",
                          .last_modified = "Tue, 02 Jan 2024 10:00:00 GMT"};

// Compares all five fields one by one, so the tests need no equality operator on OfferRecord.
bool Same(const OfferRecord& a, const OfferRecord& b) {
  return a.version == b.version && a.file_name == b.file_name && a.length == b.length &&
         a.etag == b.etag && a.last_modified == b.last_modified;
}

TEST(OfferRecord, ReadsBackAsWritten) {
  const auto back = OfferRecord::FromText(kRecord.ToText());
  ASSERT_TRUE(back);
  EXPECT_TRUE(Same(*back, kRecord));
  EXPECT_TRUE(back->SameOffer("2.0.3", text::FromUtf8("Lumo视频")));
  EXPECT_FALSE(back->SameOffer("2.0.2", text::FromUtf8("Lumo视频")));
  EXPECT_FALSE(back->SameOffer("2.0.3", text::FromUtf8("Lumo视频2")));

  // A length the server never announced reads back as such.
  OfferRecord unannounced = kRecord;
  // -1 marks a length the server never gave. It must survive the round trip, even though FromText
  // rejects "-7" as written text below.
  unannounced.length = -1;
  const auto unannounced_back = OfferRecord::FromText(unannounced.ToText());
  ASSERT_TRUE(unannounced_back);
  EXPECT_EQ(unannounced_back->length, -1);

  // A value that would run over its line is left out, not split.
  OfferRecord odd = kRecord;
  // Without this guard, the CR LF would start a forged `length=5` line. ToText drops the etag
  // instead, so the length still reads 100000.
  odd.etag = "\"a\"\r\nlength=5";
  const auto odd_back = OfferRecord::FromText(odd.ToText());
  ASSERT_TRUE(odd_back);
  EXPECT_EQ(odd_back->etag, "");
  EXPECT_EQ(odd_back->length, 100000);
}

TEST(OfferRecord, AnythingElseIsNoRecord) {
  // Each text fails as a whole: a required line is missing, the length is not plain decimal
  // digits, or the length is one past the int64 maximum. The last entry holds a lone CR inside a
  // value.
  for (const char* text : {"", "partial bytes", "version=1\n", "name=a\n",
                           "version=1\nname=a\nlength=x\n", "version=1\nname=a\nlength=-7\n",
                           "version=1\nname=a\nlength=+5\n", "version=1\nname=a\nlength=\n",
                           "version=1\nname=a\nlength=9223372036854775808\n",
                           "version=1\nname=a\netag=\"a\"\rb\n"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(OfferRecord::FromText(text));
  }
  // Lines ended by CR LF read as those ended by LF, blanks before the end
  // of the line included.
  for (const char* length : {"length=5\n", "length=5 \n", "length=5\r\n", "length=5 \r\n"}) {
    SCOPED_TRACE(length);
    // The CR before each LF and any blanks before the line end are stripped, so the length reads
    // as 5 in all four cases.
    const auto record = OfferRecord::FromText(std::string("version=1\r\nname=a\r\n") + length);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->version, "1");
    EXPECT_EQ(record->file_name, "a");
    EXPECT_EQ(record->length, 5);
  }
}

TEST(OfferRecord, TheValidatorIsAStrongEtagElseLastModified) {
  // A strong ETag wins. A weak one (W/ prefix) falls back to Last-Modified, and with neither the
  // validator is empty.
  EXPECT_EQ(kRecord.Validator(), "\"v1\"");
  OfferRecord weak = kRecord;
  weak.etag = "W/\"v1\"";
  EXPECT_EQ(weak.Validator(), kRecord.last_modified);
  weak.last_modified.clear();
  EXPECT_EQ(weak.Validator(), "");
}

// A reply counts as another file only if a validator it carries differs from the record's. A head
// with no validator gives false. In the last row the ETag is absent but the date differs, so the
// result is true.
TEST(OfferRecord, AReplyOfAnotherFileDiffersInWhatBothKnow) {
  const struct {
    const char* head;
    bool other;
  } rows[] = {
      {"HTTP/1.1 206 x\r\nETag: \"v1\"\r\n", false},
      {"HTTP/1.1 206 x\r\n", false},  // nothing to compare
      {"HTTP/1.1 206 x\r\nETag: \"v2\"\r\n", true},
      {"HTTP/1.1 206 x\r\nLast-Modified: Wed, 03 Jan 2024 10:00:00 GMT\r\n", true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.head);
    EXPECT_EQ(kRecord.OtherFileThan(row.head), row.other);
  }
}

// Confirmation needs the reply to carry the record's own validator. A matching date alone confirms
// kRecord. A different ETag fails even when the date matches. The dated record fails because its
// date is missing from the reply.
TEST(OfferRecord, AReplyConfirmsTheFileOnlyWhenItCarriesTheRecordsValidator) {
  OfferRecord dated = kRecord;
  dated.etag.clear();
  OfferRecord weak = dated;
  weak.etag = "W/\"v1\"";
  weak.last_modified.clear();
  OfferRecord bare = kRecord;
  bare.etag.clear();
  bare.last_modified.clear();
  const std::string date = "Last-Modified: Tue, 02 Jan 2024 10:00:00 GMT\r\n";
  const struct {
    const char* trace;
    const OfferRecord& record;
    std::string head;
    bool confirmed;
  } rows[] = {
      {"the ETag", kRecord, "HTTP/1.1 206 x\r\nETag: \"v1\"\r\n", true},
      {"the Last-Modified alone", kRecord, "HTTP/1.1 206 x\r\n" + date, true},
      {"no validator", kRecord, "HTTP/1.1 206 x\r\n", false},
      {"another ETag", kRecord, "HTTP/1.1 206 x\r\nETag: \"v2\"\r\n" + date, false},
      {"only an ETag the record lacks", dated, "HTTP/1.1 206 x\r\nETag: \"v1\"\r\n", false},
      // Nothing recorded, nothing to confirm.
      {"a record without validator", bare, "HTTP/1.1 206 x\r\n", false},
      {"a record without validator, a reply with one", bare,
       "HTTP/1.1 206 x\r\nETag: \"v1\"\r\n" + date, false},
      // A weak ETag never vouches for bytes.
      {"the same weak ETag", weak, "HTTP/1.1 206 x\r\nETag: W/\"v1\"\r\n", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.trace);
    EXPECT_EQ(row.record.ConfirmedBy(row.head), row.confirmed);
  }
  // The weak record has no date, so its validator is empty, which is why even an identical weak
  // ETag confirms nothing.
  EXPECT_EQ(weak.Validator(), "");
}

TEST(OfferRecord, AReplyOfTheWholeFileGivesItsRecord) {
  // The version, name and length come from the arguments, and the ETag and Last-Modified come from
  // the 200 head, giving back kRecord.
  const OfferRecord record = RecordOfReply(
      "2.0.3", text::FromUtf8("Lumo视频"), 100000,
      "HTTP/1.1 200 OK\r\nETag: \"v1\"\r\nLast-Modified: Tue, 02 Jan 2024 10:00:00 GMT\r\n");
  EXPECT_TRUE(Same(record, kRecord));
}

}  // namespace
}  // namespace lumo::updater
