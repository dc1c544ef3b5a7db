/*
 * Packs pixels behind a fixed header and unpacks them again. encode and read_size apply the same
 * side limits, and decode relies on read_size for the header before it inflates anything. Failure
 * shows only in the result: an empty vector, nullopt or false.
 */
#include "platform/pixel_file.h"

#include <zlib.h>

#include <bit>
#include <cstring>

namespace plat::pixel_file {

static_assert(std::endian::native == std::endian::little,
              "pixels are stored as little-endian ARGB8888 and copied as they are");

namespace {

constexpr char magic[4] = {'G', 'L', 'P', 'X'};
// The 4 magic bytes, then width at offset 4 and height at offset 8.
constexpr size_t header_size = 12;

void put_u32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

uint32_t get_u32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Takes 64 bits so that a header value such as 4294967295 arrives unchanged and is refused before
// read_size narrows it to int.
bool side_ok(int64_t s) { return s >= 1 && s <= max_side; }

}  // namespace

std::vector<uint8_t> encode(int w, int h, const uint32_t* argb) {
    if (!side_ok(w) || !side_ok(h) || !argb) return {};
    uLong raw = uLong(w) * uLong(h) * 4;
    uLongf packed = compressBound(raw);
    std::vector<uint8_t> out(magic, magic + 4);
    put_u32(out, uint32_t(w));
    put_u32(out, uint32_t(h));
    // Room for the worst case; compress2 then sets packed to the length really written, and the
    // second resize cuts the rest.
    out.resize(header_size + size_t(packed));
    if (compress2(out.data() + header_size, &packed, reinterpret_cast<const Bytef*>(argb), raw,
                  Z_BEST_COMPRESSION) != Z_OK)
        return {};
    out.resize(header_size + size_t(packed));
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
    if (packed == 0 || packed > UINT32_MAX) return false;
    // One stream straight into place: no staging buffer, nothing written outside out; a stream
    // that would give more or fewer pixels is refused.
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    z.next_in = const_cast<Bytef*>(data + header_size);
    z.avail_in = uInt(packed);
    z.next_out = reinterpret_cast<Bytef*>(out);
    // Fits 32 bits, as the sides were checked: at most 8192 * 8192 * 4 = 268,435,456 bytes.
    z.avail_out = uInt(out_pixels * 4);
    int rc = inflate(&z, Z_FINISH);
    // Bytes left after the stream's end also fail. On false, out may already be partly
    // overwritten.
    bool whole = rc == Z_STREAM_END && z.avail_out == 0 && z.avail_in == 0;
    inflateEnd(&z);
    return whole;
}

}  // namespace plat::pixel_file
