#include "core/func.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/base64url.h"
#include "core/data.h"
#include "core/num.h"
#include "platform/amf3.h"
#include "platform/zlib_codec.h"

plat::Value Func::clone(const plat::Value& v) {
    std::vector<uint8_t> bytes;
    if (!plat::amf3::write(v, bytes)) {
        std::fprintf(stderr, "clone: value nests too deep to copy\n");
        return plat::Value();
    }
    auto copy = plat::amf3::read(bytes.data(), bytes.size(), nullptr,
                                 plat::amf3::limits_for_input(bytes.size()));
    return copy ? std::move(*copy) : plat::Value();
}

std::vector<uint8_t> Func::trans_byte(const plat::Value& v) { return plat::amf3::encode(v); }

std::string Func::trans_arr_to_base64url(const plat::Value& arr) {
    std::vector<uint8_t> bytes = trans_byte(arr);
    if (bytes.empty()) return "";
    return Base64url::encodeByteArray(plat::zlib::compress(bytes));
}

namespace {

// What a cloud text may grow to, per compressed byte it carries. The game's own copies measure
// at most 8 serialised bytes, 2 values and 15 string bytes (member names counted at each record)
// a compressed byte, long stone lists included; stones that differ in nothing but their serials
// would reach 29, 7 and 30. Twice that still holds a text of repeated bytes, which deflate packs
// 1,000 to 1, to a few dozen times what it carried.
constexpr size_t growth_bytes = 64;
constexpr size_t growth_values = 16;
// Room for short texts, which the stream's own framing outweighs.
constexpr size_t base_bytes = size_t(64) << 10;
constexpr size_t base_values = 4096;

size_t grown(size_t base, size_t factor, size_t carried) {
    return carried > (SIZE_MAX - base) / factor ? SIZE_MAX : base + factor * carried;
}

}  // namespace

std::optional<plat::Value> Func::trans_base64url_to_arr(const std::string& text) {
    Text_budget budget;
    return trans_base64url_to_arr(text, budget);
}

std::optional<plat::Value> Func::trans_base64url_to_arr(const std::string& text,
                                                         Text_budget& left) {
    std::vector<uint8_t> packed = Base64url::decodeToByteArray(text);
    const size_t carried = packed.size();
    auto bytes =
        plat::zlib::inflate(packed, std::min(grown(base_bytes, growth_bytes, carried), left.bytes));
    if (!bytes) return std::nullopt;
    plat::amf3::Read_limits limits;
    limits.max_values = std::min(grown(base_values, growth_values, carried), left.values);
    limits.max_string_bytes = std::min(grown(base_bytes, growth_bytes, carried), left.string_bytes);
    plat::amf3::Read_cost cost;
    auto v = plat::amf3::read(bytes->data(), bytes->size(), nullptr, limits, &cost);
    if (!v || !v->is_array()) return std::nullopt;
    left.bytes -= bytes->size();
    left.values -= cost.values;
    left.string_bytes -= cost.string_bytes;
    return v;
}

double Func::round(double x, int n) {
    // The factor is built by repeated multiplication as a real: an int factor would overflow
    // from 10 decimals on.
    double f = 1;
    for (int k = 0; k < n; ++k) f *= 10;
    return std::floor(x * f + 0.5) / f;
}

std::string Func::add_zero(int n) {
    std::string s = std::to_string(n);
    if (s.size() == 1) return "00" + s;
    if (s.size() == 2) return "0" + s;
    return s;
}

std::string Func::adj_number(double x) {
    int32_t g = 0, m = 0, k = 0, r = 0;
    if (std::isnan(x) || x >= 1e12) {
        // all groups 0
    } else if (x < 1e3) {
        r = core::to_int(x);
    } else {
        double rest = x;
        if (rest >= 1e9) {
            g = core::to_int(std::floor(rest / 1e9));
            rest -= 1e9 * g;
        }
        if (rest >= 1e6 || g > 0) {
            m = core::to_int(std::floor(rest / 1e6));
            rest -= 1e6 * m;
        }
        k = core::to_int(std::floor(rest / 1e3));
        r = core::to_int(rest - 1e3 * k);
    }
    const std::string c = ",";
    if (g > 0) return std::to_string(g) + c + add_zero(m) + c + add_zero(k) + c + add_zero(r);
    if (m > 0) return std::to_string(m) + c + add_zero(k) + c + add_zero(r);
    if (k > 0) return std::to_string(k) + c + add_zero(r);
    return std::to_string(r);
}

std::string Func::trans_k(int64_t v, int mode) {
    int64_t k_from;
    if (mode == 4) {
        k_from = 10000;
    } else if (mode == 5) {
        k_from = 100000;
    } else {
        return "";
    }
    if (v > 9999999) return std::to_string(v / 1000000) + "M";
    if (v >= k_from) return std::to_string(v / 1000) + "K";
    return std::to_string(v);
}

void Func::hero_zeros() {
    Data::black_yn = true;
    // The flag itself goes into the slot before the flush; otherwise the flush would not store
    // it and quitting before the next full save would lose the trip. Only this key: the other
    // account keys may hold what the cloud page wrote straight into the slot.
    if (Data::now_data >= 0 && Data::now_data < 3)
        if (auto& s = Data::savedata_arr[Data::now_data]) s->set("black_yn", plat::Value(true));
    Data::save_game_flush(Data::now_data);
}
