// One process at a time at work in a folder: an exclusive lock (flock) on
// the folder itself, taken without waiting and held while the object
// lives, or until the process ends (a killed process lets go with it). The
// descriptor is closed on exec, so a program started meanwhile never holds
// the lock.
#pragma once

#include <sys/types.h>

#include <string>

namespace lumo::fs {

class FolderLock {
 public:
  // Tries to take the lock on `folder` (UTF-8).
  explicit FolderLock(const std::string& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  bool Held() const { return fd_ >= 0; }
  // Another open of the folder holds the lock (rather than the folder
  // not opening at all).
  bool HeldElsewhere() const { return held_elsewhere_; }
  // The process that holds the lock now, as the system lists its locks;
  // 0 when none is known.
  pid_t Holder() const;

 private:
  std::string folder_;
  int fd_ = -1;
  bool held_elsewhere_ = false;
};

}  // namespace lumo::fs
