// Stands in the way of whoever works in a folder, as far as flock lets a
// user: holds a shared lock on the folder and on everything in it (and in
// its sub-folders) that it can open, taking each new entry as soon as it
// appears (a look every 2 ms), until it is killed. Run as another user
// (setpriv), it shows what a user who may only read a program folder can
// do to the programs that work there. Prints the path of each entry the
// first time it holds it, and "holding" once the first look is done.
//
// lock_holder FOLDER
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <set>
#include <string>
#include <thread>
#include <utility>

namespace {

using FileId = std::pair<dev_t, ino_t>;

class LockHolder {
 public:
  // Takes a shared lock on `path` unless one is held on that file already;
  // the descriptor stays open, and the lock with it, for good.
  void Hold(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || S_ISLNK(st.st_mode)) return;
    if (held_.count({st.st_dev, st.st_ino}) != 0) return;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0) {
      ::close(fd);
      return;
    }
    held_.insert({st.st_dev, st.st_ino});
    std::printf("%s\n", path.c_str());
    std::fflush(stdout);
  }

  // Holds `folder` and everything under it.
  void HoldAll(const std::string& folder) {
    Hold(folder);
    DIR* entries = ::opendir(folder.c_str());
    if (!entries) return;
    while (const dirent* entry = ::readdir(entries)) {
      const std::string name = entry->d_name;
      if (name == "." || name == "..") continue;
      const std::string path = folder + "/" + name;
      struct stat st {};
      if (::lstat(path.c_str(), &st) != 0) continue;
      if (S_ISDIR(st.st_mode)) {
        HoldAll(path);
      } else {
        Hold(path);
      }
    }
    ::closedir(entries);
  }

 private:
  std::set<FileId> held_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: lock_holder FOLDER\n");
    return 2;
  }
  LockHolder holder;
  holder.HoldAll(argv[1]);
  std::printf("holding\n");
  std::fflush(stdout);
  for (;;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    holder.HoldAll(argv[1]);
  }
}
