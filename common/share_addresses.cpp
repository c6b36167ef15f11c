/*
 * Returns the share root and the update page address. Each comes from its environment variable
 * when that is set and not empty, otherwise from the constant built in.
 */
#include "common/share_addresses.h"

#include <cstdlib>

namespace lumo::common {
namespace {

constexpr const char* kShareRoot = "https://www.lumo-share.example/";
constexpr const char* kShareAddress =
    "https://www.lumo-share.example/b0lumo-update";

text::Text FromEnvironment(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  // A variable that is set but empty counts as unset.
  return text::FromUtf8(value && *value ? value : fallback);
}

}  // namespace

text::Text ShareRoot() {
  return FromEnvironment("LUMO_SHARE_ROOT", kShareRoot);
}

text::Text ShareAddress() {
  return FromEnvironment("LUMO_SHARE_ADDRESS", kShareAddress);
}

}  // namespace lumo::common
