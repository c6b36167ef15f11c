/*
 * Writes a page number into the page box and selects it when focused.
 */
#include "catalogue/list/page_box.h"

#include <climits>

namespace lumo::catalogue {

void ShowPageNumber(ui::Unit& box, const text::Text& number) {
  box.SetContent(number);
  if (box.HasFocus()) box.SetSelectionLength(INT_MAX);
}

}  // namespace lumo::catalogue
