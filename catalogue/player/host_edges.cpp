/*
 * Decides which edge or corner of the host a screen pointer is at, then turns that answer into Qt
 * resize edges and a pointer shape. HostEdgeAt does all the geometry. ResizeEdges and EdgeCursor
 * only translate its result, and for kNone they give no edges and the arrow.
 */
#include "catalogue/player/host_edges.h"

namespace lumo::catalogue {
namespace {

bool Near(int value, int line) { return line - kEdgeReach <= value && value <= line + kEdgeReach; }

}  // namespace

HostEdge HostEdgeAt(QPoint pointer, const QRect& host) {
  const int left = host.x(), top = host.y();
  // Right and bottom are one past the last pixel (x + width), not QRect::right(). A host at x 100
  // with width 400 gives right 500, so the band for the right edge is 495 to 505.
  const int right = left + host.width(), bottom = top + host.height();
  const int x = pointer.x(), y = pointer.y();
  // When the pointer is near two lines, a corner is reported. With the host at (100, 100), the
  // pointer (103, 98) is near both left and top and gives kTopLeft before kLeft is ever tested.
  if (Near(x, left) && Near(y, top)) return HostEdge::kTopLeft;
  if (Near(y, top) && Near(x, right)) return HostEdge::kTopRight;
  if (Near(y, bottom) && Near(x, left)) return HostEdge::kBottomLeft;
  if (Near(y, bottom) && Near(x, right)) return HostEdge::kBottomRight;
  if (Near(x, left)) return HostEdge::kLeft;
  if (Near(y, top)) return HostEdge::kTop;
  if (Near(x, right)) return HostEdge::kRight;
  if (Near(y, bottom)) return HostEdge::kBottom;
  return HostEdge::kNone;
}

Qt::Edges ResizeEdges(HostEdge edge) {
  switch (edge) {
    case HostEdge::kTopLeft: return Qt::TopEdge | Qt::LeftEdge;
    case HostEdge::kTopRight: return Qt::TopEdge | Qt::RightEdge;
    case HostEdge::kBottomLeft: return Qt::BottomEdge | Qt::LeftEdge;
    case HostEdge::kBottomRight: return Qt::BottomEdge | Qt::RightEdge;
    case HostEdge::kLeft: return Qt::LeftEdge;
    case HostEdge::kTop: return Qt::TopEdge;
    case HostEdge::kRight: return Qt::RightEdge;
    case HostEdge::kBottom: return Qt::BottomEdge;
    case HostEdge::kNone: break;
  }
  // kNone maps to empty edges, meaning the window manager is asked to resize nothing.
  return {};
}

Qt::CursorShape EdgeCursor(HostEdge edge) {
  switch (edge) {
    case HostEdge::kTopLeft:
    case HostEdge::kBottomRight: return Qt::SizeFDiagCursor;
    case HostEdge::kTopRight:
    case HostEdge::kBottomLeft: return Qt::SizeBDiagCursor;
    case HostEdge::kLeft:
    case HostEdge::kRight: return Qt::SizeHorCursor;
    case HostEdge::kTop:
    case HostEdge::kBottom: return Qt::SizeVerCursor;
    case HostEdge::kNone: break;
  }
  return Qt::ArrowCursor;
}

}  // namespace lumo::catalogue
