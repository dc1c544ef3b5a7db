#include "platform/pixel_file.h"

#include <lz4.h>
#include <lz4hc.h>

#include <bit>
#include <cstring>

namespace plat::pixel_file {

static_assert(std::endian::native == std::endian::little,
              "pixels are stored as little-endian ARGB8888 and copied as they are");

namespace {

constexpr char magic[4] = {'G', 'L', 'P', 'X'};
constexpr size_t header_size = 12;

void put_u32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

uint32_t get_u32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

bool side_ok(int64_t s) { return s >= 1 && s <= max_side; }

}  // namespace

std::vector<uint8_t> encode(int w, int h, const uint32_t* argb) {
    if (!side_ok(w) || !side_ok(h) || !argb) return {};
    int raw = w * h * 4;  // at most 2^28, within LZ4's block limit
    int cap = LZ4_compressBound(raw);
    std::vector<uint8_t> out(magic, magic + 4);
    put_u32(out, uint32_t(w));
    put_u32(out, uint32_t(h));
    out.resize(header_size + size_t(cap));
    int n = LZ4_compress_HC(reinterpret_cast<const char*>(argb),
                            reinterpret_cast<char*>(out.data() + header_size), raw, cap,
                            LZ4HC_CLEVEL_MAX);
    if (n <= 0) return {};
    out.resize(header_size + size_t(n));
    return out;
}

std::optional<Size> read_size(const uint8_t* data, size_t size) {
    if (!data || size < header_size || std::memcmp(data, magic, 4) != 0) return std::nullopt;
    int64_t w = get_u32(data + 4), h = get_u32(data + 8);
    if (!side_ok(w) || !side_ok(h)) return std::nullopt;
    return Size{int(w), int(h)};
}

bool decode(const uint8_t* data, size_t size, uint32_t* out, size_t out_pixels) {
    auto s = read_size(data, size);
    if (!s || !out || size_t(s->w) * size_t(s->h) != out_pixels) return false;
    size_t packed = size - header_size;
    if (packed == 0 || packed > size_t(LZ4_compressBound(int(out_pixels * 4)))) return false;
    // One block straight into place: no staging buffer, nothing written outside out.
    int made = LZ4_decompress_safe(reinterpret_cast<const char*>(data + header_size),
                                   reinterpret_cast<char*>(out), int(packed), int(out_pixels * 4));
    return made == int(out_pixels * 4);
}

}  // namespace plat::pixel_file
