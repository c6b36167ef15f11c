/*
 * Holds a process-wide, mutex-guarded deque of at most eight derived keys, each found by salt,
 * round count and a SHA-256 digest of the password. FindDerivedKey returns a copy of a matching
 * key. KeepDerivedKey skips inputs that are already kept; when the deque is full, it wipes and
 * drops the oldest entry, then appends the new one.
 */
#include "platform/db/derived_key_cache.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <deque>
#include <mutex>

namespace lumo::db {
namespace {

// With eight keys kept, a ninth distinct key evicts the first one that was kept.
constexpr size_t kKeptKeys = 8;

using Digest = std::array<unsigned char, 32>;

// Entries are found by a digest of the password, so no copy of the
// password itself stays behind.
struct Entry {
  Salt salt;
  uint32_t rounds;
  Digest password;
  MasterKey key;
};

struct Cache {
  std::mutex mutex;
  std::deque<Entry> entries;

  // Keys are wiped with OPENSSL_cleanse when the static cache is destroyed at process exit.
  ~Cache() {
    for (Entry& entry : entries)
      OPENSSL_cleanse(entry.key.data(), entry.key.size());
  }
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

Digest PasswordDigest(const text::Text& password) {
  Digest digest{};
  unsigned int size = 0;
  EVP_Digest(password.data(), password.size(), digest.data(), &size,
             EVP_sha256(), nullptr);
  return digest;
}

auto Matching(Cache& cache, const Salt& salt, uint32_t rounds,
              const Digest& password) {
  return std::find_if(cache.entries.begin(), cache.entries.end(),
                      [&](const Entry& entry) {
                        // CRYPTO_memcmp takes the same time wherever the two digests differ.
                        return entry.rounds == rounds && entry.salt == salt &&
                               CRYPTO_memcmp(entry.password.data(),
                                             password.data(),
                                             password.size()) == 0;
                      });
}

}  // namespace

std::optional<MasterKey> FindDerivedKey(const Salt& salt, uint32_t rounds,
                                        const text::Text& password) {
  const Digest digest = PasswordDigest(password);
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  const auto found = Matching(cache, salt, rounds, digest);
  if (found == cache.entries.end()) return std::nullopt;
  return found->key;
}

void KeepDerivedKey(const Salt& salt, uint32_t rounds,
                    const text::Text& password, const MasterKey& key) {
  const Digest digest = PasswordDigest(password);
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  // A key already kept for these inputs is not stored twice, so opening a store again does not
  // push another store's key out.
  if (Matching(cache, salt, rounds, digest) != cache.entries.end()) return;
  if (cache.entries.size() == kKeptKeys) {
    OPENSSL_cleanse(cache.entries.front().key.data(), MasterKey().size());
    cache.entries.pop_front();
  }
  cache.entries.push_back({salt, rounds, digest, key});
}

}  // namespace lumo::db
