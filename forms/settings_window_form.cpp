/*
 * Builds the settings window template once: a hidden, centred 900 x 600 window. Its full-size
 * picture frame holds five navigation picture buttons in a 200-wide left column, and to their
 * right a 700-wide tab container of five pages. Small helpers stamp out the repeated unit shapes:
 * navigation buttons, page containers, headers and their lines, action buttons and style choose
 * pairs. Build appends their results page by page to one unit list, and each unit names its parent
 * by unit name.
 */
#include "forms/settings_window_form.h"

#include <string>

#include "forms/form_builder.h"

namespace lumo::forms {
namespace {

using K = UnitKind;
using E = EventKind;

// Page fill, the two text tones and the green accent, which also colours the navigation marker
// strip and the up-to-date note.
constexpr ui::Colour kPage = 0x303038;
constexpr ui::Colour kTitleText = 0xf0f0f4;
constexpr ui::Colour kBodyText = 0xc8c8d0;
constexpr ui::Colour kMarker = 0x3cc878;

// Unit names used as parents: the full-window picture frame, and the tab container holding the
// five pages.
constexpr const char* kFrame = "图片框1";
constexpr const char* kPages = "选择夹1";

// The navigation buttons: their label is in their pictures; the disabled
// face marks the page in view.
U NavButton(int index, const char* label, const char* handler) {
  // Buttons are 55 high and stacked under the 200-pixel emblem area: index 1 sits at top 200, and
  // index 3 at 200 + 55 * 2 = 310.
  const std::string n = std::to_string(index);
  // All three pictures carry the same label after the colon, so the plain, hovered and current
  // faces show the same page name.
  return U(K::kPictureButton, "图形按钮" + n, kFrame, 0, 200 + 55 * (index - 1), 200, 55)
      .Picture(std::string("settings-nav:") + label)
      .Picture(std::string("settings-nav-lit:") + label)
      .DisabledPicture(std::string("settings-nav-current:") + label)
      .On(E::kClicked, handler);
}

U PageHeader(const char* name, const char* container) {
  return U(K::kPictureBox, name, container, 0, 0, 700, 100).Picture("settings-header");
}

U HeaderLine(const char* name, const char* header, int left, int top, int width, int height,
             const char* caption, int font_size) {
  // The colour follows the size: sizes above 10 take the title colour (the 13-point titles), and
  // sizes of 10 or less take the body colour.
  return U(K::kTransparentLabel, name, header, left, top, width, height)
      .Caption(caption).TextColour(font_size > 10 ? kTitleText : kBodyText).FontSize(font_size)
      .SingleLine();
}

U ActionButton(const char* name, const char* parent, int left, int top, const char* caption) {
  // Every action button is 103 x 44 with a 10-point font; callers add handlers and visibility.
  return U(K::kSuperButton, name, parent, left, top, 103, 44).Caption(caption).FontSize(10);
}

// A page's container on the tab container, below the 29-pixel drag strip.
U PageContainer(UnitKind kind, const char* name, int page, int height = 575) {
  // A container sits on the tab page of the same number; only the history page overrides the
  // default height, with 571.
  return U(kind, name, kPages, 0, 29, 700, height).Page(page).Background(kPage);
}

// The top of the pages 增删接口, 免责声明 and 关于我们: the container, its
// header and the header's two lines.
std::vector<ui::UnitTemplate> PageTop(const char* container, int page, const char* header,
                                      const char* first, const char* first_text, int first_size,
                                      const char* second, const char* second_text) {
  // Both header lines start 40 in and are 622 wide. The second line is always 10-point, so it
  // always takes the body colour.
  return {PageContainer(K::kPictureBox, container, page), PageHeader(header, container),
          HeaderLine(first, header, 40, 21, 622, 22, first_text, first_size),
          HeaderLine(second, header, 40, 59, 622, 22, second_text, 10)};
}

// Style N's pair on the preview: the mark of the chosen style, and the
// button that chooses it.
std::vector<ui::UnitTemplate> StyleButtons(const char* mark, const char* choose, int top,
                                           bool choose_hidden, const char* handler) {
  // The choose button and the mark share one 70 x 30 spot at left 88 on the preview, so either one
  // stands in for the other. The mark always starts hidden; the choose button starts hidden only
  // when choose_hidden is set.
  U choose_button = U(K::kPictureButton, choose, "图片框_设置区块", 88, top, 70, 30)
                        .Picture("style-choose").Picture("style-choose-lit")
                        .On(E::kClicked, handler);
  if (choose_hidden) choose_button.Hidden();
  return {U(K::kPictureButton, mark, "图片框_设置区块", 88, top, 70, 30)
              .Picture("style-chosen").Hidden(),
          choose_button};
}

// Body of the disclaimer page, with paragraphs separated by blank lines; the label 标签1 shows it.
constexpr const char* kDisclaimer =
    "本软件可能会被部分杀毒软件报告为可疑程序，是否使用请自行判断。\n\n"
    "软件中显示的影视信息全部来自互联网，本软件自身不存储、不提供任何影视资源。\n\n"
    "本软件仅供学习和研究使用，请在下载后24小时内将其删除。\n\n"
    "使用本软件所产生的一切后果与风险，均由使用者自行承担。";

ui::WindowTemplate Build() {
  ui::WindowTemplate w;
  w.name = "SettingsWindow";
  w.caption = "Lumo-设置";
  w.window_class = "Lumo-设置";
  w.rect = {0, 0, 900, 600};
  w.centred = true;
  w.hidden = true;
  w.background = 0x2e2e36;
  w.events = {{E::kCreated, "OnSettingsWindowCreated"}};
  // The pop-up menu 文本操作 has one item, and choosing it calls OnCopyInterfaceClicked.
  w.menus = {{"文本操作", {{"复制", "OnCopyInterfaceClicked"}}}};

  // Units are appended in this order: frame and navigation, the tab container, the drag strip and
  // close button, then each page's units.
  std::vector<ui::UnitTemplate> units = {
      // Frame and navigation.
      U(K::kPictureBox, kFrame, "", 0, 0, 900, 600)
          .Picture("settings-background")
          .On(E::kLeftButtonDown, "OnSettingsBackgroundMouseDown"),
      NavButton(1, "界面样式", "ShowStylePage"),
      NavButton(2, "播放历史", "ShowHistoryPage"),
      NavButton(3, "增删接口", "ShowInterfacePage"),
      NavButton(4, "免责声明", "ShowDisclaimerPage"),
      NavButton(5, "关于我们", "ShowAboutPage"),
      U(K::kShapeBox, "外形框1", kFrame, 0, 200, 2, 55).Background(kMarker),
  };
  // Five hidden super buttons placed at exactly the navigation buttons' rectangles (top 200 + 55 *
  // i), captioned with the same page names.
  const char* captions[] = {"界面样式", "播放历史", "增删接口", "免责声明", "关于我们"};
  for (int i = 0; i < 5; ++i)
    units.push_back(U(K::kSuperButton, "超级按钮" + std::to_string(i + 1), kFrame, 0,
                      200 + 55 * i, 200, 55)
                        .Caption(captions[i]).Hidden());
  // The tab container fills the frame to the right of the 200-wide column. The page containers
  // below use its page numbers 0 to 4.
  units.push_back(U(K::kTabContainer, kPages, kFrame, 200, 0, 700, 600).Pages(5));
  // Over the pages: the drag strip across their top, and above it the
  // close button.
  const std::vector<ui::UnitTemplate> over_the_pages = {
      U(K::kTransparentLabel, "透明标签14", kFrame, 672, 0, 228, 29)
          .On(E::kLeftButtonDown, "OnSettingsTitleMouseDown"),
      U(K::kSuperButton, "超级按钮_结束", kFrame, 855, -1, 45, 30)
          .Caption("关闭").FontSize(9).Picture("caption-face").Picture("caption-face-close-lit")
          .On(E::kClicked, "OnSettingsCloseClicked"),
  };
  units.insert(units.end(), over_the_pages.begin(), over_the_pages.end());

  // The preview picture's label 1 marks style 1 as chosen, which matches the header line 已选样式：1;
  // the preview artwork reads its label as the chosen style number.
  const std::vector<ui::UnitTemplate> pages = {
      // Page 0: list style.
      PageContainer(K::kPictureBox, "图片框3", 0),
      PageHeader("图片框4", "图片框3"),
      HeaderLine("透明标签2", "图片框4", 40, 19, 552, 24, "三种界面样式可供君选择", 13),
      HeaderLine("透明标签3", "图片框4", 40, 59, 552, 24, "已选样式：1", 10),
      U(K::kPictureBox, "图片框_设置区块", "图片框3", 0, 100, 700, 475)
          .Picture("style-preview:1"),
  };
  units.insert(units.end(), pages.begin(), pages.end());
  // In the template every mark is hidden, and so is style 1's choose button. The rows at tops 90,
  // 233 and 375 therefore start with choose buttons for styles 2 and 3 only.
  for (const auto& group : {StyleButtons("图形按钮_预览默认", "图形按钮_预览默认1", 90, true,
                                         "OnStyleDefaultClicked"),
                            StyleButtons("图形按钮_预览简洁", "图形按钮_预览简洁1", 233, false,
                                         "OnStyleSimpleClicked"),
                            StyleButtons("图形按钮_预览详细", "图形按钮_预览详细1", 375, false,
                                         "OnStyleDetailClicked")})
    units.insert(units.end(), group.begin(), group.end());

  // Page 1: the history list 图片框_历史列表 starts with an empty rectangle inside the 688 x 455 shape
  // box, and the scroll bar runs beside that box at left 688.
  const std::vector<ui::UnitTemplate> rest = {
      // Page 1: play history.
      PageContainer(K::kShapeBox, "外形框2", 1, 571),
      PageHeader("图片框6", "外形框2"),
      HeaderLine("透明标签5", "图片框6", 40, 17, 584, 24, "播放历史记录", 13),
      HeaderLine("透明标签4", "图片框6", 40, 57, 584, 24,
                 "播放记录数据太多的情况下，软件的读取速度会变慢，请适时删除一些已看完的记录。",
                 10),
      U(K::kSuperButton, "超级按钮_编辑", "图片框6", 480, 30, 170, 40).Caption("编辑").Hidden(),
      U(K::kShapeBox, "外形框3", "外形框2", 0, 108, 688, 455),
      U(K::kPictureBox, "图片框_历史列表", "外形框3", 0, 0, 0, 0),
      U(K::kVerticalScrollBar, "纵向滚动条_设置", "外形框2", 688, 100, 13, 475)
          .On(E::kPositionChanged, "OnHistoryScrollChanged")
          .On(E::kMouseWheel, "OnHistoryPanelWheel"),
      ActionButton("超级按钮_全部选择", "外形框2", 100, 520, "全部选择"),
      ActionButton("超级按钮_删除", "外形框2", 500, 520, "删除"),
  };
  units.insert(units.end(), rest.begin(), rest.end());

  // Page 2: parse interfaces.
  const auto interfaces_top =
      PageTop("图片框2", 2, "图片框7", "透明标签7",
              "说明：本程序调用了互联网所分享的免费解析接口，你可以对它进行增删操作。", 10,
              "透明标签6", "注意：请不要相信或点击解析接口中的任何广告。");
  units.insert(units.end(), interfaces_top.begin(), interfaces_top.end());
  // The grid fills the page below the header. The edit frame, its edit box (inset 6, 3 inside the
  // 302 x 42 frame), the hint and both action buttons lie over the grid's right part, from left
  // 369.
  const std::vector<ui::UnitTemplate> interfaces = {
      U(K::kTransparentLabel, "透明标签13", "图片框7", 0, 0, 700, 100)
          .On(E::kLeftButtonDown, "OnInterfaceNoteMouseDown"),
      U(K::kGrid, "高级表格1", "图片框2", 0, 100, 700, 475)
          .On(E::kCellChanged, "OnInterfaceGridCellChanged")
          .On(E::kLeftButtonUp, "OnInterfaceGridReleased")
          .On(E::kRightButtonUp, "OnInterfaceGridRightReleased"),
      U(K::kPictureBox, "图片框8", "图片框2", 369, 114, 302, 42).Picture("edit-frame"),
      U(K::kEditBox, "编辑框1", "图片框8", 6, 3, 290, 36)
          .FontSize(10)
          .On(E::kDoubleClicked, "OnInterfaceEditDoubleClicked")
          .On(E::kGotFocus, "OnInterfaceEditFocused"),
      U(K::kTransparentLabel, "透明标签1", "图片框2", 369, 166, 297, 24)
          .Caption("往左边表格添加接口网址数据...").TextColour(kBodyText).SingleLine(),
      ActionButton("超级按钮_删除数据", "图片框2", 369, 248, "删除数据")
          .On(E::kClicked, "OnDeleteInterfaceClicked"),
      ActionButton("超级按钮_添加数据", "图片框2", 563, 248, "添加数据")
          .On(E::kClicked, "OnAddInterfaceClicked"),
  };
  units.insert(units.end(), interfaces.begin(), interfaces.end());

  // Page 3: disclaimer.
  const auto disclaimer_top = PageTop(
      "图片框9", 3, "图片框10", "透明标签9", "免责声明", 13, "透明标签8",
      "本软件仅限用于学习和研究，请勿用于商业或非法用途，请下载24小时后自行删除。");
  units.insert(units.end(), disclaimer_top.begin(), disclaimer_top.end());
  units.push_back(U(K::kLabel, "标签1", "图片框9", 48, 157, 604, 272)
                      .Caption(kDisclaimer).TextColour(kBodyText).FontSize(11));

  // Page 4: about, version and update.
  const auto about_top =
      PageTop("图片框5", 4, "图片框11", "透明标签11", "Lumo视频：浏览影视目录，在内嵌的浏览器里播放。",
              13, "透明标签10", "为了看剧少些麻烦而写的小程序，用 C++ 与 Qt 写成。");
  units.insert(units.end(), about_top.begin(), about_top.end());
  // Both update switch buttons share one 70 x 30 spot at 279, 451. The off face's click calls
  // OnUpdateSwitchOn and the on face's click calls OnUpdateSwitchOff, so a click on the face shown
  // asks for the other state.
  const std::vector<ui::UnitTemplate> about = {
      U(K::kPictureBox, "图片框_打赏二维码", "图片框5", 24, 117, 325, 325)
          .Picture("about-emblem"),
      U(K::kLabel, "标签2", "图片框5", 24, 447, 325, 38)
          .Caption("程序启动时是否开启更新检查").TextColour(kBodyText).FontSize(10),
      U(K::kPictureButton, "图形按钮_更新设置", "图片框5", 279, 451, 70, 30)
          .Picture("switch-off")
          .On(E::kClicked, "OnUpdateSwitchOn"),
      U(K::kPictureButton, "图形按钮_更新设置1", "图片框5", 279, 451, 70, 30)
          .Picture("switch-on")
          .On(E::kClicked, "OnUpdateSwitchOff"),
      U(K::kLabel, "标签_版本号", "图片框5", 376, 125, 55, 20)
          .Caption("当前版本：").TextColour(kBodyText).FontSize(8).SingleLine(),
      U(K::kLabel, "标签_版本号1", "图片框5", 438, 125, 48, 20)
          .TextColour(kTitleText).FontSize(8).SingleLine(),
      U(K::kTransparentLabel, "透明标签_版本说明", "图片框5", 493, 125, 200, 20)
          .Caption("已是最新版本").TextColour(kMarker).SingleLine(),
      U(K::kLabel, "标签3", "图片框5", 376, 159, 304, 150).TextColour(kBodyText),
      ActionButton("超级按钮_手动升级", "图片框5", 376, 216, "手动升级").Hidden()
          .On(E::kClicked, "ShowManualUpdateNotice"),
      ActionButton("超级按钮_更新下载", "图片框5", 376, 266, "立即下载").Hidden()
          .On(E::kClicked, "OnUpdateDownloadClicked"),
      U(K::kLabel, "标签_升级日志", "图片框5", 376, 315, 304, 236)
          .TextColour(kBodyText).Hidden(),
  };
  units.insert(units.end(), about.begin(), about.end());
  w.units = std::move(units);
  return w;
}

}  // namespace

const ui::WindowTemplate& SettingsWindowForm() {
  static const ui::WindowTemplate form = Build();
  return form;
}

}  // namespace lumo::forms
