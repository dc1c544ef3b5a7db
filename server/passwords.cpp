/*
 * Hashes and checks passwords and draws random values, all through libsodium, which crypto_start
 * has to initialise first. Hashing and checking share four slots, so a fifth concurrent call
 * blocks until one is released.
 */
#include "server/passwords.h"

#include <sodium.h>

#include <semaphore>
#include <vector>

namespace glorb::server {

namespace {

// Each hash takes 64 MiB for a moment: a burst of requests must not take the machine's memory.
std::counting_semaphore<4> hashing_slots(4);

// Frees the slot on every way out, the failed hash included. A copy would release the same slot
// twice, so copying is deleted.
struct HashingSlot {
    HashingSlot() { hashing_slots.acquire(); }
    ~HashingSlot() { hashing_slots.release(); }
    HashingSlot(const HashingSlot&) = delete;
    HashingSlot& operator=(const HashingSlot&) = delete;
};

}  // namespace

// sodium_init returns 1 when it has already run, which counts as success too.
bool crypto_start() { return sodium_init() >= 0; }

std::optional<std::string> hash_password(std::string_view password) {
    char out[crypto_pwhash_STRBYTES];
    HashingSlot slot;
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        return std::nullopt;
    return std::string(out);
}

bool password_matches(const std::string& stored_hash, std::string_view password) {
    HashingSlot slot;
    return crypto_pwhash_str_verify(stored_hash.c_str(), password.data(), password.size()) == 0;
}

// The buffer has one extra char for the NUL that sodium_bin2hex writes, dropped afterwards: 16
// bytes need 33 chars and give 32.
std::string random_hex(size_t bytes) {
    std::vector<unsigned char> raw(bytes);
    randombytes_buf(raw.data(), raw.size());
    std::string hex(bytes * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), raw.data(), raw.size());
    hex.pop_back();
    return hex;
}

// The bound of randombytes_uniform is exclusive, hence the + 1: for 5 and 7 it draws 0 to 2.
uint32_t random_between(uint32_t low, uint32_t high) { return low + randombytes_uniform(high - low + 1); }

bool same_secret(std::string_view a, std::string_view b) {
    return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace glorb::server
