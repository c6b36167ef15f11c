/*
 * Renders the player window at 720 by 415 and checks that each of four bar buttons covers more
 * than one colour in the grab. This shows the button is drawn over the bar rather than left flat.
 */
#include "forms/player_window_form.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <set>

#include "forms/artwork.h"
#include "platform/ui/window_system.h"

namespace lumo::forms {
namespace {

// The distinct colours inside a unit's rectangle of a rendered window.
size_t ColoursIn(const QImage& shot, const QRect& area) {
  std::set<QRgb> colours;
  // QRect's bottom and right are inclusive, hence <=, and the area must lie inside the shot.
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) colours.insert(shot.pixel(x, y));
  return colours.size();
}

TEST(PlayerWindowForm, BarButtonsAreDrawnOnTheBars) {
  ui::WindowSystem windows(&DrawPicture);
  windows.AddTemplate(PlayerWindowForm());
  ui::Window* player = windows.Load("PlayerWindow");
  player->Move(0, 0, 720, 415);
  player->Show();
  const QImage shot = player->frame()->grab().toImage();
  for (const char* name : {"超级按钮_关闭", "超级按钮_暂停", "超级按钮_下一集", "超级按钮_刷新"}) {
    SCOPED_TRACE(name);
    ui::Unit& button = player->Get(name);
    // mapTo turns the button's origin into frame coordinates, the same space as the grab.
    const QPoint at = button.widget()->mapTo(player->frame(), QPoint(0, 0));
    EXPECT_GT(ColoursIn(shot, QRect(at, QSize(button.Width(), button.Height()))), 1u);
  }
}

}  // namespace
}  // namespace lumo::forms
