// The texts with which share resolution reports where it stopped. A folder
// lists them in place of the entries of files that failed.
#pragma once

#include "platform/text/gbk.h"

namespace lumo::updater::share_failure {

using text::operator""_gbk;

// The share page came back empty.
inline const text::Text& PageMissing() {
  return "网络超时.....请重试。（获取网页源码失败，"
         "或许源网站已更新HTML代码，请检查您的代码）"_gbk;
}
// The share was withdrawn; the page says so in these words.
inline const text::Text& Withdrawn() {
  return "来晚啦...文件取消分享了"_gbk;
}
// Password-protected file: the information block held no match.
inline const text::Text& PasswordFilePattern() {
  return "单文件加密解析：获取正则内容失败，"
         "原网站可能已改版...请修改源代码吧..."_gbk;
}
// Password-protected file: the download page answered with a body.
inline const text::Text& PasswordFileDownload() {
  return "加密单文件----执行解析失败！"
         "可能是：（蓝奏云网站有变动，请及时修改你的代码）"_gbk;
}
// Open file: a page pattern found nothing.
inline const text::Text& OpenFilePattern() {
  return "单文件非加密解析：获取正则内容失败，"
         "原网站可能已改版...请修改源代码吧..."_gbk;
}
// Open file: the download page answered with a body.
inline const text::Text& OpenFileDownload() {
  return "【非】加密单文件----执行解析失败！"
         "可能是：（蓝奏云网站有变动，请及时修改你的代码）"_gbk;
}
// Folder: the page script held fewer than two quoted values.
inline const text::Text& FolderScript() {
  return "【非】加密文件夹----执行解析失败！"
         "可能是：（蓝奏云网站有变动，请及时修改你的代码）"_gbk;
}
// Folder: the service refused the password.
inline const text::Text& FolderPassword() {
  return "文件夹：密码不正确"_gbk;
}
// Folder: the service asked to try again.
inline const text::Text& FolderRetry() {
  return "文件夹：请刷新，重试，未识别的错误..."_gbk;
}

}  // namespace lumo::updater::share_failure
