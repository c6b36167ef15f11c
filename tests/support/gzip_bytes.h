// Bytes in the gzip coding, as a web server sends a pre-compressed copy of
// a file.
#pragma once

#include <string>
#include <string_view>

namespace lumo::test {

// `bytes` compressed into one gzip member.
std::string GzipBytes(std::string_view bytes);

}  // namespace lumo::test
