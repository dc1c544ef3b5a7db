/*
 * Checks the text form of the identity parts, character by character and without locale rules; an
 * empty part fails.
 */
#include "online/player_identity.h"

#include <cstdint>

namespace online {

namespace {

bool digits(std::string_view s, size_t most) {
    if (s.empty() || s.size() > most) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

bool secret_of_form(std::string_view s) {
    if (s.empty() || s.size() > 64) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

// Eighteen digits at most, so an accepted number fits in a signed 64-bit integer.
bool number_of_form(std::string_view s) { return digits(s, 18) && s[0] != '0'; }

bool check_code_of_form(std::string_view s) {
    if (!digits(s, 10) || (s.size() > 1 && s[0] == '0')) return false;
    // Ten digits can exceed 32 bits, so the sum is 64-bit: 2147483647 passes, 2147483648 does not.
    int64_t v = 0;
    for (char c : s) v = v * 10 + (c - '0');
    return v <= INT32_MAX;
}

bool identity_of_form(std::string_view s1, std::string_view s2, std::string_view s3) {
    return secret_of_form(s1) && secret_of_form(s2) && number_of_form(s3);
}

}  // namespace online
