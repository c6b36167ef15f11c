// One process at a time at work in a folder: an exclusive lock (flock) on
// a file of the folder, taken without waiting and held while the object
// lives, or until the process ends (a killed process lets go with it).
// Only those who may write in the folder can take the lock or stand in
// its way: the file is open to its owner alone (0600), its owner one of
// them (made by root, it is the folder owner's, as everything root makes
// there), and it is put at its name complete with that owner and mode. A
// user who may only read the folder cannot open it at all. The descriptor
// is closed on exec, so a program started meanwhile never holds the lock.
#pragma once

#include <sys/types.h>

#include <string>

namespace lumo::fs {

class FolderLock {
 public:
  // Tries to take the lock of `folder` (UTF-8) through its file
  // `file_name`, made when it is missing.
  FolderLock(const std::string& folder, const std::string& file_name);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  bool Held() const { return fd_ >= 0; }
  // Another open of the file holds the lock. False also where no lock can
  // be taken at all (a file system without locks, a file that cannot be
  // opened or made): the caller then goes on without one.
  bool HeldElsewhere() const { return held_elsewhere_; }
  // The process that holds the lock now, as the system lists its locks;
  // 0 when none is known.
  pid_t Holder() const;

 private:
  int fd_ = -1;
  bool held_elsewhere_ = false;
  // The lock file, as the system's list of locks names it.
  dev_t device_ = 0;
  ino_t inode_ = 0;
};

}  // namespace lumo::fs
