/*
 * Builds the content of each update-check notice: a title, lines joined with CR LF, and flags that
 * choose which buttons the notice shows. Each builder starts from a default NoticeContent and sets
 * only the flags its case needs. The helpers in the anonymous namespace join the lines and format
 * the contact-group item that three of the notices end with.
 */
#include "shell/update/update_notices.h"

#include <initializer_list>

#include "common/contact_group.h"
#include "platform/text/qtext.h"

namespace lumo::shell {
namespace {

using text::operator""_gbk;
using text::Text;

// Puts CR LF between lines but not after the last one. The emptiness test also skips leading empty
// lines: Lines({"", "a"}) gives "a" with no break in front of it.
Text Lines(std::initializer_list<Text> lines) {
  Text text;
  for (const Text& line : lines) {
    if (!text.empty()) text += "\r\n";
    text += line;
  }
  return text;
}

// The contact group, with the item's number in front.
Text JoinGroupItem(const char* number, const Text& what_for) {
  // Example: JoinGroupItem("4.", tail) gives "4.", then the invitation text, then the group
  // number, then `tail`.
  return number + "欢迎加入交流群："_gbk + common::kContactGroupNumber + what_for;
}

}  // namespace

NoticeContent FetchFailedNotice() {
  NoticeContent notice;
  notice.title = "提示：获取更新文件失败"_gbk;
  notice.text = Lines({"建议："_gbk, "1.请检查你的联网状态。"_gbk,
                       "2.蓝奏云的文件系统也许在近期已进行过更新。"_gbk,
                       "3.也许是作者已经永久关闭了网络升级功能。"_gbk,
                       JoinGroupItem("4.", "，获取帮助与最新消息。"_gbk)});
  // Both end and later are set, so a failed fetch lets the user either quit or go on with the
  // start.
  notice.end = true;
  notice.later = true;
  return notice;
}

NoticeContent WithdrawnNotice() {
  NoticeContent notice;
  notice.title = "公告："_gbk;
  notice.text = Lines({"1.抱歉，本软件目前已停止更新！"_gbk,
                       JoinGroupItem("2.", "，获取最新动态。"_gbk)});
  // Only end is set, so there is no later button, unlike the fetch-failure notice.
  notice.end = true;
  return notice;
}

NoticeContent NewVersionNotice(const SharePage& page, const Text& update_text) {
  NoticeContent notice;
  notice.title = "发现新版本"_gbk;
  notice.text = update_text;
  notice.update_now = true;
  // A mandatory update puts end where later would be, so the user can only update or quit. An
  // optional update offers later instead.
  if (IsMandatory(page)) {
    notice.end = true;
    notice.end_in_place_of_later = true;
  } else {
    notice.later = true;
  }
  return notice;
}

NoticeContent ManualUpdateNotice(const Text& share_address, const Text& password,
                                 const Text& own_file_name) {
  NoticeContent notice;
  notice.title = "手动更新："_gbk;
  notice.text = Lines({"外链:"_gbk + share_address + " 密码:"_gbk + password,
                       "1.请用浏览器打开以上网址进行手动更新。"_gbk,
                       "2.把下载好的文件替换掉‘"_gbk + own_file_name + "’这个文件即可。"_gbk,
                       JoinGroupItem("3.", "，获取最新消息。"_gbk)});
  // Only the manual-update flag is set; end and later keep their defaults.
  notice.manual_update = true;
  return notice;
}

Text UpdateNotStartedTitle() { return "提示：更新程序未能启动"_gbk; }

// `program_folder` is UTF-8 and goes through text::FromPath before it is joined with the GBK
// lines. It is indented two spaces under item 1.
Text UpdateNotStartedText(const std::string& program_folder) {
  return Lines({"1.无法在程序所在的文件夹写入或启动更新程序 Norvel："_gbk,
                "  " + text::FromPath(program_folder),
                "2.请检查该文件夹是否可写、磁盘空间是否充足，然后重试。"_gbk,
                "3.本程序将继续运行；你也可以在设置的“关于我们”页手动升级。"_gbk});
}

}  // namespace lumo::shell
