// The player's drop-down list of parse interfaces, as the store code sees
// it. The player window implements it over its picker; tests use a fake.
#pragma once

#include "platform/text/gbk.h"

namespace lumo::catalogue {

class InterfacePicker {
 public:
  virtual ~InterfacePicker() = default;
  virtual void Clear() = 0;
  // Appends an entry (the list is not sorted) with `data` as its item
  // data. The window lets pending input through after each entry, so a
  // long list does not freeze it.
  virtual void AddItem(const text::Text& caption, int data) = 0;
  // Makes the 0-based entry current.
  virtual void SetCurrentIndex(int index) = 0;
};

}  // namespace lumo::catalogue
