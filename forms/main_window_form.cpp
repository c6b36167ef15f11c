/*
 * Builds the 1200 x 750 main window template once and returns that instance on every call. A
 * full-size background picture box comes first and parents the title, category and ordering
 * buttons, the markers, the search bar, the seven-page tab container, the pager and the hidden
 * helpers. Small lambdas stamp out the repeating units. The units are gathered in three steps, and
 * that order is the order of w.units: fixed chrome, the three list pages with the drawing board,
 * then the remaining pages and helpers.
 */
#include "forms/main_window_form.h"

#include "forms/form_builder.h"
#include "forms/search_bar_look.h"

namespace lumo::forms {
namespace {

constexpr ui::Colour kPageBackground = 0x303038;
constexpr ui::Colour kTitleText = 0xf0f0f4;
constexpr ui::Colour kBodyText = 0xc8c8d0;

// The name of the background picture box and parent of most chrome units; it has to stay equal to
// the first unit's name.
constexpr const char* kBack = "图片框_背景框架";

ui::WindowTemplate Build() {
  using K = UnitKind;
  using E = EventKind;
  ui::WindowTemplate w;
  w.name = "MainWindow";
  w.caption = "Lumo视频";
  w.window_class = "简洁纯净：Tavik";
  w.rect = {0, 0, 1200, 750};
  w.centred = true;
  w.background = 0x2e2e36;
  w.events = {{E::kCreated, "OnMainWindowCreated"},
              {E::kFirstActivated, "OnMainWindowFirstActivated"},
              {E::kWillBeDestroyed, "OnMainWindowDestroyed"}};

  auto super_button = [](const char* name, int l, int t, int width, int height) {
    return U(K::kSuperButton, name, kBack, l, t, width, height);
  };
  // Ordering tabs share a top of 77 and a 63 x 24 size, are checkable, and carry the normal and
  // lit tab pictures in that order.
  auto tab_button = [&](const char* name, int left, const char* caption,
                        const char* handler) {
    return super_button(name, left, 77, 63, 24)
        .Caption(caption)
        .Checkable()
        .Picture("tab")
        .Picture("tab-lit")
        .On(E::kClicked, handler);
  };
  // Category buttons sit at left 43, 100 x 36. The label travels in both picture names, so the
  // text is drawn into the picture and no caption is set.
  auto nav_button = [&](const char* name, int top, const char* label,
                        const char* handler) {
    return super_button(name, 43, top, 100, 36)
        .Picture(std::string("nav:") + label)
        .Picture(std::string("nav-lit:") + label)
        .On(E::kClicked, handler);
  };
  // Each list page is a frame on page `page` of the container, a hidden zero-size panel in it, and
  // a 50 x 50 animated loader centred in the 1024 x 588 frame: (1024 - 50) / 2 = 487 and (588 -
  // 50) / 2 = 269.
  auto list_page = [](int page, const char* frame, const char* panel,
                      const char* loading) {
    return std::vector<ui::UnitTemplate>{
        U(K::kShapeBox, frame, "选择夹1", 0, 0, 1024, 588).Page(page),
        U(K::kPictureBox, panel, frame, 0, 0, 0, 0).Hidden(),
        U(K::kPictureBox, loading, frame, 487, 269, 50, 50).Animated(),
    };
  };

  // The 45-wide title buttons at 1039, 1097 and 1155 end on the right edge at 1200. Category
  // buttons step down 58 pixels from 112, and the green marker at 0, 112 sits in the 36-pixel
  // strip Background paints. The gold marker's top is 101, the bottom of the tabs (77 + 24), under
  // the first tab at 200; the orange one is under the tab at 504. The search button at 346 plus
  // 104 ends flush with its 450-wide bar.
  std::vector<ui::UnitTemplate> units = {
      U(K::kPictureBox, kBack, "", 0, 0, 1200, 750)
          .Picture("main-background")
          .On(E::kMouseMove, "OnMainBackgroundMouseMove")
          .On(E::kLeftButtonDown, "OnMainBackgroundMouseDown"),
      super_button("超级按钮_菜单", 1039, -1, 45, 30)
          .Tip("菜单").Picture("title-menu").Picture("title-menu-lit")
          .On(E::kClicked, "ShowSettingsWindow"),
      super_button("超级按钮_最小化", 1097, -1, 45, 30)
          .Tip("最小化").Picture("title-min").Picture("title-min-lit")
          .On(E::kClicked, "OnMainMinimizeClicked"),
      super_button("超级按钮_结束", 1155, -1, 45, 30)
          .Tip("关闭退出").Picture("title-close").Picture("title-close-lit")
          .On(E::kClicked, "OnExitClicked"),

      nav_button("超级按钮1", 112, "电视剧", "ShowTvHotList"),
      nav_button("超级按钮2", 170, "电影", "ShowMovieHotList"),
      nav_button("超级按钮3", 228, "综艺", "ShowVarietyHotList"),
      nav_button("超级按钮4", 286, "动漫", "ShowAnimeHotList"),
      U(K::kPictureBox, "图片框_绿色滑块", kBack, 0, 112, 36, 36)
          .Picture("marker-green").Stretch(),
      U(K::kTransparentLabel, "透明标签_遮挡", kBack, 43, 347, 100, 36),

      tab_button("超级按钮5", 200, "最近热映", "ShowHotOrdering"),
      tab_button("超级按钮6", 312, "最近上映", "ShowNewestOrdering"),
      tab_button("超级按钮7", 424, "最受好评", "ShowBestRatedList"),
      tab_button("超级按钮8", 504, "选集页面", "ShowEpisodePage"),
      tab_button("超级按钮9", 593, "播放页面", "ShowPlayPage"),
      tab_button("超级按钮10", 682, "搜索页面", "ShowSearchPage"),
      tab_button("超级按钮11", 772, "设置", "ShowSettingsPage").Hidden(),
      U(K::kPictureBox, "图片框_金色滑块", kBack, 200, 101, 63, 7)
          .Picture("marker-gold").Stretch(),
      U(K::kPictureBox, "图片框_橙色滑块", kBack, 504, 101, 63, 7)
          .Picture("marker-orange").Stretch(),
      U(K::kTransparentLabel, "透明标签_遮挡1", kBack, 861, 77, 63, 24)
          .On(E::kLeftButtonUp, "ReturnToListPage"),

      U(K::kPictureBox, "图片框3", kBack, 375, 20, 450, 40)
          .Picture(search_bar::kBar)
          .On(E::kMouseMove, "OnSearchBarMouseMove"),
      U(K::kEditBox, "编辑框_搜索框", "图片框3", 8, 7, 327, 26)
          .FontSize(11)
          .Background(search_bar::kBoxColour)
          .TextColour(kTitleText)
          .On(E::kDoubleClicked, "OnSearchBoxDoubleClicked")
          .On(E::kKeyUp, "OnSearchBoxKeyUp")
          .On(E::kMouseMove, "OnSearchBoxMouseMove"),
      U(K::kPictureButton, "图形按钮1", "图片框3", 346, 0, 104, 40)
          .Picture(search_bar::kButton).Picture(search_bar::kButtonHot)
          .Picture(search_bar::kButtonDown)
          .On(E::kClicked, "OnSearchButtonClicked")
          .On(E::kMouseMove, "OnSearchButtonMouseMove"),

      U(K::kTabContainer, "选择夹1", kBack, 161, 112, 1024, 607)
          .Pages(7)
          .Background(kPageBackground)
          .On(E::kMouseWheel, "OnListPanelWheel"),
  };
  // The drawing board is pushed between page 0's units and pages 1 and 2, so it follows them in
  // w.units; it shares page 0 and starts hidden.
  for (auto& u : list_page(0, "外形框3", "图片框_最近热映", "图片框4_Loding"))
    units.push_back(u);
  units.push_back(U(K::kDrawingBoard, "画板1", "选择夹1", 0, 0, 0, 0).Page(0).Hidden());
  for (auto& u : list_page(1, "外形框4", "图片框_最近上映", "图片框5_Loding"))
    units.push_back(u);
  for (auto& u : list_page(2, "外形框5", "图片框_最受好评", "图片框6_Loding"))
    units.push_back(u);

  // The detail and search loaders are centred like the list loaders: (298 - 50) / 2 = 124 and (516
  // - 50) / 2 = 233. GO at 146 plus 20 stays inside the 180-wide pager. The hidden scroll bar at
  // 1186 starts one pixel past the container's right edge at 161 + 1024 = 1185.
  const std::vector<ui::UnitTemplate> rest = {
      // Page 3: the detail page.
      U(K::kPictureBox, "图片框_选集页面", "选择夹1", 0, 0, 1024, 588).Page(3),
      U(K::kPictureBox, "图片框_简介页面", "图片框_选集页面", 0, 0, 1024, 283),
      U(K::kShapeBox, "外形框1", "图片框_选集页面", 1, 283, 1024, 298),
      U(K::kPictureBox, "图片框_海报", "图片框_简介页面", 15, 15, 163, 229)
          .Stretch().Border(),
      U(K::kLabel, "标签_剧名称", "图片框_简介页面", 193, 15, 815, 36)
          .TextColour(kTitleText).FontSize(14)
          .On(E::kMouseWheel, "OnListPanelWheel"),
      U(K::kLabel, "标签_剧简介", "图片框_简介页面", 193, 51, 815, 193)
          .TextColour(kBodyText)
          .On(E::kMouseWheel, "OnListPanelWheel"),
      U(K::kLabel, "标签1", "图片框_简介页面", 16, 247, 239, 29)
          .Caption("选集：").TextColour(kTitleText).FontSize(11).Hidden(),
      U(K::kPictureBox, "图片框_集数", "外形框1", 0, 0, 0, 0).Hidden(),
      U(K::kPictureBox, "图片框7_Loding", "外形框1", 487, 124, 50, 50).Animated(),
      // Page 4: where the player docks.
      U(K::kPictureBox, "图片框_播放页面", "选择夹1", 0, 0, 1024, 588).Page(4)
          .Background(0x000000),
      // Page 5: search results.
      U(K::kPictureBox, "图片框_搜索页面", "选择夹1", 0, 0, 1024, 588).Page(5),
      U(K::kLabel, "标签2", "图片框_搜索页面", 0, 18, 232, 30)
          .TextColour(kTitleText).FontSize(11),
      U(K::kShapeBox, "外形框2", "图片框_搜索页面", 0, 75, 1024, 516)
          .On(E::kMouseWheel, "OnListPanelWheel"),
      U(K::kPictureBox, "图片框_搜索分类", "外形框2", 0, 0, 0, 0),
      U(K::kPictureBox, "图片框8_Loding", "外形框2", 487, 233, 50, 50)
          .Animated().Hidden(),
      // Page 6: a settings page nothing leads to.
      U(K::kPictureBox, "图片框_设置页面", "选择夹1", 0, 0, 1037, 571).Page(6),
      U(K::kSuperButton, "超级按钮_密码", "图片框_设置页面", 272, 176, 20, 20).Tip("密码"),
      U(K::kSuperButton, "超级按钮_个人中心", "图片框_设置页面", 314, 176, 20, 20).Tip("个人中心"),
      U(K::kSuperButton, "超级按钮_历史", "图片框_设置页面", 356, 176, 20, 20).Tip("历史"),
      U(K::kSuperButton, "超级按钮_设置", "图片框_设置页面", 400, 176, 20, 20).Tip("设置"),

      // Pager.
      U(K::kPictureBox, "图片框2", kBack, 510, 722, 180, 30).Picture("pager"),
      U(K::kSuperButton, "超级按钮_上一页", "图片框2", 11, 5, 20, 20)
          .Tip("上一页").Picture("arrow-left").Picture("arrow-left-lit")
          .On(E::kClicked, "ShowPreviousPage"),
      U(K::kSuperButton, "超级按钮_下一页", "图片框2", 42, 5, 20, 20)
          .Tip("下一页").Picture("arrow-right").Picture("arrow-right-lit")
          .On(E::kClicked, "ShowNextPage"),
      U(K::kPictureBox, "图片框1", "图片框2", 71, 3, 65, 23).Picture("page-box"),
      U(K::kEditBox, "编辑框1", "图片框1", 18, 3, 14, 15)
          .FontSize(8)
          .On(E::kGotFocus, "OnPageBoxFocused")
          .On(E::kKeyUp, "OnPageBoxKeyUp"),
      U(K::kSuperButton, "超级按钮_GO", "图片框2", 146, 5, 20, 20)
          .Caption("GO").Tip("跳转").FontSize(7)
          .On(E::kClicked, "GoToEnteredPage"),

      // Hidden helpers.
      U(K::kVerticalScrollBar, "纵向滚动条1", kBack, 1186, 112, 12, 587)
          .Hidden()
          .On(E::kMouseWheel, "OnListPanelWheel")
          .On(E::kPositionChanged, "OnListScrollBarChanged"),
      U(K::kLabel, "标签_反馈", kBack, 0, 0, 0, 0).Hidden().Disabled()
          .On(E::kFeedback, "OnListFeedback"),
      U(K::kLabel, "标签_搜索反馈", kBack, 0, 0, 0, 0).Hidden()
          .On(E::kFeedback, "OnSearchFeedback"),
      // Receives the detail request: it lives as long as the main window,
      // so a card of any page, or a history entry, can open a title.
      U(K::kLabel, "标签_详情反馈", kBack, 0, 0, 0, 0).Hidden()
          .On(E::kFeedback, "OnDetailFeedback"),
      U(K::kClientSocket, "客户1", kBack, 64, 576, 26, 26),
      U(K::kServerSocket, "服务器1", kBack, 32, 576, 26, 26),
  };
  units.insert(units.end(), rest.begin(), rest.end());
  w.units = std::move(units);
  return w;
}

}  // namespace

// A function-local static, built on the first call with thread-safe initialisation in C++11 and
// later, then shared by every caller.
const ui::WindowTemplate& MainWindowForm() {
  static const ui::WindowTemplate form = Build();
  return form;
}

}  // namespace lumo::forms
