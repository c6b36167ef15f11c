// The updater Norvel, which the main program carries inside itself and
// writes next to itself when the user accepts an update.
#pragma once

#include <string_view>

namespace lumo::shell {

// Norvel's executable file, byte for byte (a static block of the program).
std::string_view EmbeddedUpdater();

}  // namespace lumo::shell
