// The method table the request routines share: an index chooses the
// method, and an index outside the table means GET.
#pragma once

#include <string>

namespace lumo::toolkit {

inline std::string HttpMethodText(int index) {
  static const char* const kMethods[] = {"GET",     "POST",   "HEAD",
                                         "PUT",     "OPTIONS", "DELETE",
                                         "TRACE",   "CONNECT"};
  constexpr int kCount = sizeof kMethods / sizeof kMethods[0];
  return kMethods[index >= 0 && index < kCount ? index : 0];
}

}  // namespace lumo::toolkit
