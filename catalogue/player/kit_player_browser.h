// The player's browser made and driven through the browser kit; the
// browser is the one whose handle the kit's events left in BrowserState.
#pragma once

#include "catalogue/player/browser_state.h"
#include "catalogue/player/player_browser.h"
#include "platform/browser/kit.h"

namespace lumo::catalogue {

class KitPlayerBrowser : public PlayerBrowser {
 public:
  KitPlayerBrowser(browser::Kit& kit, const BrowserState& state) : kit_(kit), state_(state) {}

  void Create(QWidget* parent, const text::Text& address) override;
  void PrepareHostWindow(QWidget* window) override;
  void Load(const text::Text& address) override;
  void Reload() override;
  void Click(int x, int y) override;
  void Place(int left, int top, int width, int height) override;
  QWidget* Window() const override;
  QWidget* BrowserRenderWindow() const override;

 private:
  browser::BrowserObject Browser() const;

  browser::Kit& kit_;
  const BrowserState& state_;
};

}  // namespace lumo::catalogue
