// One record file, open for reading and writing. The whole file is held in
// memory as plain bytes; every change is written through to the disk before
// it returns, so the file on disk is always what the last finished
// operation left:
//  - a field, a deletion mark or a new record is written in place and
//    flushed with fdatasync; a new record is written (and flushed) before
//    the header counts it, so a crash in between leaves only unused bytes
//    after the last record, which opening ignores;
//  - packing, removing all records and setting the password build a new
//    file and rename it into place, so a crash leaves the old or the new
//    file, never a mix;
//  - inside a change (BeginChange .. CommitChange) every write lands in
//    memory only, and the commit replaces the file as a pack does: a step
//    that needs several writes (a record removed and another appended, a
//    record appended and filled) reaches the disk whole or not at all.
// A file that could only be opened for reading refuses every write.
//
// Only a regular file (or a link to one) is a record file: a pipe, a
// device or a socket at the name is one that cannot be opened, and finding
// that out never blocks. So is a file larger than kLargestStoreFile, which
// is refused without being read; a file that grows while it is opened is
// read as it stood when the read began.
//
// A file opened for a change holds an exclusive lock (see
// platform/fs/file_lock.h) from before it is read until it is closed,
// also across the new files that replace it, so that two processes never
// change it from the same old contents.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/field_definition.h"
#include "platform/db/field_value.h"
#include "platform/db/store_cipher.h"
#include "platform/db/store_layout.h"

namespace lumo::db {

// Whether an open keeps other processes' opens for a change waiting.
enum class StoreLock { kNone, kExclusive };

// How long the program's open for a change waits for another process's
// lock: its change takes milliseconds, so a holder that keeps it longer is
// stopped or stuck, and the file then counts as one that cannot be opened
// rather than holding the program up.
inline constexpr std::chrono::milliseconds kLockWait{3000};

// The largest store file opened. A history record is 1032 bytes and there
// is one per title, so 64 MB hold some sixty thousand titles, far more than
// anyone plays (an interface record is smaller still). A larger file is
// none a person filled (a sparse file, one something keeps appending to),
// and reading it whole would freeze the program at start and take memory
// of its size: it is a store that cannot be opened.
inline constexpr std::uint64_t kLargestStoreFile = std::uint64_t{64} << 20;

class StoreFile {
 public:
  // Writes an empty file without a password at `path` (UTF-8), replacing
  // nothing: false when a file is already there, when the fields are not
  // acceptable or when the file cannot be written.
  static bool Create(const std::string& path,
                     const std::vector<FieldDefinition>& fields, int64_t created);

  // Opens the file at `path`; null when it is missing, is no regular
  // file, is larger than kLargestStoreFile, is not a record file, is
  // damaged, or has a password other than `password`, and with
  // StoreLock::kExclusive also when another process held its lock for all
  // of `lock_wait`. A file without a password opens whatever `password`
  // is.
  static std::unique_ptr<StoreFile> Open(const std::string& path, const text::Text& password,
                                         StoreLock lock = StoreLock::kNone,
                                         std::chrono::milliseconds lock_wait = kLockWait);

  ~StoreFile();
  StoreFile(const StoreFile&) = delete;
  StoreFile& operator=(const StoreFile&) = delete;

  const StoreLayout& layout() const { return layout_; }
  int RecordCount() const;
  // The id of record `n` (1-based), negative while it is marked deleted.
  int32_t RecordId(int n) const;

  // Record `n` must be 1..RecordCount().
  FieldValue Read(int n, const FieldLayout& field) const;
  // A text is cut to the field's width or padded with zero bytes.
  bool Write(int n, const FieldLayout& field, const FieldValue& value);

  // False, with nothing appended, when the record would take the file
  // past kLargestStoreFile.
  bool AppendBlank();
  bool MarkDeleted(int n);
  bool Pack();
  bool RemoveAll();
  // An empty password removes the password.
  bool SetPassword(const text::Text& password);

  // Starts a change; a change already open goes on.
  void BeginChange();
  // Writes the change to the disk in one replacement of the file. False
  // when that fails; the store is then as it was before the change.
  bool CommitChange();
  // Forgets the change; the store is as it was before it.
  void DropChange();

 private:
  // What a change started from, to return to when it is dropped.
  struct ChangeStart {
    std::string image;
    std::optional<StoreCipher> cipher;
    bool written = false;  // something changed since
  };

  StoreFile(std::string path, int fd, bool read_only, StoreLock lock, std::string image,
            StoreLayout layout, std::optional<StoreCipher> cipher);

  bool Writable() const { return fd_ >= 0 && !read_only_; }

  // Enciphers `plain`, writes it at `offset` and flushes; the memory image
  // changes only when the disk did.
  bool WriteThrough(size_t offset, const std::string& plain);
  // Replaces the file by `records` (the records to keep, back to back)
  // under the current header, enciphered with `cipher`.
  bool Rewrite(const std::string& records, std::optional<StoreCipher> cipher);
  // Makes `image` (plain bytes) under `cipher` the whole file: on the disk
  // through a renamed temporary file, or in memory inside a change.
  bool Replace(std::string image, std::optional<StoreCipher> cipher);

  std::string path_;
  int fd_ = -1;
  bool read_only_ = false;
  StoreLock lock_ = StoreLock::kNone;
  std::optional<ChangeStart> change_;
  std::string image_;  // plain bytes: header, descriptors, records
  StoreLayout layout_;
  std::optional<StoreCipher> cipher_;
};

}  // namespace lumo::db
