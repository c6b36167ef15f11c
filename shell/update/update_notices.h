// The notices of the update check: the share page did not come, the share
// was withdrawn, a new version is offered, how to update by hand, and the
// update that could not start.
#pragma once

#include "shell/update/notice_content.h"
#include "shell/update/share_page.h"

namespace lumo::shell {

// The page did not come. 稍后再说 goes on with the start, so a missing
// network never keeps the user out of the program.
NoticeContent FetchFailedNotice();
NoticeContent WithdrawnNotice();
// `update_text` as ComposeUpdateText made it.
NoticeContent NewVersionNotice(const SharePage& page, const text::Text& update_text);
// `own_file_name`: the running program's file, the one to replace.
NoticeContent ManualUpdateNotice(const text::Text& share_address, const text::Text& password,
                                 const text::Text& own_file_name);

// The title and text shown when the updater could not be written to or
// started from `program_folder` (UTF-8); the program goes on running.
text::Text UpdateNotStartedTitle();
text::Text UpdateNotStartedText(const std::string& program_folder);

}  // namespace lumo::shell
