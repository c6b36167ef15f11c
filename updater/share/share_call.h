// What every step of one share resolution needs to know about the share
// it is working on.
#pragma once

#include <optional>

#include "platform/text/gbk.h"

namespace lumo::updater {

struct ShareCall {
  text::Text address;                  // the share page; the Referer
  std::optional<text::Text> password;  // absent: none was passed
  text::Text root;                     // the service root, ends with "/"
  int depth = 0;                       // 0 for the share itself
};

}  // namespace lumo::updater
