// The Qt widget that stands for a unit of each kind, built from its
// template: colours, pictures, fonts and the kind's own settings.
#pragma once

#include <QColor>
#include <QWidget>

#include "platform/ui/templates.h"

namespace lumo::ui {

class WindowSystem;

QColor ToQColor(Colour colour);

// The unit's widget inside `parent`; null for kinds without a widget
// (timers, sockets, the volume unit).
QWidget* MakeUnitWidget(const UnitTemplate& tmpl, QWidget* parent, const WindowSystem& system);

}  // namespace lumo::ui
