// Which edge or corner of the detached player's host the pointer is at,
// and what that edge means: the window manager's resize edges and the
// pointer's shape there.
#pragma once

#include <QPoint>
#include <QRect>
#include <Qt>

namespace lumo::catalogue {

enum class HostEdge {
  kNone,
  kTopLeft,
  kTopRight,
  kBottomLeft,
  kBottomRight,
  kLeft,
  kTop,
  kRight,
  kBottom,
};

// A coordinate is near an edge line when it lies within this distance.
inline constexpr int kEdgeReach = 5;

// The edge of `host` (screen rectangle) that `pointer` (screen position)
// is near; corners come before sides, the first that holds wins.
HostEdge HostEdgeAt(QPoint pointer, const QRect& host);

Qt::Edges ResizeEdges(HostEdge edge);
// The pointer's shape at that edge; the default arrow for none.
Qt::CursorShape EdgeCursor(HostEdge edge);

}  // namespace lumo::catalogue
