#pragma once
// Packaged pictures in the form they are drawn from: "GLPX", width and height as little-endian
// 32-bit numbers, then one zlib stream of the ARGB8888 pixels row by row, each pixel a
// little-endian 32-bit value, inflated straight into a surface (batches decode on several
// threads). The stream's own checksum guards the pixels; a test also compares every packaged
// picture with its source.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace plat::pixel_file {

inline constexpr int max_side = 8192;

struct Size {
    int w = 0, h = 0;
};

// The file bytes of w x h pixels (row by row, no padding); empty when a side is out of range.
std::vector<uint8_t> encode(int w, int h, const uint32_t* argb);

// The picture size a file announces; nothing when it is not such a file.
std::optional<Size> read_size(const uint8_t* data, size_t size);

// Decodes the pixels into out (room for exactly w x h values, as read_size gives). False when
// the block is malformed, cut short, or holds another amount of pixels.
bool decode(const uint8_t* data, size_t size, uint32_t* out, size_t out_pixels);

}  // namespace plat::pixel_file
