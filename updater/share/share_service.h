// The two kinds of exchange with the file-sharing service that every kind
// of share page ends in: a form posted to one of its scripts, and the
// download page whose redirect names the file's real address.
#pragma once

#include "platform/text/gbk.h"
#include "updater/json/json_script.h"

namespace lumo::updater {

struct ShareServiceReply {
  text::Text text;  // the reply's bytes up to the first zero byte
  JsonScript json;  // the reply parsed (a missing document if no JSON)
};

// Posts `form` as it stands to `script_address`, sent from the page
// `referer`.
ShareServiceReply PostToShareService(const text::Text& script_address,
                                     const text::Text& form,
                                     const text::Text& referer);

// The download page a reply names: its "dom" + "/file/" + its "url".
text::Text FileDownloadPage(const JsonScript& reply);

// Requests `download_page` without following redirects and puts its
// Location into `link`. False when the page answered with a body, or
// named no address (the request failed): the file has no download link.
bool ReadDownloadLink(const text::Text& download_page, text::Text& link);

}  // namespace lumo::updater
