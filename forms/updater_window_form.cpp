/*
 * Builds the hidden, centred, always-on-top updater window template once: 450 x 161, fixed in size
 * and bordered. Its creation, close request and destruction go to named handlers. Hidden labels
 * with placeholder captions sit above and below a progress bar, and one push button sends its
 * clicks to OnDownloadButton.
 */
#include "forms/updater_window_form.h"

#include "forms/form_builder.h"

namespace lumo::forms {
namespace {

ui::WindowTemplate Build() {
  using K = UnitKind;
  using E = EventKind;
  ui::WindowTemplate w;
  w.name = "UpdaterWindow";
  w.caption = "Lumo-UPdate";
  w.window_class = "Lumo-UPdate_下载更新";
  w.rect = {0, 0, 450, 161};
  w.centred = true;
  w.borderless = false;
  w.fixed_size = true;
  w.always_on_top = true;
  w.hidden = true;
  w.events = {{E::kCreated, "OnUpdaterWindowCreated"},
              {E::kCloseRequested, "OnUpdaterCloseRequested"},
              {E::kWillBeDestroyed, "OnUpdaterWindowDestroyed"}};
  // Every label is a hidden, single-line transparent label placed straight on the window, with no
  // parent unit.
  const auto label = [](const char* name, int left, int top, int width, int height,
                        const char* caption) {
    return U(K::kTransparentLabel, name, "", left, top, width, height)
        .Caption(caption).SingleLine().Hidden();
  };
  ui::UnitTemplate bar = U(K::kProgressBar, "进度条1", "", 5, 35, 435, 12);
  bar.maximum = 10000;
  w.units = {
      label("透明标签3", 5, 5, 330, 20, "Name："),
      label("透明标签5", 344, 5, 96, 20, "Size：0 KB"),
      bar,
      label("透明标签1", 5, 59, 171, 18, "已下载：0 B"),
      label("透明标签2", 207, 59, 114, 18, "下载进度：0%"),
      label("透明标签4", 352, 59, 88, 18, "0.0 KB/S"),
      U(K::kPushButton, "按钮1", "", 352, 96, 88, 28)
          .Caption("立即下载").On(E::kClicked, "OnDownloadButton"),
  };
  return w;
}

}  // namespace

const ui::WindowTemplate& UpdaterWindowForm() {
  static const ui::WindowTemplate form = Build();
  return form;
}

}  // namespace lumo::forms
