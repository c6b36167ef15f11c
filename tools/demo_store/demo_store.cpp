// lumo-demo-store PROGRAM_FOLDER INTERFACE: prepares the demo's program
// folder so that the parse-interface store holds INTERFACE (an address
// ending in "?url=") first, before the built-in ones.
#include <cstdio>
#include <filesystem>

#include "catalogue/stores/interface_store.h"
#include "catalogue/stores/store_settings.h"
#include "platform/db/engine.h"
#include "platform/text/gbk.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s PROGRAM_FOLDER INTERFACE\n", argv[0]);
    return 2;
  }
  const std::filesystem::path data = std::filesystem::path(argv[1]) / "Cef3-Library" / "users";
  std::error_code ec;
  std::filesystem::create_directories(data, ec);
  const lumo::text::Text folder = lumo::text::FromUtf8(data.string());
  lumo::db::Engine db;
  const lumo::catalogue::StoreContext stores{&db, folder,
                                             lumo::catalogue::ReadStorePassword(folder)};
  if (lumo::catalogue::InterfaceStoreExists(stores)) return 0;
  return lumo::catalogue::CreateInterfaceStore(stores, {lumo::text::FromUtf8(argv[2])}) ? 0 : 1;
}
