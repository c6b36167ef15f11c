/*
 * Implements the password scheme with OpenSSL: PBKDF2 turns the password and salt into a master
 * key, HMAC-SHA256 of that key gives both the stored check tag and the generation-bound cipher
 * key, and ChaCha20 yields the offset-addressed key stream that Apply XORs into the file. Create
 * and Unlock build a cipher from a password; NextGeneration and copies start from an existing one.
 * Each path ends in DeriveCipherKey, so the cipher key always matches the current master key and
 * generation. Master keys go through the derived-key cache, so reopening with the same salt and
 * password can skip PBKDF2.
 */
#include "platform/db/store_cipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <algorithm>
#include <atomic>
#include <memory>

#include "platform/db/derived_key_cache.h"
#include "platform/db/little_endian.h"
#include "platform/db/store_layout.h"

namespace lumo::db {
namespace {

constexpr std::string_view kCheckLabel = "lumo-db password check";
constexpr std::string_view kCipherLabel = "lumo-db cipher";
constexpr size_t kTagSize = 12;
// Counts PBKDF2 runs in this process; relaxed ordering is enough because it is a tally that orders
// no other memory.
std::atomic<uint64_t> derivations{0};

using Key = MasterKey;

// HMAC-SHA256 gives 32 bytes, the size of Key, so the whole array is filled.
Key Hmac(const Key& key, std::string_view message) {
  Key out{};
  unsigned int size = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
       reinterpret_cast<const unsigned char*>(message.data()), message.size(),
       out.data(), &size);
  return out;
}

bool DeriveMaster(const text::Text& password,
                  const std::array<unsigned char, 16>& salt,
                  uint32_t iterations, Key& master) {
  derivations.fetch_add(1, std::memory_order_relaxed);
  // True only when OpenSSL reports success; the full length of `master` is requested.
  return PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                           salt.data(), static_cast<int>(salt.size()),
                           static_cast<int>(iterations), EVP_sha256(),
                           static_cast<int>(master.size()), master.data()) == 1;
}

struct CipherContextFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

}  // namespace

std::optional<StoreCipher> StoreCipher::Create(const text::Text& password) {
  StoreCipher cipher;
  // A fresh salt for each Create means the same password gives a different master key, tag and key
  // stream in every file it is set on.
  if (RAND_bytes(cipher.salt_.data(), static_cast<int>(cipher.salt_.size())) !=
      1)
    return std::nullopt;
  if (!DeriveMaster(password, cipher.salt_, cipher.iterations_, cipher.master_))
    return std::nullopt;
  // Keeping the key at once lets a later Unlock in this process of the file written with it skip
  // PBKDF2.
  KeepDerivedKey(cipher.salt_, cipher.iterations_, password, cipher.master_);
  cipher.DeriveCipherKey();
  return cipher;
}

std::optional<StoreCipher> StoreCipher::Unlock(std::string_view block,
                                               const text::Text& password) {
  if (block.size() != kPasswordBlockSize) return std::nullopt;
  StoreCipher cipher;
  // The size check above keeps the 16 salt bytes and the reads at 16 and 20 inside the block.
  std::copy(block.begin(), block.begin() + 16, cipher.salt_.begin());
  cipher.iterations_ = GetLe32(block, 16);
  cipher.generation_ = GetLe32(block, 20);
  // The round count comes from the file. Only the count this program
  // writes is accepted, so a damaged or planted block is refused at once
  // instead of holding the caller for as long as the count demands.
  if (cipher.iterations_ != kIterations) return std::nullopt;
  // A cached key is only a candidate: it goes through the same tag comparison below as a freshly
  // derived one.
  const std::optional<MasterKey> kept =
      FindDerivedKey(cipher.salt_, cipher.iterations_, password);
  if (kept) {
    cipher.master_ = *kept;
  } else if (!DeriveMaster(password, cipher.salt_, cipher.iterations_,
                           cipher.master_)) {
    return std::nullopt;
  }
  Key tag = Hmac(cipher.master_, kCheckLabel);
  // Only the 12 stored tag bytes are compared, against the first 12 of the 32-byte HMAC;
  // CRYPTO_memcmp takes the same time wherever they differ.
  if (CRYPTO_memcmp(tag.data(), block.data() + 24, kTagSize) != 0)
    return std::nullopt;
  // Only a key the file's check tag confirmed is kept.
  if (!kept)
    KeepDerivedKey(cipher.salt_, cipher.iterations_, password, cipher.master_);
  cipher.DeriveCipherKey();
  return cipher;
}

uint64_t StoreCipher::DerivationCount() {
  return derivations.load(std::memory_order_relaxed);
}

// The copy keeps salt, rounds and master key, so the block changes only in its generation; the tag
// depends on the master key alone and stays the same.
StoreCipher StoreCipher::NextGeneration() const {
  StoreCipher next = *this;
  ++next.generation_;
  next.DeriveCipherKey();
  return next;
}

// Writes the fields in the places Unlock reads them, so a block from here unlocks with the same
// password.
std::string StoreCipher::Block() const {
  std::string block(kPasswordBlockSize, '\0');
  block.replace(0, 16, reinterpret_cast<const char*>(salt_.data()), 16);
  PutLe32(block, 16, iterations_);
  PutLe32(block, 20, generation_);
  Key tag = Hmac(master_, kCheckLabel);
  block.replace(24, kTagSize, reinterpret_cast<const char*>(tag.data()),
                kTagSize);
  return block;
}

void StoreCipher::DeriveCipherKey() {
  std::string label(kCipherLabel);
  // The generation follows the label text as 4 little-endian bytes, so generation 1 appends 01 00
  // 00 00 and every generation gets its own cipher key.
  label.resize(label.size() + 4);
  PutLe32(label, kCipherLabel.size(), generation_);
  cipher_key_ = Hmac(master_, label);
}

// OPENSSL_cleanse wipes both keys in a way the optimiser may not drop; the salt is stored in the
// clear anyway.
StoreCipher::~StoreCipher() {
  OPENSSL_cleanse(master_.data(), master_.size());
  OPENSSL_cleanse(cipher_key_.data(), cipher_key_.size());
}

bool StoreCipher::Apply(uint64_t offset, char* data, size_t size) const {
  if (size == 0) return true;
  // ChaCha20's 16-byte IV in OpenSSL: a 32-bit little-endian block counter,
  // then the 96-bit nonce.
  std::array<unsigned char, 16> iv{};
  // Only the low 32 bits of the block counter go into the IV.
  uint64_t block = offset / 64;
  for (int i = 0; i < 4; ++i)
    iv[i] = static_cast<unsigned char>(block >> (8 * i));
  std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> ctx(EVP_CIPHER_CTX_new());
  if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_chacha20(), nullptr,
                                 cipher_key_.data(), iv.data()) != 1)
    return false;
  // Step to the offset inside the first 64-byte block.
  unsigned char skip[64] = {};
  int out_size = 0;
  // Example: offset 130 gives block counter 2 and a lead of 2, so the first byte used is
  // key-stream byte 130.
  size_t lead = static_cast<size_t>(offset % 64);
  // Enciphering `lead` zero bytes advances the stream past the part of the block before `offset`;
  // that output is thrown away.
  if (EVP_EncryptUpdate(ctx.get(), skip, &out_size, skip,
                        static_cast<int>(lead)) != 1)
    return false;

  // The magic and the password block keep their clear bytes.
  auto kept = [&](uint64_t at) {
    // Decides by file offset, not by index into `data`, so a call covering only part of the file
    // still spares exactly those bytes.
    return at < kMagicSize || (at >= kPasswordBlockOffset &&
                               at < kPasswordBlockOffset + kPasswordBlockSize);
  };
  // The whole stream first, so a failure leaves `data` untouched.
  std::string stream(size, '\0');
  // Chunks of 1 MiB keep each length given to EVP_EncryptUpdate within int.
  constexpr size_t kChunk = 1 << 20;
  for (size_t at = 0; at < size; at += kChunk) {
    // The buffer starts as zeros, so enciphering it in place leaves the raw key stream.
    auto* bytes = reinterpret_cast<unsigned char*>(stream.data() + at);
    int n = static_cast<int>(std::min(kChunk, size - at));
    if (EVP_EncryptUpdate(ctx.get(), bytes, &out_size, bytes, n) != 1)
      return false;
  }
  for (size_t i = 0; i < size; ++i) {
    // XOR makes the same call both encipher and decipher.
    if (!kept(offset + i)) data[i] ^= stream[i];
  }
  return true;
}

}  // namespace lumo::db
