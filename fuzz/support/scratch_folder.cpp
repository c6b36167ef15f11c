/*
 * Makes one scratch folder per process on the first call to ScratchFolder, and removes it with its
 * contents when the function-local static is destroyed at normal exit.
 */
#include "fuzz/support/scratch_folder.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <system_error>

namespace lumo::fuzz {
namespace {

class Folder {
 public:
  Folder() {
    std::error_code ec;
    std::filesystem::path base = "/dev/shm";
    if (!std::filesystem::is_directory(base, ec))
      base = std::filesystem::temp_directory_path(ec);
    // The process id keeps parallel fuzzing processes out of each other's folders.
    path_ = (base / ("lumo-fuzz-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(path_, ec);
  }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

const std::string& ScratchFolder() {
  static const Folder folder;
  return folder.path();
}

bool WriteScratchFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // flush() returns the stream, so its state also reports a failed open or write.
  return static_cast<bool>(out.flush());
}

}  // namespace lumo::fuzz
