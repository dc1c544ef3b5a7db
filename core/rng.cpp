/*
 * Keeps one generator state for the whole program; the other draws all go through next_u64, so a
 * seed and the order of calls fix every result.
 */
#include "core/rng.h"

namespace core {

namespace {
// xoshiro256** seeded through splitmix64.
uint64_t state[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 1};

uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// A value below bound without modulo bias (rejection on the top of the range).
uint64_t below(uint64_t bound) {
    // For bound 10 the remainder is 5, so the top 6 values are redrawn and each digit stays
    // equally likely. A bound of 0 would divide by zero.
    uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    uint64_t r;
    do r = Rng::next_u64();
    while (r >= limit);
    return r % bound;
}
}  // namespace

void Rng::seed(uint64_t s) {
    for (auto& w : state) w = splitmix(s);
}

uint64_t Rng::next_u64() {
    uint64_t result = rotl(state[1] * 5, 7) * 9;
    uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = rotl(state[3], 45);
    return result;
}

// Keeps 53 bits, as many as a double holds exactly: from 0 to just below 1.
double Rng::fraction() { return double(next_u64() >> 11) * 0x1.0p-53; }

int32_t Rng::one_to(int32_t n) {
    if (n <= 1) return 1;
    return int32_t(below(uint64_t(n))) + 1;
}

int32_t Rng::between(int32_t lo, int32_t hi) {
    // Returns without drawing, so the state does not advance.
    if (hi <= lo) return lo;
    return lo + int32_t(below(uint64_t(int64_t(hi) - lo + 1)));
}

}  // namespace core
