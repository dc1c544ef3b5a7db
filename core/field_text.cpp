#include "core/field_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "core/num.h"

namespace core {

std::string whole_text(int64_t v) { return std::to_string(v); }

std::string real_text(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    if (v == 0) return "0";
    // Plain notation, never an exponent: the largest double has 309 digits, the smallest
    // subnormal 325 places after the point.
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return std::string(buf, r.ptr);
}

namespace {

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

double number_of(std::string_view text) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
    if (text.empty()) return 0;

    // Checked here because from_chars would also take "inf", "nan" and no leading "+".
    size_t i = 0;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
    const size_t mantissa = i;
    size_t int_digits = 0, frac_digits = 0;
    while (i < text.size() && is_digit(text[i])) ++i, ++int_digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && is_digit(text[i])) ++i, ++frac_digits;
    }
    if (int_digits + frac_digits == 0) return nan;
    int64_t exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool exp_negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) exp_negative = text[i++] == '-';
        if (i == text.size() || !is_digit(text[i])) return nan;
        while (i < text.size() && is_digit(text[i])) {
            if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');  // saturates
            ++i;
        }
        if (exp_negative) exponent = -exponent;
    }
    if (i != text.size()) return nan;

    const char* first = text.data() + (negative ? mantissa - 1 : mantissa);
    double v = 0;
    auto r = std::from_chars(first, text.data() + text.size(), v, std::chars_format::general);
    if (r.ec == std::errc()) return v;
    if (r.ec != std::errc::result_out_of_range) return nan;
    // Out of range: its order of magnitude tells a value too large from one too small.
    int64_t order = 0;
    size_t k = mantissa;
    while (k < mantissa + int_digits && text[k] == '0') ++k;
    if (k < mantissa + int_digits) {
        order = int64_t(mantissa + int_digits - k) - 1;
    } else {
        size_t j = 0;
        while (j < frac_digits && text[mantissa + int_digits + 1 + j] == '0') ++j;
        order = -int64_t(j) - 1;
    }
    if (order + exponent > 0) return nan;
    return negative ? -0.0 : 0.0;
}

int32_t wrap_whole(double v) {
    // fmod is exact, so the remainder keeps the low 32 bits of the whole part; it is NaN for
    // the infinities, which core::to_int64 turns into 0.
    const double low = std::fmod(std::trunc(v), 4294967296.0);
    return static_cast<int32_t>(static_cast<uint32_t>(core::to_int64(low)));
}

}  // namespace core
