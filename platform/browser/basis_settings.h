// The settings record the kit starts the engine with. Texts are GBK; an
// empty text leaves the engine's own default.
#pragma once

#include "platform/text/gbk.h"

namespace lumo::browser {

struct BasisSettings {
  text::Text cache_path;
  text::Text user_data_path;  // the profile folder
  text::Text user_agent;
  // The engine builds its own user agent product token; kept for the
  // record's shape, not read.
  text::Text product_version;
  text::Text locale;  // e.g. "zh-CN": the engine's user-interface language
  // Not read: the kit refuses every certificate error, whatever this says.
  bool ignore_certificate_errors = false;
  text::Text accept_language_list;  // e.g. "zh-CN,zh"
  // Not read: the engine's sub-processes are its own QtWebEngineProcess
  // executable, never this program.
  text::Text sub_process_path;
  int reserved = 0;
};

}  // namespace lumo::browser
