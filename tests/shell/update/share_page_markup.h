// Share pages of the update folder as the file-sharing service shows
// them, for fixture servers (UTF-8).
#pragma once

#include <string>

namespace lumo::test {

// The page naming its newest file: `notes` as the file name, `mode`
// between underscores ("" leaves them out), `version` in full-width
// parentheses and `time` in black brackets in the page's script.
inline std::string SharePageHtml(const std::string& version, const std::string& mode,
                                 const std::string& notes,
                                 const std::string& time = "2024-05-01 20:00") {
  const std::string marked_mode = mode.empty() ? "" : "_" + mode + "_";
  return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Lumo</title></head>"
         "<body>\n<div class=\"d\"><div class=\"d1\"><span id=\"filename\">" +
         notes + "</span></div><div class=\"d2\">12.5 M</div></div>\n"
         "<script type=\"text/javascript\">\nvar tname = 'Lumo视频" + marked_mode + "（" +
         version + "）【" + time + "】';\ndocument.title = tname;\n</script>\n</body></html>\n";
}

// The page of a share that was withdrawn.
inline std::string WithdrawnSharePageHtml() {
  return "<!DOCTYPE html>\n<html><body><div class=\"off\"><div class=\"off0\">"
         "来晚啦...文件取消分享了</div></div></body></html>\n";
}

}  // namespace lumo::test
