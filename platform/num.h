#pragma once
// The one real-to-whole-number conversion of the game: truncation toward zero, NaN gives 0 and
// values past the 32-bit range saturate instead of being undefined behaviour.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace plat {

inline int32_t to_int(double x) {
    if (std::isnan(x)) return 0;
    if (x >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (x <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(x);
}

inline int64_t to_int64(double x) {
    if (std::isnan(x)) return 0;
    if (x >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
    if (x <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(x);
}

// A wide whole number cut to the 32-bit range.
inline int32_t saturate(int64_t x) {
    return int32_t(std::clamp<int64_t>(x, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}

// -x; the lowest int has no opposite in 32 bits and gives the highest instead of itself.
inline int32_t negate(int32_t x) { return saturate(-int64_t(x)); }

// Nearest whole number, halves upward (2.5 gives 3, -2.5 gives -2).
inline int32_t round_half_up(double x) { return to_int(std::floor(x + 0.5)); }

}  // namespace plat
