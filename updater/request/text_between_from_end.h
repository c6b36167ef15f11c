// Cutting a text between two markers found from its end, for pages whose
// interesting part is the last of several alike.
#pragma once

#include "platform/text/gbk.h"

namespace lumo::updater {

// The text between the last `opening` that ends before the last `closing`,
// and that `closing`. The search for `closing` covers the whole text, or,
// with an `offset` n above 0, only the bytes before byte length - n. ""
// when either marker is missing. Searches follow the toolkit's rule
// (double-byte characters stepped over; ignoring case folds ASCII only).
text::Text TextBetweenFromEnd(const text::Text& text, const text::Text& closing,
                              const text::Text& opening, int offset = 0,
                              bool ignore_case = false);

}  // namespace lumo::updater
