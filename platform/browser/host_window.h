// A top-level window that a browser will be shown in.
//
// The browser draws its page through Qt Quick's scene graph, and a window
// that holds such a view is composited through the same graphics API
// (OpenGL on X11). When the first view enters a window that was made to
// be drawn the plain way, Qt makes the window's native window anew, so
// the window changes its X id under every program that found it before.
#pragma once

class QWidget;

namespace lumo::browser {

// Readies `window` (a top-level widget not yet shown) to be drawn as a
// browser needs from the start, so that it keeps one native window for
// its whole life. Where the browser draws without a graphics API (no
// OpenGL, as on the offscreen platform), the window stays as it is.
void PrepareBrowserHostWindow(QWidget* window);

}  // namespace lumo::browser
