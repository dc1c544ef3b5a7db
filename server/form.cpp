/*
 * Turns URL-encoded text into a map of fields under size limits, and builds answers in the same
 * encoding. Decoding works pair by pair and stops at the first error, leaving the fields read
 * before it in the result, so callers must look at the error before they use the fields. Encoding
 * escapes both names and values, so a '&' or '=' inside a value survives the trip.
 */
#include "server/form.h"

#include <charconv>

namespace glorb::server {

// The first entry with the name wins if it is listed twice.
size_t FieldLimits::limit_for(std::string_view field) const {
    for (const auto& [n, cap] : by_name)
        if (n == field) return cap;
    return other;
}

namespace {

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes one name or value; stops early (returning false) once it outgrows `cap`.
bool decode_part(std::string_view in, size_t cap, std::string& out, bool& too_long) {
    out.clear();
    too_long = false;
    for (size_t i = 0; i < in.size(); ++i) {
        char c = in[i];
        if (c == '+') {
            c = ' ';
        } else if (c == '%') {
            // Both hex digits must be there: "%4" at the end is malformed.
            if (i + 2 >= in.size()) return false;
            int hi = hex_value(in[i + 1]), lo = hex_value(in[i + 2]);
            if (hi < 0 || lo < 0) return false;
            // "%2B" gives 2 * 16 + 11 = 43, a real '+'; only an unescaped '+' becomes a blank.
            c = static_cast<char>(hi * 16 + lo);
            i += 2;
        }
        // Tested before the byte is added, so a cap of 64 admits exactly 64 bytes and fails on the
        // next.
        if (out.size() >= cap) {
            too_long = true;
            return false;
        }
        out.push_back(c);
    }
    return true;
}

}  // namespace

FormResult decode_form(std::string_view body, const FieldLimits& limits) {
    FormResult r;
    size_t count = 0;
    while (!body.empty()) {
        size_t amp = body.find('&');
        std::string_view pair = body.substr(0, amp);
        body = amp == std::string_view::npos ? std::string_view{} : body.substr(amp + 1);
        // Doubled or trailing '&' signs are skipped and do not count as fields.
        if (pair.empty()) continue;
        if (++count > limits.max_fields) {
            r.error = FormError::too_many_fields;
            return r;
        }
        size_t eq = pair.find('=');
        std::string name, value;
        bool too_long = false;
        if (!decode_part(pair.substr(0, eq), limits.name, name, too_long)) {
            r.error = too_long ? FormError::field_too_long : FormError::malformed;
            return r;
        }
        // A name without '=' is a field with an empty value, just like "a=".
        std::string_view raw_value = eq == std::string_view::npos ? "" : pair.substr(eq + 1);
        // The limit is looked up by the decoded name, so escaping letters of a name does not
        // change its limit.
        if (!decode_part(raw_value, limits.limit_for(name), value, too_long)) {
            r.error = too_long ? FormError::field_too_long : FormError::malformed;
            r.bad_field = name;
            return r;
        }
        // Two values for one name leave no single meaning to act on.
        if (!r.fields.emplace(std::move(name), std::move(value)).second) {
            r.error = FormError::duplicate_field;
            return r;
        }
    }
    return r;
}

std::string percent_encode(std::string_view text) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Unsigned, because a negative char would index before the digit table; byte 0xE9 becomes
    // "%E9".
    for (unsigned char c : text) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                     c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(digits[c >> 4]);
            out.push_back(digits[c & 15]);
        }
    }
    return out;
}

Answer& Answer::add(std::string_view name, std::string_view value) {
    fields_.emplace_back(std::string(name), std::string(value));
    return *this;
}

Answer& Answer::add(std::string_view name, int64_t value) { return add(name, std::to_string(value)); }

Answer& Answer::flag(std::string_view name, bool yes) { return add(name, yes ? "true" : "false"); }

std::string Answer::text() const {
    std::string out;
    for (const auto& [n, v] : fields_) {
        // Even an empty name and value add a '=', so only the first pair finds this empty.
        if (!out.empty()) out.push_back('&');
        out += percent_encode(n);
        out.push_back('=');
        out += percent_encode(v);
    }
    return out;
}

std::optional<int64_t> parse_whole(std::string_view text) {
    size_t digits = text.size() - (!text.empty() && text[0] == '-' ? 1 : 0);
    // 18 digits stay below the 19-digit maximum of int64_t, so no accepted length can overflow.
    if (digits == 0 || digits > 18) return std::nullopt;
    int64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The end must be reached: "12a" stops at the 'a' and is refused.
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return v;
}

}  // namespace glorb::server
