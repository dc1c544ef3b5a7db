#pragma once
// The anti-tamper check: every protected value (hero stats, currencies, levels, idle stores,
// counters) carries a check value computed here, renewed whenever the value changes and compared
// before the value is used. The check values are stored in the save, so this computation is part
// of the save format and must never change:
//
//   bits  = the IEEE-754 bits of the value as a 64-bit real (-0 taken as +0, every NaN as one)
//   h     = bits XOR 0x6A09E667F3BCC909
//   h     = splitmix64 finaliser of h:  h ^= h >> 30; h *= 0xBF58476D1CE4E5B9;
//                                       h ^= h >> 27; h *= 0x94D049BB133111EB; h ^= h >> 31
//   check = (h >> 33) as a non-negative 31-bit int
//
// An int and the equal real give the same check value.
#include <bit>
#include <cmath>
#include <cstdint>

namespace core {

inline int32_t verify_code(double v) {
    if (v == 0) v = 0.0;
    if (std::isnan(v)) v = std::nan("");
    uint64_t h = std::bit_cast<uint64_t>(v) ^ 0x6A09E667F3BCC909ull;
    h ^= h >> 30;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 27;
    h *= 0x94D049BB133111EBull;
    h ^= h >> 31;
    return int32_t(h >> 33);
}

inline bool verify_ok(double value, int32_t check) { return verify_code(value) == check; }

}  // namespace core
