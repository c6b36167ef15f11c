// The update share's page as the update check reads it: whether it came,
// whether the share was withdrawn, and the newest file's notes, mode,
// version and time cut from it.
#pragma once

#include "platform/text/gbk.h"

namespace lumo::shell {

using text::Text;

struct SharePage {
  bool answered = false;   // a page came back (not empty)
  bool withdrawn = false;  // the share's withdrawn notice stands on it
  Text notes;    // the newest file's name: update notes separated by "；"
  Text mode;     // "SP": the update is mandatory
  Text version;  // of the program offered
  Text time;     // when it was published
};

// The page's text (GBK) cut into its fields; every marker is searched
// without regard to letter case, and a missing one leaves its field empty.
SharePage CutSharePage(const Text& page);

// The page at `address` (GBK), fetched with certificates verified and
// whatever the status, as GBK; "" when nothing came back.
Text FetchSharePage(const Text& address);

// Both steps.
SharePage ReadSharePage(const Text& address);

// A version other than `own_version` is offered: versions are compared as
// texts, so a lower one counts too; an empty one offers nothing.
bool OffersNewVersion(const SharePage& page, const Text& own_version);

// The update may not be put off.
bool IsMandatory(const SharePage& page);

}  // namespace lumo::shell
