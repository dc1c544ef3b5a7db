#pragma once
// Base64url text codec of the cloud texts: the URL-safe alphabet with "." as the pad character.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Base64url {
public:
    static const std::string& alphabet();
    // 256 entries: the 6-bit value of an alphabet character, -1 for any other byte ("." too).
    static const std::array<int8_t, 256>& decoding_table();

    static std::string encodeByteArray(const std::vector<uint8_t>& bytes);
    static std::string encodeByteArray(const uint8_t* data, size_t size);
    // Never fails: the first character outside the alphabet (or a pad) ends the decoding with
    // the bytes decoded so far.
    static std::vector<uint8_t> decodeToByteArray(std::string_view text);
};
