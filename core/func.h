#pragma once
// Small helpers shared across the game: deep copies through the serialiser, the cloud text
// encoding, rounding, on-screen number formats and the anti-tamper trip.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/value.h"

class Func {
public:
    // A deep copy that shares nothing with v, made by serialising and reading back; records
    // come back as plain records. A value that cannot be serialised (nested deeper than the
    // serialiser allows) gives undefined, with a message.
    static plat::Value clone(const plat::Value& v);
    // The serialiser bytes of v (empty when it cannot be serialised).
    static std::vector<uint8_t> trans_byte(const plat::Value& v);

    // Cloud text of an array: serialised, zlib-compressed, base64url-encoded.
    static std::string trans_arr_to_base64url(const plat::Value& arr);
    // What the six texts of one cloud copy may decode to together: serialised bytes, values and
    // string bytes, a reference's values and text counted at each use. The game takes at most
    // 16 MiB of answer, some 12 MiB compressed, and its densest content, a stone list, measures
    // 15 to 25 text bytes, 90 serialised bytes, 22 values and 161 string bytes (member names
    // counted at each record) a stone. The budget holds some 760,000 stones: 250,000 of each kind,
    // over eight weeks of battle left unsold, and more than twice what the game's server keeps
    // (2 MiB of text an array). A hostile copy cannot make it take more memory than such stones.
    struct Text_budget {
        size_t bytes = size_t(96) << 20;
        size_t values = size_t(1) << 24;
        size_t string_bytes = size_t(128) << 20;
    };
    // The array a cloud text holds; nothing when the text does not decode, inflate and read
    // back to an array, when it would grow far past the compressed bytes it carries (a few
    // hostile bytes could otherwise ask for gigabytes) or past what is left of the budget. A text
    // decoded takes what it grew to off the budget.
    static std::optional<plat::Value> trans_base64url_to_arr(const std::string& text,
                                                             Text_budget& left);
    // A text alone, with a whole copy's budget.
    static std::optional<plat::Value> trans_base64url_to_arr(const std::string& text);

    // x rounded to n decimals, halves toward plus infinity.
    static double round(double x, int n);
    // x with comma thousands groups ("1,000,050"); "0" from 1e12 up and for NaN.
    static std::string adj_number(double x);
    // Decimal text of n padded with leading zeros to three characters.
    static std::string add_zero(int n);
    // Short form with a K or M suffix for mode 4 or 5; "" for other modes. The whole 64 bits
    // count: experience passes 2^31 (callers holding a real convert it with core::to_int64).
    static std::string trans_k(int64_t v, int mode);

    // The anti-tamper trip: marks the account, in the model and in the slot in use, and flushes
    // that slot.
    static void hero_zeros();
};
