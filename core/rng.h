#pragma once
// The game's one random source. Everything random draws from here, so a run started with the
// same seed (--seed) replays exactly. The mapping to ranges is our own, not the standard
// library's distributions, whose results differ between implementations.
#include <cstdint>

namespace core {

class Rng {
public:
    static void seed(uint64_t s);
    static uint64_t next_u64();
    // A fraction in [0, 1) with 53 random bits.
    static double fraction();
    // A uniform whole number from 1 to n inclusive; n below 1 gives 1.
    static int32_t one_to(int32_t n);
    // A uniform whole number from lo to hi inclusive (hi below lo gives lo).
    static int32_t between(int32_t lo, int32_t hi);
};

}  // namespace core
