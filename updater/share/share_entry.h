// One file of a share as the resolution hands it on.
#pragma once

#include "platform/text/gbk.h"

namespace lumo::updater {

struct ShareEntry {
  text::Text download_link;  // the direct download address
  text::Text shared_file_name;
  text::Text size_text;
  text::Text time_text;
  text::Text description_text;

  // The five fields joined by "|" in this order. Nothing is escaped: a "|"
  // inside a field shifts the fields after it.
  text::Text ToText() const {
    return download_link + "|" + shared_file_name + "|" + size_text + "|" +
           time_text + "|" + description_text;
  }
};

}  // namespace lumo::updater
