// The parse interfaces every store starts with. They cannot be deleted:
// a record whose address equals one of these, byte for byte, is built in.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/text/gbk.h"

namespace lumo::catalogue {

// The host names of the four built-in parse services. Placeholders under
// the reserved ".example" domain until real services are configured here.
inline constexpr std::string_view kBuiltInSite1 = "jx1.lumo-parse.example";
inline constexpr std::string_view kBuiltInSite2 = "jx2.lumo-parse.example";
inline constexpr std::string_view kBuiltInSite3 = "jx3.lumo-parse.example";
inline constexpr std::string_view kBuiltInSite4 = "jx4.lumo-parse.example";

struct BuiltInInterface {
  int32_t number;      // the value stored in the record's number field
  text::Text address;  // ends in "?url="; the episode link follows it
};

// In the order they are stored.
const std::array<BuiltInInterface, 4>& BuiltInInterfaces();

bool IsBuiltInInterface(const text::Text& address);

}  // namespace lumo::catalogue
