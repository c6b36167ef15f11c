// What every routine of the two record stores needs: the engine that holds
// the open stores, the folder the store files live in and their password.
#pragma once

#include "platform/db/engine.h"
#include "platform/text/gbk.h"

namespace lumo::catalogue {

struct StoreContext {
  db::Engine* engine = nullptr;
  // The program's data folder (program folder + "/Cef3-Library/users"), a
  // GBK path without a trailing "/".
  text::Text data_folder;
  // See store_settings.h.
  text::Text password;
};

}  // namespace lumo::catalogue
