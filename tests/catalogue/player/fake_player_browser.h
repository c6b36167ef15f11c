// A player browser for tests: plain widgets stand for the browser's window
// and the window inside it that shows the page, placed where the player
// puts them; loads, reloads and clicks are recorded.
#pragma once

#include <QPointer>
#include <QWidget>
#include <utility>
#include <vector>

#include "catalogue/player/player_browser.h"

namespace lumo::test {

class FakePlayerBrowser : public catalogue::PlayerBrowser {
 public:
  void Create(QWidget* parent, const text::Text& address) override {
    window_ = new QWidget(parent);
    render_ = new QWidget(window_);
    loads.push_back(address);
  }
  void PrepareHostWindow(QWidget* window) override {
    prepared_windows.push_back(window);
    if (window && window->isVisible()) ++prepared_when_shown;
  }
  void Load(const text::Text& address) override { loads.push_back(address); }
  void Reload() override { ++reloads; }
  void Click(int x, int y) override { clicks.emplace_back(x, y); }
  void Place(int left, int top, int width, int height) override {
    if (!window_) return;
    window_->setGeometry(left, top, width, height);
    render_->setGeometry(0, 0, width, height);
  }
  QWidget* Window() const override { return window_.data(); }
  QWidget* BrowserRenderWindow() const override { return render_.data(); }

  // Where the browser lies inside the player's browser area.
  QRect Rect() const { return window_ ? window_->geometry() : QRect(); }

  std::vector<QPointer<QWidget>> prepared_windows;
  int prepared_when_shown = 0;  // windows readied too late
  std::vector<text::Text> loads;
  int reloads = 0;
  std::vector<std::pair<int, int>> clicks;

 private:
  QPointer<QWidget> window_;
  QPointer<QWidget> render_;
};

}  // namespace lumo::test
