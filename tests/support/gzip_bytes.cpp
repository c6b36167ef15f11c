/*
 * Compresses a byte string into a gzip stream with libdeflate. The output buffer is first sized to
 * the worst case, then trimmed; any failure throws std::runtime_error.
 */
#include "tests/support/gzip_bytes.h"

#include <libdeflate.h>

#include <memory>
#include <stdexcept>

namespace lumo::test {

std::string GzipBytes(std::string_view bytes) {
  const std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)> compressor(
      libdeflate_alloc_compressor(6), &libdeflate_free_compressor);
  if (!compressor) throw std::runtime_error("no gzip compressor");
  // Sized to libdeflate's bound for this input, so the compress call has room even for bytes that
  // do not compress.
  std::string out(libdeflate_gzip_compress_bound(compressor.get(), bytes.size()), '\0');
  const size_t size = libdeflate_gzip_compress(compressor.get(), bytes.data(), bytes.size(),
                                               out.data(), out.size());
  if (size == 0) throw std::runtime_error("gzip compression failed");
  out.resize(size);
  return out;
}

}  // namespace lumo::test
