#pragma once
// zlib streams (header, deflate data, Adler-32 trailer) for the cloud texts.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace plat::zlib {

// Inflated output larger than this is refused unless the caller allows more.
inline constexpr size_t default_max_inflated = size_t(8) << 20;

// A zlib stream of the bytes at the default compression level.
std::vector<uint8_t> compress(const uint8_t* data, size_t size);
inline std::vector<uint8_t> compress(const std::vector<uint8_t>& bytes) {
    return compress(bytes.data(), bytes.size());
}

// The bytes of one complete zlib stream. Nothing when the stream is damaged, cut short,
// followed by other bytes, or would inflate to more than max_out bytes.
std::optional<std::vector<uint8_t>> inflate(const uint8_t* data, size_t size,
                                            size_t max_out = default_max_inflated);
inline std::optional<std::vector<uint8_t>> inflate(const std::vector<uint8_t>& bytes,
                                                   size_t max_out = default_max_inflated) {
    return inflate(bytes.data(), bytes.size(), max_out);
}

}  // namespace plat::zlib
