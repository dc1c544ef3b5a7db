#pragma once
// Account passwords kept only as salted Argon2id hashes; identity secrets from the system's
// random source.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace glorb::server {

// Must run once before any other call here; false when libsodium cannot start.
bool crypto_start();

// The self-describing hash text (algorithm, parameters, salt, hash); nullopt when out of memory.
std::optional<std::string> hash_password(std::string_view password);
bool password_matches(const std::string& stored_hash, std::string_view password);

// `bytes` random bytes as lower-case hex.
std::string random_hex(size_t bytes);
// Uniform in [low, high].
uint32_t random_between(uint32_t low, uint32_t high);

// Compares secrets in time that does not depend on where they differ.
bool same_secret(std::string_view a, std::string_view b);

}  // namespace glorb::server
