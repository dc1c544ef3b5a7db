#include "platform/value_json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace plat {
namespace {

const char* type_label(Value::Type t) {
    switch (t) {
        case Value::Type::undefined: return "undefined";
        case Value::Type::null: return "null";
        case Value::Type::boolean: return "boolean";
        case Value::Type::integer: return "integer";
        case Value::Type::number: return "number";
        case Value::Type::string: return "string";
        case Value::Type::array: return "array";
        case Value::Type::object: return "object";
    }
    return "undefined";
}

// Length of the valid UTF-8 sequence at s[i], 0 when invalid.
size_t utf8_length(const std::string& s, size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n;
    uint32_t cp;
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0) {
        n = 2;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        unsigned char d = static_cast<unsigned char>(s[i + k]);
        if ((d & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (d & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not valid.
    static const uint32_t min_cp[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < min_cp[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

std::string number_text(double d) {
    if (std::isnan(d)) return "\"NaN\"";
    if (std::isinf(d)) return d > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, d);  // shortest text that reads back exactly
    return std::string(buf, r.ptr);
}

void append(std::string& out, const Value& v) {
    out += "{\"type\":\"";
    out += type_label(v.type());
    out += '"';
    switch (v.type()) {
        case Value::Type::undefined: break;
        case Value::Type::null: out += ",\"value\":null"; break;
        case Value::Type::boolean: out += v.as_bool() ? ",\"value\":true" : ",\"value\":false"; break;
        case Value::Type::integer: out += ",\"value\":" + std::to_string(v.as_int()); break;
        case Value::Type::number: out += ",\"value\":" + number_text(v.as_number()); break;
        case Value::Type::string: out += ",\"value\":" + json_quote(v.as_string()); break;
        case Value::Type::array: {
            out += ",\"value\":[";
            bool first = true;
            for (const Value& e : v.array()) {
                if (!first) out += ',';
                first = false;
                append(out, e);
            }
            out += ']';
            break;
        }
        case Value::Type::object: {
            out += ",\"value\":{";
            bool first = true;
            for (const auto& [name, field] : v.fields()) {
                if (!first) out += ',';
                first = false;
                out += json_quote(name);
                out += ':';
                append(out, field);
            }
            out += '}';
            break;
        }
    }
    out += '}';
}

}  // namespace

std::string json_quote(const std::string& s) {
    std::string out = "\"";
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t n = utf8_length(s, i);
        if (n == 0) {
            out += "\\ufffd";
            ++i;
            continue;
        }
        if (n > 1) {
            out.append(s, i, n);
            i += n;
            continue;
        }
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += char(c);
                }
        }
        ++i;
    }
    out += '"';
    return out;
}

std::string value_to_json(const Value& v) {
    std::string out;
    append(out, v);
    return out;
}

std::string slot_to_json(const Storage_slot& slot) {
    std::string out = "{\"slot\":" + json_quote(slot.name()) + ",\"keys\":{";
    bool first = true;
    for (const std::string& key : slot.keys()) {
        const Value* v = slot.get(key);
        out += first ? "\n  " : ",\n  ";
        first = false;
        out += json_quote(key);
        out += ':';
        out += v ? value_to_json(*v) : value_to_json(Value());
    }
    out += first ? "}}\n" : "\n}}\n";
    return out;
}

}  // namespace plat
