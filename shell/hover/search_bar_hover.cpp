/*
 * Lights the main window's search bar under the pointer by feeding mouse-move events into one
 * HoverTracker. The button, the box and the bar each enter with their own pair of hover texts, and
 * movement over the window background leaves. Every enter and leave action is the same painter. It
 * picks the pictures and the box colour from the text it is given, so the texts themselves stand
 * for the hover states.
 */
#include "shell/hover/search_bar_hover.h"

#include "forms/search_bar_look.h"

namespace lumo::shell {
namespace {

using text::operator""_gbk;
namespace look = forms::search_bar;

// The four hover texts; PaintSearchHover compares against them to choose a look.
const text::Text& BarEntered() { return "图片框3鼠标已移入"_gbk; }
const text::Text& BarLeft() { return "图片框3鼠标已移出"_gbk; }
const text::Text& ButtonEntered() { return "搜索按钮移入"_gbk; }
const text::Text& ButtonLeft() { return "搜索按钮移出"_gbk; }

// Bar picture, button face and search box back colour for one hover state.
struct HoverLook {
  const char* bar;
  const char* button;
  ui::Colour box;
};

}  // namespace

SearchBarHover::SearchBarHover(ui::WindowSystem& windows) : windows_(windows) {}

void SearchBarHover::Bind() {
  windows_.Bind("OnSearchButtonMouseMove", [this](ui::Event& e) { OnSearchButtonMouseMove(e); });
  windows_.Bind("OnSearchBoxMouseMove", [this](ui::Event& e) { OnSearchBoxMouseMove(e); });
  windows_.Bind("OnSearchBarMouseMove", [this](ui::Event& e) { OnSearchBarMouseMove(e); });
  windows_.Bind("OnMainBackgroundMouseMove",
                [this](ui::Event& e) { OnMainBackgroundMouseMove(e); });
}

void SearchBarHover::HoverCallback(const text::Text& hover_text) {
  PaintSearchHover(text::Text(hover_text));
}

void SearchBarHover::OnSearchButtonMouseMove(ui::Event& event) {
  auto paint = [this](const text::Text& t) { HoverCallback(t); };
  // event.sender is the owner, so moving from the box onto the button first runs the box's leave
  // (normal look), then the button's enter (red button).
  tracker_.Enter(event.sender, paint, paint, ButtonEntered(), ButtonLeft());
}

void SearchBarHover::OnSearchBoxMouseMove(ui::Event& event) {
  auto paint = [this](const text::Text& t) { HoverCallback(t); };
  tracker_.Enter(event.sender, paint, paint, BarEntered(), BarLeft());
}

void SearchBarHover::OnSearchBarMouseMove(ui::Event& event) {
  // The bar and the box light up alike.
  OnSearchBoxMouseMove(event);
}

// Background movement runs whichever leave action is kept, painting the normal look.
void SearchBarHover::OnMainBackgroundMouseMove(ui::Event&) { tracker_.Leave(); }

void SearchBarHover::PaintSearchHover(const text::Text& hover_text) {
  HoverLook look_now;
  // Bar or box entered gives the lit bar, the bar-lit button face and the hover box colour; either
  // left text restores all three.
  if (hover_text == BarEntered()) look_now = {look::kBarLit, look::kButtonBarLit, look::kBoxHoverColour};
  else if (hover_text == ButtonEntered()) look_now = {look::kBarLit, look::kButtonHot, look::kBoxHoverColour};
  else if (hover_text == BarLeft() || hover_text == ButtonLeft())
    look_now = {look::kBar, look::kButton, look::kBoxColour};
  else return;
  // Without a loaded main window nothing is painted.
  ui::Window* main = windows_.Find("MainWindow");
  if (!main) return;
  main->Get("图片框3").SetNamedPicture(look_now.bar);
  ui::Unit& button = main->Get("图形按钮1");
  button.SetNormalFace(look_now.button);
  main->Get("编辑框_搜索框").SetBackColour(look_now.box);
  // Only leaving the button resets its checked state; leaving the bar does not.
  if (hover_text == ButtonLeft()) {
    // Through the two-state kind and back: drops any pressed or hot look
    // the button still shows.
    button.SetTwoState(true);
    button.SetChecked(false);
    button.SetTwoState(false);
  }
}

}  // namespace lumo::shell
