// Every way outside bytes reach the serialiser: a cloud text (base64url, zlib, AMF3) and stored
// slot values (AMF3 straight). Whatever reads back must write and read back to an equal value.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/base64url.h"
#include "platform/amf3.h"
#include "platform/zlib_codec.h"

namespace {

void check_round_trip(const plat::Value& v) {
    std::vector<uint8_t> bytes;
    // Refused only for records with a member named "" (possible from sealed traits).
    if (!plat::amf3::write(v, bytes)) return;
    auto again = plat::amf3::read(bytes);
    if (!again || !(*again == v)) __builtin_trap();
}

void read_amf3(const uint8_t* data, size_t size) {
    size_t used = 0;
    // The limits the game reads stored values and inflated cloud texts with.
    auto v = plat::amf3::read(data, size, &used, plat::amf3::limits_for_input(size));
    if (!v) return;
    if (used > size) __builtin_trap();
    check_round_trip(*v);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    read_amf3(data, size);

    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<uint8_t> packed = Base64url::decodeToByteArray(text);
    if (packed.size() > size) __builtin_trap();
    if (auto bytes = plat::zlib::inflate(packed)) read_amf3(bytes->data(), bytes->size());
    return 0;
}
