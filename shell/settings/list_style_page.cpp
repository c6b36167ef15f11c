/*
 * Shows and stores the catalogue list style on the settings page. The three choose buttons call
 * SelectStyle, which redraws the marks, sets the shared list style, writes it to the settings file
 * and asks for the current list again. ShowSelectedStyle only reads the file into the shared state
 * and redraws.
 */
#include "shell/settings/list_style_page.h"

#include <string>

#include "catalogue/requests/page_requests.h"

namespace lumo::shell {
namespace {

using text::operator""_gbk;

// Per style: the mark shown while it is chosen; its choose button is the
// mark's name followed by "1".
constexpr const char* kMarks[] = {"图形按钮_预览默认", "图形按钮_预览简洁", "图形按钮_预览详细"};

}  // namespace

ListStylePage::ListStylePage(ui::WindowSystem& windows, Text settings_file,
                             catalogue::CatalogueState& state)
    : windows_(windows), file_(std::move(settings_file)), state_(state) {}

void ListStylePage::Bind() {
  windows_.Bind("OnStyleDefaultClicked", [this](ui::Event&) { SelectStyle(1); });
  windows_.Bind("OnStyleSimpleClicked", [this](ui::Event&) { SelectStyle(2); });
  windows_.Bind("OnStyleDetailClicked", [this](ui::Event&) { SelectStyle(3); });
}

// For n = 2, the mark 图形按钮_预览简洁 shows and its button 图形按钮_预览简洁1 hides, while the other two styles
// hide their marks and show their buttons; the preview becomes "style-preview:2" and the caption
// ends in "2".
void ListStylePage::ShowStyle(ui::Window& settings, int n) {
  for (int style = 1; style <= 3; ++style) {
    const std::string mark = kMarks[style - 1];
    settings.Get(mark).SetVisible(style == n);
    settings.Get(mark + "1").SetVisible(style != n);
  }
  settings.Get("图片框_设置区块").SetNamedPicture("style-preview:" + std::to_string(n));
  settings.Get("透明标签3").SetCaption("已选样式："_gbk + std::to_string(n));
}

void ListStylePage::ShowSelectedStyle(ui::Window& settings) {
  state_.list_style = NormalisedListStyle(file_.Exists() ? file_.ListStyle() : Text());
  // stoi cannot throw here: the normalised style is always "1", "2" or "3".
  ShowStyle(settings, std::stoi(state_.list_style));
}

void ListStylePage::SelectStyle(int n) {
  // The shared state, the file and the list request still change when the settings window is not
  // open.
  if (ui::Window* settings = windows_.Find("SettingsWindow")) ShowStyle(*settings, n);
  state_.list_style = std::to_string(n);
  // A failed write is not reported: the style still changes on screen.
  file_.Write(SettingsFile::kListStyle, state_.list_style);
  catalogue::StartRequest(windows_, catalogue::RequestKind::kList);
}

}  // namespace lumo::shell
