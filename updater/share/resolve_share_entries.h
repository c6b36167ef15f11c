// Turns the address of a share on the file-sharing service into direct
// download addresses. Three kinds of share page are known: a
// password-protected file, an open file and a folder; each file ends in
// its download page, whose redirect names the real address.
#pragma once

#include <optional>
#include <vector>

#include "platform/text/gbk.h"

namespace lumo::updater {

// Resolves the share at `share_address` with `password` (absent: none is
// sent with a folder's list request; a protected file then gets none).
//
// On success `entries` (when given) is replaced:
// - a single file: its ShareEntry text alone, which is also the result;
// - a folder: its FolderHeader text, then one text per file in the
//   service's order (the file's ShareEntry, or the failure text of
//   share_failures.h it ended with); the result is the last file's text,
//   or the service's reply when no file was listed. Folders met while
//   resolving a folder's files are followed one level deep; a deeper one
//   counts as a page of no known kind;
// - a page of no known kind: no entries, result "".
// On a failure the result is one of the texts of share_failures.h and
// `entries` keeps what it held. Blocks the calling thread for every
// request; pending window events run between the files of a folder.
text::Text ResolveShareEntries(
    const text::Text& share_address,
    const std::optional<text::Text>& password = std::nullopt,
    std::vector<text::Text>* entries = nullptr);

}  // namespace lumo::updater
