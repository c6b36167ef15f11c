// How a record file with a password is enciphered and how the password is
// checked. Only standard primitives from OpenSSL's libcrypto are used.
//
// Scheme:
//  - The 36-byte password block at file offset 28 is stored in the clear:
//      0  salt, 16 random bytes, new for every password set
//     16  PBKDF2 iteration count (32-bit little-endian)
//     20  key generation (32-bit little-endian)
//     24  check tag, 12 bytes
//  - master key = PBKDF2-HMAC-SHA256(password, salt, iterations), 32 bytes.
//    The slow KDF makes guessing the password from a stolen file costly.
//  - check tag = the first 12 bytes of HMAC-SHA256(master key,
//    "lumo-db password check"). Opening recomputes it and compares in
//    constant time; a wrong password is refused before any byte is read.
//  - cipher key = HMAC-SHA256(master key, "lumo-db cipher" + generation).
//  - Every byte of the file from offset 4 on, except the password block
//    itself, is XORed with the ChaCha20 key stream of the cipher key (zero
//    nonce) at that byte's file offset (block counter = offset / 64). The
//    magic stays readable so a file tells whether it has a password.
//  - Because the stream is addressed by offset, a single record can be
//    rewritten in place. The price is that rewriting a byte reuses its key
//    stream, so two copies of one file taken at different times leak the
//    XOR of what changed between them. Every whole-file rewrite (pack,
//    remove-all) moves to the next generation, which gives a fresh stream.
//    The scheme gives confidentiality of one copy, not integrity: the
//    layout checks on opening catch damage, not deliberate changes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text/gbk.h"

namespace lumo::db {

class StoreCipher {
 public:
  // The cost of the key derivation for newly set passwords, and the only
  // cost a file may name.
  static constexpr uint32_t kIterations = 100000;

  // How many times this process has run the slow key derivation.
  static uint64_t DerivationCount();

  // A cipher for `password` with a fresh random salt; nullopt when the
  // system gives no random bytes.
  static std::optional<StoreCipher> Create(const text::Text& password);

  // The cipher of a file whose password block is `block`, when `password`
  // is the file's password; nullopt otherwise, also when the block names a
  // round count other than kIterations (nothing is derived then). A key
  // this process derived before from the same salt and password is reused
  // (derived_key_cache.h).
  static std::optional<StoreCipher> Unlock(std::string_view block,
                                           const text::Text& password);

  // The same password and salt with a fresh key stream, for a file that is
  // written anew.
  StoreCipher NextGeneration() const;

  ~StoreCipher();
  StoreCipher(const StoreCipher&) = default;
  StoreCipher& operator=(const StoreCipher&) = default;

  // The 36-byte password block to store at offset 28.
  std::string Block() const;

  // Enciphers or deciphers (the same operation) `size` bytes that lie at
  // file offset `offset`; bytes of the magic and of the password block are
  // left as they are. False (bytes unchanged) when libcrypto fails.
  bool Apply(uint64_t offset, char* data, size_t size) const;

 private:
  StoreCipher() = default;
  void DeriveCipherKey();

  std::array<unsigned char, 16> salt_{};
  uint32_t iterations_ = kIterations;
  uint32_t generation_ = 0;
  std::array<unsigned char, 32> master_{};
  std::array<unsigned char, 32> cipher_key_{};
};

}  // namespace lumo::db
