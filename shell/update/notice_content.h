// What one update notice says and which of its buttons it offers.
#pragma once

#include "platform/text/gbk.h"

namespace lumo::shell {

struct NoticeContent {
  text::Text title;
  text::Text text;  // lines end with CR LF
  bool update_now = false;
  bool later = false;
  bool end = false;
  bool manual_update = false;
  // 结束 stands where 稍后再说 would (which is not offered then).
  bool end_in_place_of_later = false;
};

}  // namespace lumo::shell
