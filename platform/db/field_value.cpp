/*
 * Converts a field value between its two kinds: a text is parsed for a leading signed decimal
 * integer that saturates to the int32 range, and a number is printed in decimal.
 */
#include "platform/db/field_value.h"

#include <string>

namespace lumo::db {

int32_t FieldValue::AsNumber() const {
  if (is_number_) return number_;
  size_t i = 0;
  while (i < text_.size() && (text_[i] == ' ' || text_[i] == '\t')) ++i;
  bool negative = false;
  if (i < text_.size() && (text_[i] == '-' || text_[i] == '+')) {
    negative = text_[i] == '-';
    ++i;
  }
  // Accumulating in 64 bits lets the check below see a value past INT32_MAX before it can
  // overflow.
  int64_t value = 0;
  for (; i < text_.size() && text_[i] >= '0' && text_[i] <= '9'; ++i) {
    value = value * 10 + (text_[i] - '0');
    if (value > INT32_MAX) {  // saturate instead of wrapping
      // A negative value may go one further, so "-3000000000" gives INT32_MIN and "3000000000"
      // gives INT32_MAX.
      value = static_cast<int64_t>(INT32_MAX) + (negative ? 1 : 0);
      break;
    }
  }
  return static_cast<int32_t>(negative ? -value : value);
}

text::Text FieldValue::AsText() const {
  return is_number_ ? std::to_string(number_) : text_;
}

}  // namespace lumo::db
