// Document values written as text the way a JavaScript engine writes them:
// a value's toString(), JSON.stringify without blanks, and numbers.
// All texts here are UTF-8.
#pragma once

#include <string>

#include "updater/json/json_engine.h"

namespace lumo::updater {

// Number.prototype.toString(): the shortest digits that read back as the
// same double, "1e+21" and "1.5e-7" forms beyond 1e21 and below 1e-6,
// "NaN" and "Infinity" for the values that are not finite.
std::string JsNumberText(double number);

// value.toString(): a string as it is, numbers and true/false as JavaScript
// writes them, "[object Object]" for an object, an array's elements joined
// by commas with "" for null. Null gives "".
std::string JsToString(const Json& value);

// JSON.stringify(value): members in document order, no blanks; quotes and
// backslashes, control characters and the invisible format characters are
// escaped, every other character is written as it is.
std::string JsStringify(const Json& value);

}  // namespace lumo::updater
