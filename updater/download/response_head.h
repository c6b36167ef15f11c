// What the download reads from a reply's head.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace lumo::updater {

// The value of the first header line called `name` (letter case ignored),
// trimmed; nullopt when there is none.
std::optional<std::string> HeaderField(const std::string& raw_head,
                                       const std::string& name);

// The body carries a content coding (Content-Encoding other than
// "identity"): its bytes are not the file's bytes as they are.
bool HasContentCoding(const std::string& raw_head);

// Content-Range: "bytes first-last/total" or "bytes */total"; a field that
// is "*" or missing is -1. nullopt when there is none, or for one that
// cannot be: a last byte before the first, or past the total.
struct ContentRange {
  std::int64_t first = -1;
  std::int64_t last = -1;
  std::int64_t total = -1;
};
std::optional<ContentRange> ContentRangeOf(const std::string& raw_head);

// The file name a Content-Disposition line gives after "filename=" (in
// double quotes or not, undecoded); "" when there is none. Only a head of
// at most 1024 bytes is read.
std::string FileNameFromHead(const std::string& raw_head);

}  // namespace lumo::updater
