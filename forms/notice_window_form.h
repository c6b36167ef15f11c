#pragma once

#include "platform/ui/templates.h"

namespace lumo::forms {

// The update notice: a title line, the notice text and four buttons whose
// labels are part of their pictures, of which the program shows those the
// notice offers.
const ui::WindowTemplate& NoticeWindowForm();

}  // namespace lumo::forms
