// Picture bytes as the program passes them around.
#pragma once

#include <string>

namespace lumo::ui {

// The picture in `bytes` stretched to `width` x `height`, as encoded
// picture bytes; a blank picture of that size when `bytes` hold none.
std::string StretchPicture(const std::string& bytes, int width, int height);

}  // namespace lumo::ui
