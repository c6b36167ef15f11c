// Whose a file the programs write is, and who may use it. A new file (a
// data file's new copy, a program file, a partial download) is made open
// to its writer alone (0600) and gets what is decided here while it is
// still empty: no other user ever opens a copy of a file they could not
// read, and a run as root in a user's folder leaves every file there the
// user's.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace lumo::fs {

// fchown's "leave as it is": the owner or group the file was made with.
inline constexpr uid_t kUserAsMade = static_cast<uid_t>(-1);
inline constexpr gid_t kGroupAsMade = static_cast<gid_t>(-1);

struct Owner {
  uid_t user = kUserAsMade;
  gid_t group = kGroupAsMade;
};

// The owner and the permission bits a new file is to have.
struct NewFileAttributes {
  Owner owner;
  mode_t mode = 0600;
  // The bits it gets instead when the writer may not give it `owner.group`
  // (not root, and not in that group): the file then stays in the
  // writer's group, which must not get access meant for the other one.
  mode_t mode_without_group = 0600;
  // It takes the place of a file of `owner.user`, who must keep the read
  // and write access `mode` gives its owner: where the writer cannot give
  // the file to that user (only root can, and not root without the
  // capability to) and the user would not keep that access through the
  // file's group or its bits for everyone else, the file is not made.
  bool owner_keeps_access = false;
};

// The owner of a new entry in `folder`: as root, the folder's owner and
// group, so that what root makes in a user's folder is the user's; any
// other writer keeps the file as it is made (a writer could not give it
// to another user anyway).
Owner OwnerOfNewEntryIn(const std::string& folder);

// A file made at `path` with exactly `mode`, whatever stood there: one the
// program makes from its own bytes (a program file, a partial download).
// It belongs where root writes it to the folder's owner.
NewFileAttributes AttributesOfFileMadeAt(const std::string& path, mode_t mode);

// A data file written anew at `path`. Over the regular file that stands
// there (a link followed), it keeps that file's owner and group and its
// read and write bits, or the owner's bits alone where the writer may not
// give it the group, and its owner keeps their access (see
// `owner_keeps_access`); none when that file is not to be replaced: its
// owner took away their own write bit, or the writer may not write it
// (the rename would only ask for the folder's write permission). Where no
// regular file stands, it is made as AttributesOfFileMadeAt makes one of
// 0644 as the umask leaves it.
std::optional<NewFileAttributes> AttributesOfDataFileAt(const std::string& path);

// `mode` as this process's umask leaves it for a new file.
mode_t ModeAsUmaskLeavesIt(mode_t mode);

// Which parts of an owner a file has afterwards.
struct OwnerGiven {
  bool user = false;
  bool group = false;
};

// Gives `fd` (a file or a folder) `owner` as far as the writer may: the
// user only where the writer may give it (root), the group where it may
// (root, or a member).
OwnerGiven GiveOwner(int fd, const Owner& owner);

// Gives the new file `fd` its owner, then its mode. False when the mode
// could not be set, or the owner of the file it replaces would lose
// access to it.
bool GiveAttributes(int fd, const NewFileAttributes& attributes);

}  // namespace lumo::fs
