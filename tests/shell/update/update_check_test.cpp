/*
 * Runs UpdateCheck end to end inside a temporary program folder. Share pages come from a local
 * fixture server, and RecordingProcesses records process starts and ends. Modal notices are
 * handled through WhenNoticeShows, which must be armed before the blocking call that shows them.
 * UpdateCheck and ProgramExit share one window system and one process recorder, so a button that
 * ends the program reaches processes_.on_end. on_end closes the notice, which lets the check
 * return. The tests cover which notice each page gives, the hand-over that writes and starts the
 * updater, an updater that cannot start, and the update texts of the settings page 关于我们.
 */
#include "shell/update/update_check.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractButton>
#include <filesystem>

#include "common/contact_group.h"
#include "common/share_addresses.h"
#include "forms/artwork.h"
#include "forms/main_window_form.h"
#include "forms/notice_window_form.h"
#include "forms/settings_window_form.h"
#include "platform/text/qtext.h"
#include "shell/exit/program_exit.h"
#include "shell/settings_file.h"
#include "shell/startup.h"
#include "shell/update/notice_window.h"
#include "shell/update/update_notices.h"
#include "shell/update/update_text.h"
#include "tests/shell/recording_processes.h"
#include "tests/shell/update/notice_driver.h"
#include "tests/shell/update/share_page_markup.h"
#include "tests/support/fixture_server.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wait.h"

namespace lumo::shell {
namespace {

using test::Click;
using test::SeenNotice;
using text::operator""_gbk;

// Stands in for the updater: a script that leaves a mark in the folder it
// was started in.
constexpr std::string_view kStandInUpdater = "#!/bin/sh\necho started > marker\n";

class UpdateCheckTest : public ::testing::Test {
 protected:
  // Members are built in declaration order: folder_ exists before paths_ reads its path, and
  // windows_ and processes_ exist before check_ and exit_ take them.
  UpdateCheckTest()
      : paths_(folder_.path(), "Lumo视频"),
        windows_(&forms::DrawPicture),
        check_(windows_, paths_, processes_, kStandInUpdater),
        exit_(windows_, paths_, state_, processes_) {
    // The notice and settings templates are added before any check needs to load those windows.
    windows_.AddTemplate(forms::NoticeWindowForm());
    windows_.AddTemplate(forms::SettingsWindowForm());
    check_.Bind();
    exit_.Bind();
    // Opened addresses are only recorded, and each is reported as opened.
    check_.SetAddressOpener([this](const std::string& address) {
      opened_.push_back(address);
      return true;
    });
    // The own process "ends": the notice goes, so the test goes on.
    processes_.on_end = [this] { CloseNotice(windows_); };
    std::filesystem::create_directories(paths_.DataFolder());
  }

  // The share address of a page this server gives, or of a port where
  // nothing answers.
  Text Share(const std::string& html) {
    // Every page is served at the same path, so a later Share call replaces what an earlier one
    // served.
    server_.Respond("/b0lumo", test::FixtureResponse::Ok(html));
    return text::FromUtf8(server_.Url("/b0lumo"));
  }
  Text Unanswered() {
    // test::UnusedPort gives a port with no listener, so any fetch from it gets no answer.
    return text::FromUtf8("http://127.0.0.1:" + std::to_string(test::UnusedPort()) + "/b0lumo");
  }

  // Runs the check at start; `act` runs on the notice, if one shows.
  SeenNotice AutoCheck(const Text& address, std::function<void(ui::Window&)> act) {
    // The watcher is armed before the check because AutoCheckForUpdate returns only after its
    // notice closes. When no notice shows, seen.shown stays false and act never runs.
    SeenNotice seen;
    test::WhenNoticeShows(windows_, seen, std::move(act));
    check_.AutoCheckForUpdate(address);
    return seen;
  }

  // Reads back a key the hand-over wrote into the settings file.
  Text Setting(const char* key) { return SettingsFile(paths_.SettingsFile()).Read(key); }

  test::TempFolder folder_;
  ProgramPaths paths_;
  ui::WindowSystem windows_;
  test::RecordingProcesses processes_;
  catalogue::CatalogueState state_;
  UpdateCheck check_;
  ProgramExit exit_;
  test::FixtureServer server_;
  std::vector<std::string> opened_;
};

// Actions shared by tests: 稍后再说 closes the notice, and 结束 ends the program.
auto ClickLater = [](ui::Window& notice) { Click(notice.Get("图形按钮_稍后再说")); };
auto ClickEnd = [](ui::Window& notice) { Click(notice.Get("图形按钮_结束")); };

TEST_F(UpdateCheckTest, ANewVersionOffersUpdateNowAndLater) {
  const std::string html = test::SharePageHtml("1.0.0.3", "", "修复播放；新增接口；优化速度");
  const SeenNotice seen = AutoCheck(Share(html), ClickLater);
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.title, "发现新版本"_gbk);
  EXPECT_EQ(seen.text, ComposeUpdateText(CutSharePage(text::FromUtf8(html))));
  EXPECT_TRUE(seen.update_now);
  EXPECT_TRUE(seen.later);
  EXPECT_FALSE(seen.end);
  EXPECT_FALSE(seen.manual_update);
  // 稍后再说 closes the notice and the start goes on.
  EXPECT_EQ(windows_.Find("NoticeWindow"), nullptr);
  // No end code is recorded, so the program did not end.
  EXPECT_TRUE(processes_.end_codes.empty());
}

TEST_F(UpdateCheckTest, AMandatoryVersionOffersEndInPlaceOfLater) {
  const SeenNotice seen =
      AutoCheck(Share(test::SharePageHtml("1.0.0.3", "SP", "必须更新")), ClickEnd);
  ASSERT_TRUE(seen.shown);
  EXPECT_TRUE(seen.update_now);
  EXPECT_FALSE(seen.later);
  EXPECT_TRUE(seen.end);
  // Beside 立即更新, the 结束 button sits at left 30; in the withdrawn notice, where it stands alone, it
  // sits at 287.
  EXPECT_EQ(seen.end_left, 30);
  // 结束 ends the program with code 0; on_end then closes the notice so AutoCheck returns.
  EXPECT_EQ(processes_.end_codes, std::vector<int>{0});
}

TEST_F(UpdateCheckTest, AWithdrawnShareOffersOnlyEnd) {
  const SeenNotice seen = AutoCheck(Share(test::WithdrawnSharePageHtml()), ClickEnd);
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.title, "公告："_gbk);
  // rfind with position 0 tests that the text starts with this prefix.
  EXPECT_EQ(seen.text.rfind("1.抱歉，本软件目前已停止更新！\r\n2."_gbk, 0), 0u);
  EXPECT_NE(seen.text.find(common::kContactGroupNumber), std::string::npos);
  EXPECT_FALSE(seen.update_now);
  EXPECT_FALSE(seen.later);
  EXPECT_TRUE(seen.end);
  EXPECT_EQ(seen.end_left, 287);
  EXPECT_EQ(processes_.end_codes, std::vector<int>{0});
}

TEST_F(UpdateCheckTest, NoAnswerTellsTheFailureAndLetsTheStartGoOn) {
  // A failed fetch still shows a notice, and 稍后再说 lets the start continue without ending the
  // program.
  const SeenNotice seen = AutoCheck(Unanswered(), ClickLater);
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.title, "提示：获取更新文件失败"_gbk);
  EXPECT_EQ(seen.text.rfind("建议：\r\n1.请检查你的联网状态。\r\n"_gbk, 0), 0u);
  EXPECT_TRUE(seen.end);
  EXPECT_TRUE(seen.later);
  EXPECT_FALSE(seen.update_now);
  EXPECT_TRUE(processes_.end_codes.empty());
}

TEST_F(UpdateCheckTest, OnlyAnotherNonEmptyVersionIsShown) {
  struct Case {
    const char* version;
    bool notice;
  } cases[] = {{"1.0.0.2", false}, {"1.0.0.1", true}, {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    bool acted = false;
    const SeenNotice seen = AutoCheck(Share(test::SharePageHtml(c.version, "", "说明")),
                                      [&](ui::Window& notice) {
                                        acted = true;
                                        ClickLater(notice);
                                      });
    EXPECT_EQ(acted, c.notice);
    EXPECT_EQ(seen.shown, c.notice);
  }
}

TEST_F(UpdateCheckTest, TheStartWaitsForTheNoticeBeforeTheFirstList) {
  windows_.AddTemplate(forms::MainWindowForm());
  std::vector<std::string> steps;
  const Text address = Share(test::SharePageHtml("1.0.0.3", "", "说明"));
  StartupSteps startup_steps;
  // Startup receives its steps as callbacks: the check and a recorder in place of the first list.
  startup_steps.auto_check_for_update = [&] { check_.AutoCheckForUpdate(address); };
  startup_steps.show_tv_hot_list = [&] { steps.push_back("list"); };
  Startup startup(windows_, paths_, state_, startup_steps);
  SeenNotice seen;
  test::WhenNoticeShows(windows_, seen, [&](ui::Window& notice) {
    steps.push_back("notice");
    ClickLater(notice);
  });
  startup.FinishStartup();  // no settings file yet: the check runs
  // "notice" is pushed from inside the notice's own loop, before the check returns. "list" coming
  // after it proves the startup waited for the notice to close.
  EXPECT_EQ(steps, (std::vector<std::string>{"notice", "list"}));
}

TEST_F(UpdateCheckTest, ManualUpdateNoticeGivesTheShareAndEndsAfterOpeningIt) {
  SeenNotice seen;
  test::WhenNoticeShows(windows_, seen, [](ui::Window& notice) {
    Click(notice.Get("图形按钮_手动更新"));
  });
  check_.ShowManualUpdateNotice();
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.title, "手动更新："_gbk);
  // The first line carries the share address and the password k913; the lines end in CRLF.
  const Text first_line = "外链:"_gbk + common::ShareAddress() + " 密码:k913\r\n"_gbk;
  EXPECT_EQ(seen.text.rfind(first_line + "1.请用浏览器打开以上网址进行手动更新。\r\n"_gbk +
                                "2.把下载好的文件替换掉‘Lumo视频’这个文件即可。\r\n"_gbk,
                            0),
            0u);
  EXPECT_FALSE(seen.update_now || seen.later || seen.end);
  EXPECT_TRUE(seen.manual_update);
  // 手动更新 opens the share address in its UTF-8 form and then ends the program with code 0.
  EXPECT_EQ(opened_, std::vector<std::string>{text::ToUtf8(common::ShareAddress())});
  EXPECT_EQ(processes_.end_codes, std::vector<int>{0});
}

TEST(ManualUpdateNotice, NamesTheRunningProgramsFile) {
  // The file name in the second line comes from the program name passed in.
  const Text text = ManualUpdateNotice("a", "k913", "Lumo-dev").text;
  EXPECT_NE(text.find("\r\n2.把下载好的文件替换掉‘Lumo-dev’这个文件即可。\r\n"_gbk), Text::npos);
}

TEST_F(UpdateCheckTest, UpdateNowWritesAndStartsTheUpdaterThenEnds) {
  processes_.really_start = true;
  const SeenNotice seen = AutoCheck(Share(test::SharePageHtml("1.0.0.3", "", "说明")),
                                    [](ui::Window& notice) {
                                      Click(notice.Get("图形按钮_立即更新"));
                                    });
  ASSERT_TRUE(seen.shown);
  // The updater is written as Norvel in the program folder, with mode 0755 and exactly the bytes
  // given to UpdateCheck.
  const std::string updater = folder_.File("Norvel");
  struct stat st {};
  ASSERT_EQ(::stat(updater.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0755u);
  EXPECT_EQ(test::ReadFileBytes(updater), kStandInUpdater);
  // The hand-over writes the program name and the running version into the settings file.
  EXPECT_EQ(Setting("name_"), "Lumo视频"_gbk);
  EXPECT_EQ(Setting("vers_"), "1.0.0.2");
  ASSERT_EQ(processes_.started.size(), 1u);
  EXPECT_EQ(processes_.started[0].program, updater);
  EXPECT_TRUE(processes_.started[0].arguments.empty());
  // The updater starts with no arguments in the program folder, which is where its marker lands.
  EXPECT_EQ(processes_.started[0].folder, folder_.path());
  // The script runs on its own, so the test polls for its marker.
  EXPECT_TRUE(test::WaitFor(
      [&] { return test::ReadFileBytes(folder_.File("marker")) == "started\n"; }));
  EXPECT_EQ(processes_.end_codes, std::vector<int>{0});
}

// Links planted where the hand-over writes (the updater's temporary and
// final names, the settings file's temporary name) lead nowhere: the files
// they point to stay as they were, and the program folder ends with files
// of its own.
TEST_F(UpdateCheckTest, TheHandOverWritesThroughNoLink) {
  // The temporary names end in this process's id, so the links sit at exactly the names the
  // hand-over writes.
  const std::string pid = std::to_string(::getpid());
  const std::string settings = text::ToPath(paths_.SettingsFile());
  test::TempFolder outside;
  const std::vector<std::string> names = {folder_.File("Norvel.tmp-" + pid),
                                          folder_.File("Norvel"), settings + ".tmp-" + pid};
  // Each target gets known bytes and mode 0600, so any write or chmod made through a link would
  // show.
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string target = outside.File(std::to_string(i));
    test::WriteFileBytes(target, "outside");
    ::chmod(target.c_str(), 0600);
    std::filesystem::create_symlink(target, names[i]);
  }
  AutoCheck(Share(test::SharePageHtml("1.0.0.3", "", "说明")), [](ui::Window& notice) {
    Click(notice.Get("图形按钮_立即更新"));
  });
  for (size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    const std::string target = outside.File(std::to_string(i));
    EXPECT_EQ(test::ReadFileBytes(target), "outside");
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
  }
  struct stat st {};
  // lstat does not follow links, so a link left at Norvel would fail S_ISREG.
  ASSERT_EQ(::lstat(folder_.File("Norvel").c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(st.st_mode & 07777, 0755u);
  EXPECT_EQ(test::ReadFileBytes(folder_.File("Norvel")), kStandInUpdater);
  EXPECT_EQ(Setting("name_"), "Lumo视频"_gbk);
  EXPECT_EQ(processes_.end_codes, std::vector<int>{0});
}

// Makes `folder` refuse new entries, also for an administrator where the
// file system allows it (the immutable attribute); false when it cannot.
bool MakeFolderReadOnly(const std::string& folder) {
  ::chmod(folder.c_str(), 0555);
  // Tries to create a file: success means the folder still accepts entries, so the probe file is
  // removed and false returned.
  auto refuses = [&] {
    const std::string probe = folder + "/probe";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT, 0644);
    if (fd < 0) return true;
    ::close(fd);
    ::unlink(probe.c_str());
    return false;
  };
  // chmod alone is enough for an ordinary user. Root ignores mode bits, so the immutable flag is
  // tried next.
  if (refuses()) return true;
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  int flags = 0;
  // Setting FS_IMMUTABLE_FL needs privilege and a file system that supports it. If either is
  // missing the flag stays unset, and the second probe gives the result.
  if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
    flags |= FS_IMMUTABLE_FL;
    ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
  }
  if (fd >= 0) ::close(fd);
  return refuses();
}

// Undoes both steps of MakeFolderReadOnly: the immutable flag is cleared only if it is set, then
// the mode returns to 0755.
void MakeFolderWritable(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  int flags = 0;
  if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_IMMUTABLE_FL)) {
    flags &= ~FS_IMMUTABLE_FL;
    ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
  }
  if (fd >= 0) ::close(fd);
  ::chmod(folder.c_str(), 0755);
}

TEST_F(UpdateCheckTest, AnUpdaterThatCannotStartIsReportedAndTheProgramGoesOn) {
  const Text address = Share(test::SharePageHtml("1.0.0.3", "", "说明"));
  // Two rounds. In the first the folder is read-only, so the updater cannot be written. In the
  // second the updater is written but its start is refused.
  for (const bool read_only : {true, false}) {
    SCOPED_TRACE(read_only ? "read-only folder" : "start refused");
    if (read_only && !MakeFolderReadOnly(folder_.path())) {
      // Write access is restored before skipping so the temporary folder can still be cleaned up.
      MakeFolderWritable(folder_.path());
      GTEST_SKIP() << "this file system cannot make a folder read-only for this user";
    }
    processes_.start_result = read_only;  // the second round: written, but not started
    Text title_after, text_after;
    bool still_open = false;
    AutoCheck(address, [&](ui::Window& notice) {
      Click(notice.Get("图形按钮_立即更新"));
      // After a failed 立即更新 the notice must stay open and switch to the not-started texts. They
      // are read here, before 稍后再说 closes it.
      still_open = !notice.IsDestroyed();
      title_after = notice.Get("透明标签1").Caption();
      text_after = notice.Get("编辑框1").Content();
      ClickLater(notice);
    });
    // Write access is restored right after the check, so the next round and the folder's removal
    // can write.
    MakeFolderWritable(folder_.path());
    EXPECT_TRUE(still_open);
    EXPECT_EQ(title_after, UpdateNotStartedTitle());
    EXPECT_EQ(text_after, UpdateNotStartedText(folder_.path()));
    EXPECT_TRUE(processes_.end_codes.empty());
  }
  // The read-only round wrote nothing and started nothing.
  EXPECT_EQ(processes_.started.size(), 1u);
}

// The update texts of the settings page 关于我们.
struct AboutTexts {
  // Captions and visibilities read from the settings window; download_caption and download come
  // from the same button.
  std::string own_version, state, download_caption, log;
  bool download = false, manual_update = false, log_shown = false;
};

// Aggregate order must match the fields: four captions first, then three visibilities.
AboutTexts ReadAbout(ui::Window& settings) {
  return {settings.Get("标签_版本号1").Caption(),
          settings.Get("透明标签_版本说明").Caption(),
          settings.Get("超级按钮_更新下载").Caption(),
          settings.Get("标签_升级日志").Caption(),
          settings.Get("超级按钮_更新下载").Visible(),
          settings.Get("超级按钮_手动升级").Visible(),
          settings.Get("标签_升级日志").Visible()};
}

TEST_F(UpdateCheckTest, TheAboutPageTellsWhatTheSharePageSays) {
  const std::string newer = test::SharePageHtml("1.0.0.3", "SP", "修复播放；新增接口");
  const std::string same = test::SharePageHtml("1.0.0.2", "", "说明");
  ui::Window* settings = windows_.Load("SettingsWindow");
  ASSERT_NE(settings, nullptr);

  // RefreshUpdatePage returns true for a new version. Below it returns false for the same version,
  // no answer and a withdrawn share.
  EXPECT_TRUE(check_.RefreshUpdatePage(*settings, Share(newer)));
  AboutTexts about = ReadAbout(*settings);
  EXPECT_EQ(about.own_version, "1.0.0.2");
  EXPECT_EQ(about.state, "发现新版本  1.0.0.3"_gbk);
  EXPECT_EQ(about.download_caption, "立即更新"_gbk);
  EXPECT_TRUE(about.download);
  EXPECT_EQ(about.log, ComposeUpdateText(CutSharePage(text::FromUtf8(newer))));
  EXPECT_TRUE(about.log_shown);
  EXPECT_FALSE(about.manual_update);

  // A fresh window: the same version keeps the log hidden.
  settings->Destroy();
  // The test waits until Find no longer sees the old window before loading a fresh one.
  test::WaitFor([&] { return !windows_.Find("SettingsWindow"); });
  settings = windows_.Load("SettingsWindow");
  EXPECT_FALSE(check_.RefreshUpdatePage(*settings, Share(same)));
  about = ReadAbout(*settings);
  EXPECT_EQ(about.state, "已是最新版本"_gbk);
  EXPECT_EQ(about.download_caption, "已是最新版"_gbk);
  EXPECT_FALSE(about.download);
  EXPECT_FALSE(about.log_shown);
  EXPECT_EQ(about.log, ComposeUpdateText(CutSharePage(text::FromUtf8(same))));

  // No answer: the manual update is offered, and stays; the page does not
  // claim the program is the latest.
  EXPECT_FALSE(check_.RefreshUpdatePage(*settings, Unanswered()));
  // The manual update appears after a failed fetch, and the log is emptied.
  EXPECT_TRUE(ReadAbout(*settings).manual_update);
  EXPECT_EQ(ReadAbout(*settings).log, "");
  EXPECT_EQ(ReadAbout(*settings).state, "获取更新文件失败"_gbk);
  // A later successful refresh in the same window keeps the manual update offered.
  EXPECT_FALSE(check_.RefreshUpdatePage(*settings, Share(same)));
  EXPECT_TRUE(ReadAbout(*settings).manual_update);

  // A withdrawn share turns the download button into 加入我们, which opens
  // the contact group's page and updates nothing.
  EXPECT_FALSE(check_.RefreshUpdatePage(*settings, Share(test::WithdrawnSharePageHtml())));
  about = ReadAbout(*settings);
  EXPECT_EQ(about.state, "公告：抱歉，本软件已停止更新！"_gbk);
  EXPECT_EQ(about.download_caption, "加入我们"_gbk);
  EXPECT_TRUE(about.download);
  // The button now opens the contact group link and neither starts nor ends anything.
  Click(settings->Get("超级按钮_更新下载"));
  EXPECT_EQ(opened_, std::vector<std::string>{common::kContactGroupLink});
  EXPECT_TRUE(processes_.started.empty());
  EXPECT_TRUE(processes_.end_codes.empty());
}

TEST_F(UpdateCheckTest, TheAboutPagesUpdateHandsOverAndClosesTheWindow) {
  processes_.really_start = true;
  ui::Window* settings = windows_.Load("SettingsWindow");
  ASSERT_TRUE(check_.RefreshUpdatePage(*settings, Share(test::SharePageHtml("1.0.0.3", "", "新"))));
  const ui::WindowRef window(settings);
  // A WindowRef that is null or points to a destroyed window shows the settings window closed
  // before the program ended.
  processes_.on_end = [&] { EXPECT_TRUE(!window || window->IsDestroyed()); };
  Click(settings->Get("超级按钮_更新下载"));
  EXPECT_EQ(processes_.end_codes, std::vector<int>{0});
  EXPECT_EQ(windows_.Find("SettingsWindow"), nullptr);
  EXPECT_EQ(Setting("name_"), "Lumo视频"_gbk);
  EXPECT_TRUE(test::WaitFor(
      [&] { return test::ReadFileBytes(folder_.File("marker")) == "started\n"; }));
}

TEST_F(UpdateCheckTest, TheAboutPageTellsWhenTheUpdaterCannotStart) {
  // The updater is written, but its start is reported as failed.
  processes_.start_result = false;
  ui::Window* settings = windows_.Load("SettingsWindow");
  ASSERT_TRUE(check_.RefreshUpdatePage(*settings, Share(test::SharePageHtml("1.0.0.3", "", "新"))));
  Click(settings->Get("超级按钮_更新下载"));
  EXPECT_TRUE(processes_.end_codes.empty());
  // With the start refused, the settings window stays open and no end code is recorded.
  ASSERT_EQ(windows_.Find("SettingsWindow"), settings);
  const AboutTexts about = ReadAbout(*settings);
  EXPECT_EQ(about.state, UpdateNotStartedTitle());
  EXPECT_EQ(about.log, UpdateNotStartedText(folder_.path()));
  EXPECT_TRUE(about.log_shown);
  // The text advises the manual update: the page offers it.
  EXPECT_TRUE(about.manual_update);
}

// The notice of an updater that could not start sends the user to the
// page 关于我们 for the manual update: the page offers it, also in a
// settings window opened afterwards and when the share page came.
TEST_F(UpdateCheckTest, AfterARefusedHandOverTheAboutPageOffersTheManualUpdate) {
  processes_.start_result = false;
  const Text address = Share(test::SharePageHtml("1.0.0.3", "", "说明"));
  AutoCheck(address, [](ui::Window& notice) {
    Click(notice.Get("图形按钮_立即更新"));
    ClickLater(notice);
  });
  ui::Window* settings = windows_.Load("SettingsWindow");
  // A settings window loaded after the refused hand-over still offers the manual update, even
  // though this share page answered with a new version.
  ASSERT_TRUE(check_.RefreshUpdatePage(*settings, address));
  EXPECT_TRUE(ReadAbout(*settings).manual_update);
  EXPECT_TRUE(ReadAbout(*settings).download);
}

TEST_F(UpdateCheckTest, InstalledTheCheckRunsAtStartAndOnTheAboutPage) {
  const std::string html = test::SharePageHtml("1.0.0.3", "", "新");
  server_.Respond("/b0lumo", test::FixtureResponse::Ok(html));
  // The installed check takes its share address from LUMO_SHARE_ADDRESS here, so both paths reach
  // the fixture server.
  setenv("LUMO_SHARE_ADDRESS", server_.Url("/b0lumo").c_str(), 1);
  // A window system with the settings window only: the notice comes
  // with the check.
  ui::WindowSystem windows(&forms::DrawPicture);
  windows.AddTemplate(forms::SettingsWindowForm());
  AboutPage about(windows, paths_.SettingsFile(), "1.0.0.2");
  StartupSteps steps;
  const std::unique_ptr<UpdateCheck> installed =
      InstallUpdateCheck(windows, paths_, processes_, steps, about);
  ui::Window* settings = windows.Load("SettingsWindow");
  // The about page's refresh runs the check itself.
  about.RefreshUpdateTexts(*settings);
  EXPECT_EQ(ReadAbout(*settings).state, "发现新版本  1.0.0.3"_gbk);
  SeenNotice seen;
  test::WhenNoticeShows(windows, seen, ClickLater);
  steps.auto_check_for_update();
  // The variable is removed after the check so it does not reach later tests.
  unsetenv("LUMO_SHARE_ADDRESS");
  EXPECT_EQ(seen.title, "发现新版本"_gbk);
}

}  // namespace
}  // namespace lumo::shell
