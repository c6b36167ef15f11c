// The programs' pictures, drawn at run time in one dark look: backgrounds,
// button faces, markers and icons, named by the window templates.
#pragma once

#include <QImage>
#include <string>

namespace lumo::forms {

// The picture called `name`, `width` x `height`; a transparent picture for
// a name it does not know. Names may carry a label after a colon
// ("nav:电视剧").
QImage DrawPicture(const std::string& name, int width, int height);

}  // namespace lumo::forms
