/*
 * Turns stored values and whole slots into a typed JSON dump and back. Writing goes from
 * slot_to_json through value_to_json to append, which recurses through arrays and records and
 * wraps each value in an object naming its type. Reading goes from slot_from_json to Json_reader,
 * whose typed() mirrors append and throws Fail at the first mismatch. The slot is changed only
 * after the whole text has been read. A change to the format on one side needs the same change on
 * the other.
 */
#include "platform/value_json.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

namespace plat {
namespace {

// typed() compares against these exact words, so a label changed here alone could no longer be
// read back.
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
    // Refuses a sequence cut off by the end before its continuation bytes are read.
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        unsigned char d = static_cast<unsigned char>(s[i + k]);
        if ((d & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (d & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not valid.
    static const uint32_t min_cp[] = {0, 0, 0x80, 0x800, 0x10000};
    // min_cp is indexed by length: C0 80 decodes to 0 with n = 2, which is below 0x80, so it is
    // refused as overlong.
    if (cp < min_cp[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

std::string number_text(double d) {
    // JSON has no literals for these reals, so they go out as strings, which real() turns back.
    if (std::isnan(d)) return "\"NaN\"";
    if (std::isinf(d)) return d > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, d);  // shortest text that reads back exactly
    // to_chars writes no terminating zero; r.ptr marks where the text ends.
    return std::string(buf, r.ptr);
}

// Integer 5 becomes {"type":"integer","value":5}. The label is what keeps it apart from the real
// 5, whose shortest text is also "5".
void append(std::string& out, const Value& v) {
    out += "{\"type\":\"";
    out += type_label(v.type());
    out += '"';
    switch (v.type()) {
        // Undefined gets no "value" member; typed() expects the closing brace right after this
        // type.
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
        // Each bad byte becomes one U+FFFD and scanning resumes at the next byte. The output stays
        // valid UTF-8, but the original byte cannot be got back from the dump.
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

// Puts each key on a line of its own. A slot without keys gives "keys":{} on the first line, since
// first is then still true at the end.
std::string slot_to_json(const Storage_slot& slot) {
    std::string out = "{\"slot\":" + json_quote(slot.name()) + ",\"keys\":{";
    bool first = true;
    for (const std::string& key : slot.keys()) {
        const Value* v = slot.get(key);
        out += first ? "\n  " : ",\n  ";
        first = false;
        out += json_quote(key);
        out += ':';
        // A key that is listed but has no value is written as undefined, so the dump stays well
        // formed.
        out += v ? value_to_json(*v) : value_to_json(Value());
    }
    out += first ? "}}\n" : "\n}}\n";
    return out;
}

}  // namespace plat

namespace plat {
namespace {

// A reader of exactly the JSON that the writer above prints (and any spacing around it).
class Json_reader {
public:
    // Keeps a reference, not a copy: the text must outlive the reader.
    explicit Json_reader(const std::string& s) : s_(s) {}

    // Thrown by fail() from any depth of nesting and caught in slot_from_json, so the parsing
    // methods need no error returns.
    struct Fail {
        std::string why;
    };

    void space() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\r' || s_[i_] == '\t'))
            ++i_;
    }
    // Skips blanks but leaves the character itself unread, so a caller can choose a branch and
    // then let expect(), word() or string() consume it.
    bool peek(char c) {
        space();
        return i_ < s_.size() && s_[i_] == c;
    }
    void expect(char c) {
        if (!peek(c)) fail(std::string("expected '") + c + "'");
        ++i_;
    }
    [[noreturn]] void fail(const std::string& why) {
        throw Fail{why + " at offset " + std::to_string(i_)};
    }
    bool at_end() {
        space();
        return i_ == s_.size();
    }

    // Blanks are skipped only before the opening quote; after it each byte belongs to the string.
    // Bytes of longer UTF-8 characters pass through unchanged.
    std::string string() {
        expect('"');
        std::string out;
        while (true) {
            if (i_ >= s_.size()) fail("unterminated string");
            char c = s_[i_++];
            if (c == '"') return out;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (i_ >= s_.size()) fail("unterminated escape");
            char e = s_[i_++];
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'u': {
                    if (i_ + 4 > s_.size()) fail("short \\u escape");
                    uint32_t cp = 0;
                    auto r = std::from_chars(s_.data() + i_, s_.data() + i_ + 4, cp, 16);
                    if (r.ptr != s_.data() + i_ + 4) fail("bad \\u escape");
                    i_ += 4;
                    if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;  // the writer never pairs
                    if (cp < 0x80) {
                        out += char(cp);
                    } else if (cp < 0x800) {
                        out += char(0xC0 | (cp >> 6));
                        out += char(0x80 | (cp & 0x3F));
                    } else {
                        out += char(0xE0 | (cp >> 12));
                        out += char(0x80 | ((cp >> 6) & 0x3F));
                        out += char(0x80 | (cp & 0x3F));
                    }
                    break;
                }
                default: fail("bad escape");
            }
        }
    }

    // A bare JSON number or one of the three strings the writer uses for reals JSON lacks.
    double real() {
        // Serves both numeric types; for "integer", typed() then refuses the NaN and infinities
        // that the quoted forms can give.
        if (peek('"')) {
            std::string t = string();
            if (t == "NaN") return std::nan("");
            if (t == "Infinity") return HUGE_VAL;
            if (t == "-Infinity") return -HUGE_VAL;
            fail("bad number text \"" + t + "\"");
        }
        space();
        double d = 0;
        auto r = std::from_chars(s_.data() + i_, s_.data() + s_.size(), d);
        // Also fails on a number outside the range of double, which from_chars reports as an
        // error.
        if (r.ec != std::errc()) fail("bad number");
        i_ = size_t(r.ptr - s_.data());
        return d;
    }

    // Reads one value in the member order append() writes, "type" before "value", since the type
    // decides how the value is parsed. It calls itself for array elements and record fields.
    Value typed() {
        expect('{');
        if (string() != "type") fail("expected \"type\"");
        expect(':');
        std::string type = string();
        if (type == "undefined") {
            expect('}');
            return Value();
        }
        expect(',');
        if (string() != "value") fail("expected \"value\"");
        expect(':');
        Value v;
        if (type == "null") {
            word("null");
            v = Value(Null{});
        } else if (type == "boolean") {
            if (peek('t')) {
                word("true");
                v = Value(true);
            } else {
                word("false");
                v = Value(false);
            }
        } else if (type == "integer") {
            double d = real();
            // NaN fails the first test because it differs from itself, and the infinities fail the
            // range tests. The checks must come before the cast, which is undefined for a real
            // that does not fit an int. 7.0 is accepted as 7, 7.5 is not.
            if (d != std::floor(d) || d < -2147483648.0 || d > 2147483647.0)
                fail("integer out of range");
            v = Value(int(d));
        } else if (type == "number") {
            v = Value(real());
        } else if (type == "string") {
            v = Value(string());
        } else if (type == "array") {
            Value_array a;
            expect('[');
            if (!peek(']')) {
                // A comma promises another element, so a trailing one fails in the next typed().
                do a.push_back(typed());
                while (comma());
            }
            expect(']');
            v = Value(std::move(a));
        } else if (type == "object") {
            Value_fields f;
            expect('{');
            if (!peek('}')) {
                do {
                    std::string name = string();
                    expect(':');
                    // Fields are appended in text order without a check for repeats; of two with
                    // the same name, Value::get finds the first.
                    f.emplace_back(std::move(name), typed());
                } while (comma());
            }
            expect('}');
            v = Value::object(std::move(f));
        } else {
            fail("unknown type \"" + type + "\"");
        }
        expect('}');
        return v;
    }

    // Consumes the comma only when there is one, which makes it the condition of the list loops.
    bool comma() {
        if (!peek(',')) return false;
        ++i_;
        return true;
    }

private:
    void word(const char* w) {
        space();
        std::string_view rest(s_.data() + i_, s_.size() - i_);
        // Matches a prefix only; for "nullx" the failure comes from the expect('}') that follows
        // in typed().
        if (rest.substr(0, std::strlen(w)) != w) fail(std::string("expected ") + w);
        i_ += std::strlen(w);
    }

    const std::string& s_;
    size_t i_ = 0;
};

}  // namespace

// Replaces the whole contents of the slot with those of the dump. On failure it returns false with
// the reason and offset in error and leaves the slot as it was; on success error is not written.
// Nothing here flushes, so storing the result is up to the caller.
bool slot_from_json(const std::string& text, Storage_slot& slot, std::string& error) {
    // Collects the parsed keys first, so a text that breaks off halfway cannot leave the slot half
    // replaced.
    std::vector<std::pair<std::string, Value>> keys;
    try {
        Json_reader r(text);
        r.expect('{');
        if (r.string() != "slot") r.fail("expected \"slot\"");
        r.expect(':');
        r.string();  // the dump may come from a slot of another name
        r.expect(',');
        if (r.string() != "keys") r.fail("expected \"keys\"");
        r.expect(':');
        r.expect('{');
        if (!r.peek('}')) {
            do {
                std::string key = r.string();
                r.expect(':');
                keys.emplace_back(std::move(key), r.typed());
            } while (r.comma());
        }
        r.expect('}');
        r.expect('}');
        // Text after the last brace fails the whole read, before any key is removed.
        if (!r.at_end()) r.fail("text after the dump");
    } catch (const Json_reader::Fail& f) {
        error = f.why;
        return false;
    }
    // keys() returns a vector of its own, so removing keys does not disturb this loop. Keys absent
    // from the dump are gone afterwards.
    for (const std::string& key : slot.keys()) slot.remove(key);
    // Runs in dump order; a key that appears twice is set twice, the later value last.
    for (auto& [key, v] : keys) slot.set(key, std::move(v));
    return true;
}

}  // namespace plat
