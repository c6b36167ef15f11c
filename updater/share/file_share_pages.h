// The two kinds of single-file share page. Each reads the file's details
// from the page, asks the service for the file's download page and takes
// the download address from that page's redirect. On success the entries
// (when given) become the file's ShareEntry alone, which is also the
// result; a failure returns its text and leaves the entries alone.
#pragma once

#include <vector>

#include "platform/text/gbk.h"
#include "updater/share/share_call.h"

namespace lumo::updater {

// A password-protected file: the page's own form data plus the password.
text::Text ResolvePasswordFile(const text::Text& page, const ShareCall& call,
                               std::vector<text::Text>* entries);

// An open file: the signature that the page's frame carries.
text::Text ResolveOpenFile(const text::Text& page, const ShareCall& call,
                           std::vector<text::Text>* entries);

}  // namespace lumo::updater
