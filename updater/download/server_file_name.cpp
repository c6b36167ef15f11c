/*
 * Opens a request for the link only to read its reply head and takes the file name from
 * Content-Disposition. An open that fails gives an empty name.
 */
#include "updater/download/server_file_name.h"

#include "platform/net/http_stream.h"
#include "updater/download/download_header.h"
#include "updater/download/response_head.h"

namespace lumo::updater {

text::Text QueryServerFileName(const text::Text& link,
                               std::chrono::milliseconds wait) {
  net::HttpStream stream({.url = text::ToUtf8(link),
                          .headers = HeaderLines(DownloadHeaderBlock(0)),
                          .timeout = wait});
  if (!stream.Open()) return {};
  return FileNameFromHead(stream.Response().raw_headers);
}

}  // namespace lumo::updater
