/*
 * Turns bytes into four characters per group of three and back, with one alphabet string behind
 * both directions. The encoder indexes that string, and the decoder looks characters up in a
 * reverse table built from it on first use, so a change to the alphabet reaches both.
 */
#include "core/base64url.h"

const std::string& Base64url::alphabet() {
    static const std::string a =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    return a;
}

// Every byte starts at -1 and only the 64 alphabet characters get a value: 'A' gives 0, 'a' 26,
// '_' 63.
const std::array<int8_t, 256>& Base64url::decoding_table() {
    static const std::array<int8_t, 256> t = [] {
        std::array<int8_t, 256> d;
        d.fill(-1);
        const std::string& a = alphabet();
        for (size_t p = 0; p < a.size(); ++p) d[static_cast<uint8_t>(a[p])] = static_cast<int8_t>(p);
        return d;
    }();
    return t;
}

std::string Base64url::encodeByteArray(const std::vector<uint8_t>& bytes) {
    return encodeByteArray(bytes.data(), bytes.size());
}

std::string Base64url::encodeByteArray(const uint8_t* data, size_t size) {
    const std::string& a = alphabet();
    std::string out;
    out.reserve((size + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        uint8_t b0 = data[i], b1 = data[i + 1], b2 = data[i + 2];
        out += a[b0 >> 2];
        out += a[((b0 & 3) << 4) | (b1 >> 4)];
        out += a[((b1 & 15) << 2) | (b2 >> 6)];
        out += a[b2 & 63];
    }
    // One byte left over fills two characters, the second with four zero bits at its end: 255
    // becomes "_w..". The pads keep the length a multiple of four.
    if (size - i == 1) {
        uint8_t b0 = data[i];
        out += a[b0 >> 2];
        out += a[(b0 & 3) << 4];
        out += "..";
    } else if (size - i == 2) {
        uint8_t b0 = data[i], b1 = data[i + 1];
        out += a[b0 >> 2];
        out += a[((b0 & 3) << 4) | (b1 >> 4)];
        out += a[(b1 & 15) << 2];
        out += '.';
    }
    return out;
}

std::vector<uint8_t> Base64url::decodeToByteArray(std::string_view text) {
    const auto& table = decoding_table();
    // A position past the end counts as a character outside the alphabet; so does the pad.
    auto at = [&](size_t p) -> int {
        // Without the cast a signed char above 127 would index below the table.
        return p < text.size() ? table[static_cast<uint8_t>(text[p])] : -1;
    };
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3 + 3);
    for (size_t p = 0; p < text.size(); p += 4) {
        int c1 = at(p);
        if (c1 < 0) break;
        int c2 = at(p + 1);
        // A lone last character holds only six bits, so it yields no byte.
        if (c2 < 0) break;
        out.push_back(static_cast<uint8_t>((c1 << 2) | (c2 >> 4)));
        int c3 = at(p + 2);
        if (c3 < 0) break;
        out.push_back(static_cast<uint8_t>(((c2 & 15) << 4) | (c3 >> 2)));
        int c4 = at(p + 3);
        if (c4 < 0) break;
        out.push_back(static_cast<uint8_t>(((c3 & 3) << 6) | c4));
    }
    return out;
}
