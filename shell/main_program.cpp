#include "shell/main_program.h"

#include <QApplication>
#include <QFont>
#include <QPalette>

#include "catalogue/detail/title_opening.h"
#include "catalogue/list/list_navigation.h"
#include "catalogue/list/list_page_builder.h"
#include "catalogue/list/list_scrolling.h"
#include "catalogue/main_window/page_switching.h"
#include "forms/artwork.h"
#include "forms/episode_window_form.h"
#include "forms/list_card_window_form.h"
#include "forms/main_window_form.h"

namespace lumo::shell {

MainProgram::MainProgram(ProgramPaths paths)
    : paths_(std::move(paths)), windows_(&forms::DrawPicture) {
  windows_.AddTemplate(forms::MainWindowForm());
  windows_.AddTemplate(forms::ListCardWindowForm());
  windows_.AddTemplate(forms::EpisodeWindowForm());
  catalogue::BindPageSwitching(windows_, state_);
  catalogue::BindListScrolling(windows_, state_);
  navigation_ = std::make_unique<catalogue::ListNavigation>(windows_, state_);
  navigation_->Bind();
  list_builder_ = std::make_unique<catalogue::ListPageBuilder>(windows_, state_);
  list_builder_->Bind();
  catalogue::BindTitleOpening(windows_, state_);
  detail_builder_ = std::make_unique<catalogue::DetailPageBuilder>(windows_, state_);
  detail_builder_->Bind();
  StartupSteps steps;
  steps.show_tv_hot_list = [this] { navigation_->ShowCategory(catalogue::Category::kTv); };
  startup_ = std::make_unique<Startup>(windows_, paths_, state_, std::move(steps));
  startup_->Bind();
  windows_.SetOnAllWindowsGone([] { QCoreApplication::quit(); });
}

MainProgram::~MainProgram() = default;

void MainProgram::Start() { startup_->LoadMainWindow(); }

void ApplyLook() {
  QFont font(QStringLiteral("WenQuanYi Micro Hei"));
  font.setPixelSize(13);
  QApplication::setFont(font);
  QPalette pal;
  pal.setColor(QPalette::Window, QColor(0x2e, 0x2e, 0x36));
  pal.setColor(QPalette::WindowText, QColor(0xe8, 0xe8, 0xee));
  pal.setColor(QPalette::Base, QColor(0xf4, 0xf4, 0xf6));
  pal.setColor(QPalette::Text, QColor(0x20, 0x20, 0x28));
  pal.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x44));
  pal.setColor(QPalette::ButtonText, QColor(0xe8, 0xe8, 0xee));
  pal.setColor(QPalette::ToolTipBase, QColor(0x26, 0x26, 0x2d));
  pal.setColor(QPalette::ToolTipText, QColor(0xe8, 0xe8, 0xee));
  QApplication::setPalette(pal);
}

}  // namespace lumo::shell
