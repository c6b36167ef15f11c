// What identifies the file a partial download belongs to. It is kept in a
// small file beside the partial one, so that a later run continues the
// partial file only for the same offer: a share that now offers another
// build of the same name must not get the old build's head.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/text/gbk.h"

namespace lumo::updater {

struct OfferRecord {
  text::Text version;         // the share's version of the offered file
  text::Text file_name;       // its name on the share
  std::int64_t length = -1;   // the whole file as the server announced it; -1: not announced
  std::string etag;           // the server's ETag, "" when it gave none
  std::string last_modified;  // likewise Last-Modified

  // The share offers the same file as when the record was made.
  bool SameOffer(const text::Text& offered_version, const text::Text& offered_name) const {
    return version == offered_version && file_name == offered_name;
  }
  // What If-Range carries: the ETag unless it is a weak one (which never
  // matches a range), else Last-Modified; "" when there is neither.
  std::string Validator() const;
  // The reply's head describes another file than the record: its ETag or
  // Last-Modified differs from one the record holds.
  bool OtherFileThan(const std::string& raw_head) const;
  // A reply is about the record's file: it describes no other file, and it
  // carries the validator the record holds, unchanged (a strong ETag, or
  // Last-Modified). A record without one is confirmed by nothing: a server
  // that ignores If-Range and names no validator may be sending the rest
  // of a file that has changed since, whose tail does not fit the head on
  // disk. The whole length a reply names is the caller's to compare.
  bool ConfirmedBy(const std::string& raw_head) const;

  // One "key=value" line per field. A value that would run over its line
  // is left out, so a record always reads back as it was meant.
  text::Text ToText() const;
  // nullopt for anything that is no such record.
  static std::optional<OfferRecord> FromText(const text::Text& text);
};

// The record of the file a reply of the whole file (status 200) starts.
OfferRecord RecordOfReply(const text::Text& version, const text::Text& file_name,
                          std::int64_t length, const std::string& raw_head);

}  // namespace lumo::updater
