// Writing bytes into an address: every byte the caller does not keep as
// it is travels as "%XX" (capital hex digits).
#pragma once

#include <string>
#include <string_view>

namespace lumo::net {

using KeepByte = bool (*)(unsigned char byte);

std::string PercentEncode(std::string_view bytes, KeepByte keep);

}  // namespace lumo::net
