/*
 * Converts between fields and URL-encoded text, byte by byte. encode_form() passes each name and
 * value through url_encode(), and decode_answer() cuts the body into pieces before url_decode()
 * sees them, so an encoded "&" or "=" inside a value never splits it.
 */
#include "platform/form.h"

namespace plat {
namespace {

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Returns false at the first bad escape, leaving out partly filled. For "%41" the digits 4 and 1
// give 4 * 16 + 1 = 65, the letter A.
bool url_decode(std::string_view in, std::string& out) {
    out.clear();
    out.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        char c = in[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            if (i + 2 >= in.size()) return false;
            int hi = hex_value(in[i + 1]), lo = hex_value(in[i + 2]);
            if (hi < 0 || lo < 0) return false;
            out += char(hi * 16 + lo);
            i += 2;
        } else {
            out += c;
        }
    }
    return true;
}

}  // namespace

std::string url_encode(std::string_view text) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    // Unsigned, so that bytes from 0x80 up give a digit index of 0 to 15: 0xC3 becomes "%C3", from
    // 12 and 3.
    for (unsigned char c : text) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                     c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            out += char(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

std::string encode_form(const Form& form) {
    std::string out;
    for (const auto& [name, value] : form) {
        if (!out.empty()) out += '&';
        out += url_encode(name);
        out += '=';
        out += url_encode(value);
    }
    return out;
}

std::optional<Answer_fields> decode_answer(std::string_view body) {
    Answer_fields fields;
    std::string name, value;
    size_t start = 0;
    // An empty body makes one pass with an empty piece; start then becomes 1, past the size, and
    // the loop ends.
    while (start <= body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string_view::npos) end = body.size();
        std::string_view piece = body.substr(start, end - start);
        start = end + 1;
        if (piece.empty()) continue;
        // Only the first "=" splits, so "a=b=c" is the name "a" with the value "b=c".
        size_t eq = piece.find('=');
        if (eq == std::string_view::npos) return std::nullopt;
        if (!url_decode(piece.substr(0, eq), name) || !url_decode(piece.substr(eq + 1), value))
            return std::nullopt;
        fields.emplace(name, value);  // keeps the first
    }
    return fields;
}

}  // namespace plat
