// A folder share page: the folder's title and description, then the list
// of its files from the service, each file resolved on its own.
#pragma once

#include <functional>
#include <vector>

#include "platform/text/gbk.h"
#include "updater/share/share_call.h"

namespace lumo::updater {

// Resolves the file at a share address; gives its entry or failure text.
using ResolveFolderFile = std::function<text::Text(const text::Text&)>;

// Posts the page script's values (and the password, when one was passed)
// to the service's folder list. When the service lists the files, each
// file's text (from `resolve_file` at root + its identifier) follows the
// FolderHeader in the entries, in the service's order, and the result is
// the last one. When it answers anything else but a refusal, the entries
// are the FolderHeader alone and the result is the reply text. A refusal,
// and a page without the script's values, give their failure texts and
// leave the entries alone.
text::Text ResolveFolder(const text::Text& page, const ShareCall& call,
                         std::vector<text::Text>* entries,
                         const ResolveFolderFile& resolve_file);

}  // namespace lumo::updater
