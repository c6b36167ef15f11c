// The two stock shadow pictures carried in the program (100 x 100 black
// frames with alpha, for sizes 5 and 10), decoded on first use and kept
// for the life of the process.
#pragma once

#include "platform/shadow/gdi_plus_image.h"
#include "platform/shadow/shadow_geometry.h"

namespace lumo::shadow {

// The stock picture for a shadow of that colour and size, loaded when it
// holds no picture yet; null for the shadows drawn as rings instead.
GdiPlusImage* StockShadowPicture(ColourRef colour, int size);

}  // namespace lumo::shadow
