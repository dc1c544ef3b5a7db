#include "platform/zlib_codec.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace plat::zlib {

std::vector<uint8_t> compress(const uint8_t* data, size_t size) {
    static const uint8_t none = 0;
    if (!data) data = &none, size = 0;
    uLongf cap = compressBound(static_cast<uLong>(size));
    std::vector<uint8_t> out(cap);
    if (size > ULONG_MAX ||
        compress2(out.data(), &cap, data, static_cast<uLong>(size), Z_DEFAULT_COMPRESSION) != Z_OK)
        return {};
    out.resize(cap);
    return out;
}

std::optional<std::vector<uint8_t>> inflate(const uint8_t* data, size_t size, size_t max_out) {
    static const uint8_t none = 0;
    if (!data) data = &none, size = 0;
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) return std::nullopt;
    std::vector<uint8_t> out;
    uint8_t chunk[16384];
    const uint8_t* in = data;
    size_t left = size;
    int rc = Z_OK;
    bool ok = false;
    for (;;) {
        if (zs.avail_in == 0 && left > 0) {
            uInt n = static_cast<uInt>(std::min<size_t>(left, 1u << 30));
            zs.next_in = const_cast<Bytef*>(in);
            zs.avail_in = n;
            in += n;
            left -= n;
        }
        zs.next_out = chunk;
        zs.avail_out = sizeof chunk;
        rc = ::inflate(&zs, Z_NO_FLUSH);
        size_t got = sizeof chunk - zs.avail_out;
        if (got > max_out - out.size()) break;  // too large
        out.insert(out.end(), chunk, chunk + got);
        if (rc == Z_STREAM_END) {
            ok = zs.avail_in == 0 && left == 0;  // nothing may follow the stream
            break;
        }
        if (rc != Z_OK) break;  // damaged (Z_DATA_ERROR) or cut short (Z_BUF_ERROR)
        if (got == 0 && zs.avail_in == 0 && left == 0) break;  // input ended mid-stream
    }
    inflateEnd(&zs);
    if (!ok) return std::nullopt;
    return out;
}

}  // namespace plat::zlib
