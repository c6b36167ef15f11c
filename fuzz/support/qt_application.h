// The application object for targets whose code runs window events.
#pragma once

namespace lumo::fuzz {

// Makes the process's QCoreApplication once; it lives until the process
// ends.
void EnsureQtApplication();

}  // namespace lumo::fuzz
