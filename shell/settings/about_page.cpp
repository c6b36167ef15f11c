#include "shell/settings/about_page.h"

namespace lumo::shell {
namespace {

using text::operator""_gbk;

constexpr const char* kSwitchOff = "图形按钮_更新设置";
constexpr const char* kSwitchOn = "图形按钮_更新设置1";

}  // namespace

// Three short lines: the page's 手动升级 and download buttons stand on
// the label's lower part, so the text has to end above them, also where
// the display's font runs a little wider and a long line would wrap.
Text EngineCredits(const browser::EngineVersions& versions) {
  return "浏览器内核：Chrome/"_gbk + versions.chromium + "\r\n" +
         "基于 Chromium 开源项目，经 Qt 内嵌。"_gbk + "\r\n" +
         "感谢 Chromium 与 Qt 的全体贡献者。"_gbk;
}

AboutPage::AboutPage(ui::WindowSystem& windows, Text settings_file, Text own_version)
    : windows_(windows), file_(std::move(settings_file)), own_version_(std::move(own_version)) {}

void AboutPage::Bind() {
  windows_.Bind("OnUpdateSwitchOn", [this](ui::Event&) { SetUpdateCheck(true); });
  windows_.Bind("OnUpdateSwitchOff", [this](ui::Event&) { SetUpdateCheck(false); });
}

void AboutPage::Fill(ui::Window& settings) {
  settings.Get("标签_版本号1").SetCaption(own_version_);
  settings.Get("标签3").SetCaption(EngineCredits(browser::BrowserEngineVersions()));
}

void AboutPage::ShowUpdateSwitch(ui::Window& settings) {
  const bool on = file_.UpdateCheckOn();
  settings.Get(kSwitchOn).SetVisible(on);
  settings.Get(kSwitchOff).SetVisible(!on);
}

void AboutPage::RefreshUpdateTexts(ui::Window& settings) {
  if (refresh_) refresh_(settings);
}

void AboutPage::SetUpdateCheck(bool on) {
  if (ui::Window* settings = windows_.Find("SettingsWindow")) {
    settings->Get(kSwitchOn).SetVisible(on);
    settings->Get(kSwitchOff).SetVisible(!on);
  }
  // A failed write is not reported: the switch still changes on screen.
  file_.Write(SettingsFile::kUpdateCheck, on ? "1" : "0");
}

}  // namespace lumo::shell
