// The page box (编辑框1) of the list's page row: it shows the page in
// force and takes the number of the page to go to.
#pragma once

#include "platform/text/gbk.h"
#include "platform/ui/unit.h"

namespace lumo::catalogue {

// Writes `number` into the page box. A box that has the keyboard focus
// (it keeps it after GO and Enter) gets the number selected, so what the
// user types next replaces it instead of being added to it.
void ShowPageNumber(ui::Unit& box, const text::Text& number);

}  // namespace lumo::catalogue
