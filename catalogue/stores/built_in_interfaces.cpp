/*
 * Holds the four built-in parse interfaces, built once on the first call, and tells whether an
 * address equals one of them exactly.
 */
#include "catalogue/stores/built_in_interfaces.h"

#include <string>

namespace lumo::catalogue {

const std::array<BuiltInInterface, 4>& BuiltInInterfaces() {
  // Records 1 and 4 both carry number 3, as stores have always had it.
  static const std::array<BuiltInInterface, 4> interfaces = {{
      {3, "https://" + std::string(kBuiltInSite1) + "/?url="},
      {1, "http://" + std::string(kBuiltInSite2) + "/jx/ty.php?url="},
      {2, "http://" + std::string(kBuiltInSite3) + "/svip/?url="},
      {3, "https://" + std::string(kBuiltInSite4) + "/?url="},
  }};
  return interfaces;
}

// The comparison is byte for byte, so a trailing blank or a different letter case makes an address
// not built in.
bool IsBuiltInInterface(const text::Text& address) {
  for (const BuiltInInterface& built_in : BuiltInInterfaces()) {
    if (built_in.address == address) return true;
  }
  return false;
}

}  // namespace lumo::catalogue
