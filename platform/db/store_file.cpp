#include "platform/db/store_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>

#include "platform/db/little_endian.h"
#include "platform/fs/atomic_write.h"
#include "platform/fs/file_lock.h"
#include "platform/fs/regular_file.h"
#include "platform/fs/write_all.h"

namespace lumo::db {
namespace {

// Opens the regular file at `path` with `access`, locked (waiting up to
// `lock_wait` for the lock) or not.
int OpenAs(const std::string& path, int access, StoreLock lock,
           std::chrono::milliseconds lock_wait) {
  return lock == StoreLock::kExclusive ? fs::OpenRegularFileLocked(path, access, lock_wait)
                                       : fs::OpenRegularFile(path, access);
}

// The bytes as they go to the disk.
std::optional<std::string> Encipher(std::string image,
                                    const std::optional<StoreCipher>& cipher) {
  if (cipher && !cipher->Apply(0, image.data(), image.size()))
    return std::nullopt;
  return image;
}

}  // namespace

StoreFile::StoreFile(std::string path, int fd, bool read_only, StoreLock lock, std::string image,
                     StoreLayout layout, std::optional<StoreCipher> cipher)
    : path_(std::move(path)),
      fd_(fd),
      read_only_(read_only),
      lock_(lock),
      image_(std::move(image)),
      layout_(std::move(layout)),
      cipher_(std::move(cipher)) {}

StoreFile::~StoreFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool StoreFile::Create(const std::string& path,
                       const std::vector<FieldDefinition>& fields, int64_t created) {
  std::error_code ec;
  if (std::filesystem::exists(path, ec) || ec) return false;
  std::optional<StoreLayout> layout = StoreLayout::FromFields(fields);
  if (!layout) return false;
  if (!fs::WriteFileAtomically(path, layout->EncodeEmptyFile(created)))
    return false;
  fs::SyncFolderOf(path);
  return true;
}

std::unique_ptr<StoreFile> StoreFile::Open(const std::string& path, const text::Text& password,
                                           StoreLock lock, std::chrono::milliseconds lock_wait) {
  // A pipe at the name would hold an open or a read for ever and a device
  // such as /dev/zero never ends: only a regular file is opened.
  int fd = OpenAs(path, O_RDWR, lock, lock_wait);
  // A file we may not write, or one on a read-only file system, can still
  // be read; its writes then fail. Something that is no regular file
  // (EINVAL) is not tried again.
  const bool read_only = fd < 0 && (errno == EACCES || errno == EROFS);
  if (read_only) fd = OpenAs(path, O_RDONLY, lock, lock_wait);
  if (fd < 0) return nullptr;
  auto fail = [fd]() -> std::unique_ptr<StoreFile> {
    ::close(fd);
    return nullptr;
  };
  std::string image;
  if (!fs::ReadAllFrom(fd, image, kLargestStoreFile) || image.size() < kHeaderSize) return fail();

  std::string_view magic(image.data(), kMagicSize);
  std::optional<StoreCipher> cipher;
  if (magic == kCipherMagic) {
    cipher = StoreCipher::Unlock(std::string_view(image).substr(
                                     kPasswordBlockOffset, kPasswordBlockSize),
                                 password);
    if (!cipher || !cipher->Apply(0, image.data(), image.size())) return fail();
  } else if (magic != kPlainMagic) {
    return fail();
  }

  if (GetLe32(image, kVersionOffset) != kFormatVersion) return fail();
  std::optional<StoreLayout> layout = StoreLayout::Parse(image);
  if (!layout) return fail();
  // The header's numbers come from the file: they must add up with its
  // real size before anything is addressed through them.
  const uint32_t count = GetLe32(image, kCountOffset);
  const int32_t next_id = static_cast<int32_t>(GetLe32(image, kNextIdOffset));
  if (count > static_cast<uint32_t>(INT32_MAX) || next_id < 1) return fail();
  const uint64_t end = layout->RecordsEnd(count);
  if (image.size() < end) return fail();
  // Bytes past the last counted record are what an interrupted append left.
  image.resize(static_cast<size_t>(end));
  // What a pack that was killed before its rename left beside the file.
  if (!read_only) fs::RemoveLeftoverTemporaryFiles(path);
  return std::unique_ptr<StoreFile>(new StoreFile(path, fd, read_only, lock, std::move(image),
                                                  std::move(*layout), std::move(cipher)));
}

int StoreFile::RecordCount() const {
  return static_cast<int>(GetLe32(image_, kCountOffset));
}

int32_t StoreFile::RecordId(int n) const {
  return static_cast<int32_t>(GetLe32(image_, layout_.RecordOffset(n)));
}

FieldValue StoreFile::Read(int n, const FieldLayout& field) const {
  size_t at = layout_.RecordOffset(n) + field.offset;
  if (field.definition.type == FieldType::kInteger)
    return FieldValue(static_cast<int32_t>(GetLe32(image_, at)));
  std::string_view bytes = std::string_view(image_).substr(at, field.size);
  return FieldValue(text::Text(bytes.substr(0, bytes.find('\0'))));
}

bool StoreFile::Write(int n, const FieldLayout& field,
                      const FieldValue& value) {
  std::string bytes(field.size, '\0');
  if (field.definition.type == FieldType::kInteger) {
    PutLe32(bytes, 0, static_cast<uint32_t>(value.AsNumber()));
  } else {
    text::Text t = value.AsText();
    t.resize(std::min(t.size(), field.size));
    bytes.replace(0, t.size(), t);
  }
  return WriteThrough(layout_.RecordOffset(n) + field.offset, bytes);
}

bool StoreFile::AppendBlank() {
  int count = RecordCount();
  int32_t id = static_cast<int32_t>(GetLe32(image_, kNextIdOffset));
  if (count == INT_MAX || id == INT32_MAX) return false;
  // The file never grows past the size a store opens at: its next open
  // would refuse it, and all it holds with it.
  if (layout_.RecordsEnd(static_cast<uint32_t>(count) + 1) > kLargestStoreFile) return false;
  std::string record(layout_.record_length(), '\0');
  PutLe32(record, 0, static_cast<uint32_t>(id));
  if (!WriteThrough(layout_.RecordOffset(count + 1), record)) return false;
  // Only now does the header count the record.
  std::string counts(8, '\0');
  PutLe32(counts, 0, static_cast<uint32_t>(count + 1));
  PutLe32(counts, 4, static_cast<uint32_t>(id + 1));
  return WriteThrough(kCountOffset, counts);
}

bool StoreFile::MarkDeleted(int n) {
  int32_t id = RecordId(n);
  if (id < 0) return true;
  std::string bytes(4, '\0');
  PutLe32(bytes, 0, static_cast<uint32_t>(-id));
  return WriteThrough(layout_.RecordOffset(n), bytes);
}

bool StoreFile::Pack() {
  std::string kept;
  for (int n = 1; n <= RecordCount(); ++n) {
    if (RecordId(n) > 0)
      kept.append(image_, layout_.RecordOffset(n), layout_.record_length());
  }
  return Rewrite(
      kept, cipher_ ? std::optional(cipher_->NextGeneration()) : std::nullopt);
}

bool StoreFile::RemoveAll() {
  return Rewrite(
      "", cipher_ ? std::optional(cipher_->NextGeneration()) : std::nullopt);
}

bool StoreFile::SetPassword(const text::Text& password) {
  std::optional<StoreCipher> cipher;
  if (!password.empty()) {
    cipher = StoreCipher::Create(password);
    if (!cipher) return false;
  }
  std::string records = image_.substr(layout_.records_offset());
  return Rewrite(records, std::move(cipher));
}

void StoreFile::BeginChange() {
  if (!change_) change_ = ChangeStart{image_, cipher_};
}

bool StoreFile::CommitChange() {
  if (!change_) return true;
  ChangeStart start = std::move(*change_);
  change_.reset();
  if (!start.written) return true;
  // A whole new file: a fresh key stream, as for a pack.
  if (Replace(image_, cipher_ ? std::optional(cipher_->NextGeneration()) : std::nullopt))
    return true;
  image_ = std::move(start.image);
  cipher_ = std::move(start.cipher);
  return false;
}

void StoreFile::DropChange() {
  if (!change_) return;
  image_ = std::move(change_->image);
  cipher_ = std::move(change_->cipher);
  change_.reset();
}

bool StoreFile::WriteThrough(size_t offset, const std::string& plain) {
  if (!Writable()) return false;
  if (!change_) {
    std::string disk = plain;
    if (cipher_ && !cipher_->Apply(offset, disk.data(), disk.size()))
      return false;
    if (!fs::WriteAllAt(fd_, disk, static_cast<off_t>(offset)) || ::fdatasync(fd_) != 0)
      return false;
  } else {
    change_->written = true;
  }
  if (image_.size() < offset + plain.size())
    image_.resize(offset + plain.size());
  image_.replace(offset, plain.size(), plain);
  return true;
}

bool StoreFile::Rewrite(const std::string& records,
                        std::optional<StoreCipher> cipher) {
  std::string image = image_.substr(0, layout_.records_offset()) + records;
  PutLe32(image, kCountOffset,
          static_cast<uint32_t>(records.size() / layout_.record_length()));
  return Replace(std::move(image), std::move(cipher));
}

bool StoreFile::Replace(std::string image, std::optional<StoreCipher> cipher) {
  if (!Writable()) return false;
  image.replace(0, kMagicSize, cipher ? kCipherMagic : kPlainMagic);
  image.replace(
      kPasswordBlockOffset, kPasswordBlockSize,
      cipher ? cipher->Block() : std::string(kPasswordBlockSize, '\0'));
  if (change_) {
    change_->written = true;
  } else {
    std::optional<std::string> disk = Encipher(image, cipher);
    if (!disk) return false;
    // The new file keeps the owner and mode the user gave the old one. A
    // locked store's new file is locked before it takes the name: whoever
    // waited for the old file then finds it replaced and waits for the new
    // one, so no other writer reads it before this store is closed.
    const int fd = fs::ReplaceFileKeepingItOpen(path_, *disk, std::nullopt, [this](int fd) {
      return lock_ == StoreLock::kNone || fs::LockNewFile(fd);
    });
    if (fd < 0) return false;
    fs::SyncFolderOf(path_);
    // From now on the file is the new one; the old one goes, and its lock
    // with it.
    ::close(fd_);
    fd_ = fd;
  }
  image_ = std::move(image);
  cipher_ = std::move(cipher);
  return true;
}

}  // namespace lumo::db
