/*
 * Implements PlayerBrowser through the browser kit. Every call except Create and PrepareHostWindow
 * fetches the browser object anew from the handle held in BrowserState, so it always acts on the
 * browser the kit last reported. Create only asks the kit for a browser; it does not keep the
 * handle itself.
 */
#include "catalogue/player/kit_player_browser.h"

#include "platform/browser/host_window.h"

namespace lumo::catalogue {

browser::BrowserObject KitPlayerBrowser::Browser() const {
  return kit_.elibGetBrowserObject(state_.browser_window_handle);
}

void KitPlayerBrowser::Create(QWidget* parent, const text::Text& address) {
  // The kit reports the new browser's handle to the sink, which keeps it.
  kit_.elibCreateBrowser(address, parent, 0, 0, 0, 0);
}

void KitPlayerBrowser::PrepareHostWindow(QWidget* window) {
  browser::PrepareBrowserHostWindow(window);
}

void KitPlayerBrowser::Load(const text::Text& address) { Browser().GetMainFrame().LoadURL(address); }

void KitPlayerBrowser::Reload() { Browser().Reload(); }

void KitPlayerBrowser::Click(int x, int y) { Browser().LeftClick(x, y, 1); }

// Placement goes to the kit's move-or-resize notice with the rectangle, not through the browser
// object.
void KitPlayerBrowser::Place(int left, int top, int width, int height) {
  kit_.elibNotifyMoveOrResizeStarted(left, top, width, height);
}

QWidget* KitPlayerBrowser::Window() const { return Browser().GetWindow(); }

QWidget* KitPlayerBrowser::BrowserRenderWindow() const { return Browser().GetRenderWindow(); }

}  // namespace lumo::catalogue
