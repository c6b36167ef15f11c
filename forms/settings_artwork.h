// The settings window's pictures: its frame, navigation buttons, page
// headers, the list-style previews, the update switch and the emblem on
// the about page, the frame of an edit box.
#pragma once

#include <QPainter>
#include <QString>
#include <string>

namespace lumo::forms {

// Draws the picture `kind` (with its `label`, "" when it has none) at
// width x height; false, with nothing drawn, for a kind it does not know.
bool DrawSettingsPicture(QPainter& p, const std::string& kind, const QString& label, int width,
                         int height);

}  // namespace lumo::forms
