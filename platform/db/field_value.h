// A value read from or written to a field: a 32-bit integer or a text.
// Either kind converts to the other, so a number may be written to a text
// field and a text to an integer field.
#pragma once

#include <cstdint>

#include "platform/text/gbk.h"

namespace lumo::db {

class FieldValue {
 public:
  FieldValue() = default;
  FieldValue(int32_t number) : is_number_(true), number_(number) {}
  FieldValue(text::Text text) : text_(std::move(text)) {}
  FieldValue(const char* text) : text_(text) {}

  bool is_number() const { return is_number_; }

  // A text gives its leading decimal number (optional sign), 0 when none.
  int32_t AsNumber() const;
  // A number gives its decimal digits.
  text::Text AsText() const;

 private:
  bool is_number_ = false;
  int32_t number_ = 0;
  text::Text text_;
};

}  // namespace lumo::db
