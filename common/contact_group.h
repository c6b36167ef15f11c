// The user group the programs send their users to for news and feedback.
// Placeholders until a deployment sets its own group.
#pragma once

namespace lumo::common {

// The group's number as the notices show it.
inline constexpr const char* kContactGroupNumber = "000000000";
// The page that opens in the default browser to join the group.
inline constexpr const char* kContactGroupLink = "https://lumo-group.example/join";

}  // namespace lumo::common
