/*
 * Writes and reads the record of a partial download's offer as key=value lines, and compares a
 * reply's head with that record. Header values reach the comparisons through FieldOf, which treats
 * a value that would break a line as absent. OtherFileThan rejects a head whose ETag or
 * Last-Modified contradicts the record. ConfirmedBy also needs one usable validator to match.
 * RecordOfReply builds a record from a whole-file reply, and ToText and FromText carry it to and
 * from disk.
 */
#include "updater/download/offer_record.h"

#include <string_view>

#include "platform/net/header_fields.h"
#include "updater/download/response_head.h"

namespace lumo::updater {
namespace {

constexpr std::string_view kVersion = "version";
constexpr std::string_view kName = "name";
constexpr std::string_view kLength = "length";
constexpr std::string_view kEtag = "etag";
constexpr std::string_view kLastModified = "last-modified";
// Written for any negative length, so a length read back is either -1 or what DecimalNumber
// accepts.
constexpr std::string_view kNoLength = "-1";

bool FitsOnALine(std::string_view value) {
  return value.find_first_of("\r\n") == std::string_view::npos;
}

std::string FieldOf(const std::string& raw_head, const char* name) {
  const std::string value = HeaderField(raw_head, name).value_or("");
  // A value containing CR or LF counts as empty, so it can neither differ from nor agree with the
  // record, and it never reaches an If-Range line.
  return FitsOnALine(value) ? value : std::string();
}

// Both known and different.
bool Differ(const std::string& recorded, const std::string& replied) {
  // A side that is empty proves nothing. For example, recorded "abc" against a reply without ETag
  // is no contradiction, because a server that omits a field says nothing about the file.
  return !recorded.empty() && !replied.empty() && recorded != replied;
}

// Known and the same.
bool Agree(const std::string& recorded, const std::string& replied) {
  return !recorded.empty() && recorded == replied;
}

// A weak ETag ("W/...") says two files mean the same, not that they hold
// the same bytes: it never vouches for a range.
std::string StrongEtag(const std::string& etag) { return etag.starts_with("W/") ? "" : etag; }

}  // namespace

std::string OfferRecord::Validator() const {
  const std::string strong = StrongEtag(etag);
  // For example, etag W/"x" with last_modified set gives last_modified; with neither set, the
  // result is "".
  return strong.empty() ? last_modified : strong;
}

bool OfferRecord::OtherFileThan(const std::string& raw_head) const {
  return Differ(etag, FieldOf(raw_head, "ETag")) ||
         Differ(last_modified, FieldOf(raw_head, "Last-Modified"));
}

bool OfferRecord::ConfirmedBy(const std::string& raw_head) const {
  if (OtherFileThan(raw_head)) return false;
  // Only a strong ETag can confirm. A record holding a weak ETag and no Last-Modified is confirmed
  // by nothing, even when the reply repeats that ETag.
  return Agree(StrongEtag(etag), FieldOf(raw_head, "ETag")) ||
         Agree(last_modified, FieldOf(raw_head, "Last-Modified"));
}

text::Text OfferRecord::ToText() const {
  text::Text out;
  const auto line = [&out](std::string_view key, std::string_view value) {
    out.append(key).append("=").append(FitsOnALine(value) ? value : "").append("\n");
  };
  line(kVersion, version);
  line(kName, file_name);
  line(kLength, length < 0 ? std::string(kNoLength) : std::to_string(length));
  line(kEtag, etag);
  line(kLastModified, last_modified);
  return out;
}

std::optional<OfferRecord> OfferRecord::FromText(const text::Text& text) {
  OfferRecord record;
  bool has_version = false, has_name = false, readable = true;
  net::VisitFields(text, "\n", '=', [&](std::string_view key, std::string_view value) {
    // A line ended by CR LF: the CR goes, and the blanks before it.
    if (value.ends_with('\r')) value = net::TrimmedBlanks(value.substr(0, value.size() - 1));
    // A value must not run into a request's next header line.
    if (!FitsOnALine(value)) {
      readable = false;
      return false;
    }
    if (key == kVersion) {
      record.version = value;
      has_version = true;
    } else if (key == kName) {
      record.file_name = value;
      has_name = true;
    } else if (key == kLength) {
      // -1: the server announced no length.
      const std::optional<std::int64_t> length =
          value == kNoLength ? std::optional<std::int64_t>(-1) : net::DecimalNumber(value);
      if (!length) {
        readable = false;
        return false;
      }
      record.length = *length;
    } else if (key == kEtag) {
      record.etag = value;
    } else if (key == kLastModified) {
      record.last_modified = value;
    }
    return true;
  });
  // Unknown keys are skipped and a missing length stays -1. A missing version or name, an
  // unreadable length, or a value spanning lines gives nullopt.
  if (!readable || !has_version || !has_name) return std::nullopt;
  return record;
}

OfferRecord RecordOfReply(const text::Text& version, const text::Text& file_name,
                          std::int64_t length, const std::string& raw_head) {
  return {.version = version,
          .file_name = file_name,
          .length = length,
          .etag = FieldOf(raw_head, "ETag"),
          .last_modified = FieldOf(raw_head, "Last-Modified")};
}

}  // namespace lumo::updater
