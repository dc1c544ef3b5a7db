/*
 * Turns a Value tree into AMF 3 bytes and back. Writer and Reader each walk the tree recursively,
 * one call of value() per node, and a failure at any depth ends the whole walk. Both number the
 * non-empty inline strings in order of appearance, so a later reference finds the same text; this
 * only works while the two follow the same rule. Reader also numbers containers and traits, and
 * charges what it produces to the limits before storing it. write and read make a new Writer or
 * Reader for each call, so no reference reaches into another call's value.
 */
#include "platform/amf3.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

namespace plat::amf3 {

namespace {

enum Marker : uint8_t {
    m_undefined = 0x00,
    m_null = 0x01,
    m_false = 0x02,
    m_true = 0x03,
    m_integer = 0x04,
    m_double = 0x05,
    m_string = 0x06,
    m_array = 0x09,
    m_object = 0x0A,
};

constexpr uint32_t u29_max = 0x1FFFFFFF;
// The range of a signed 29-bit number: -268435456 to 268435455.
constexpr int32_t int_min = -(1 << 28);
constexpr int32_t int_max = (1 << 28) - 1;

// ---- writer ----

class Writer {
public:
    explicit Writer(std::vector<uint8_t>& out) : out_(out) {}

    // level is the number of containers around v, 0 for the outermost. A container at level 63 is
    // the 64th and passes; one inside it is refused.
    bool value(const Value& v, int level) {
        switch (v.type()) {
        case Value::Type::undefined: out_.push_back(m_undefined); return true;
        case Value::Type::null: out_.push_back(m_null); return true;
        case Value::Type::boolean: out_.push_back(v.as_bool() ? m_true : m_false); return true;
        case Value::Type::integer: {
            int32_t i = v.as_int();
            // An integer outside 29 bits goes out as a double, so 268435456 reads back as a number
            // and not as an integer.
            if (i < int_min || i > int_max) return real(i);
            out_.push_back(m_integer);
            // The mask keeps the two's complement bits: -1 becomes 0x1FFFFFFF, written as four FF
            // bytes.
            u29(static_cast<uint32_t>(i) & u29_max);
            return true;
        }
        case Value::Type::number: return real(v.as_number());
        case Value::Type::string:
            out_.push_back(m_string);
            return string(v.as_string());
        case Value::Type::array: {
            if (level + 1 > max_depth) return false;
            const auto& a = v.array();
            if (a.size() > (u29_max >> 1)) return false;
            out_.push_back(m_array);
            // The low bit 1 marks inline content, 0 a reference, which leaves 28 bits for the
            // count: 3 elements give 7. Writer never refers back to a container, so one that
            // occurs twice is written twice.
            u29(static_cast<uint32_t>(a.size() << 1 | 1));
            out_.push_back(0x01);  // no associative part
            for (auto& e : a)
                if (!value(e, level + 1)) return false;
            return true;
        }
        case Value::Type::object: {
            if (level + 1 > max_depth) return false;
            out_.push_back(m_object);
            // Inline object, inline traits, dynamic, no sealed members; anonymous class.
            out_.push_back(0x0B);
            // 0x01 is the empty string: here the class name, and after the members the end of
            // their list.
            out_.push_back(0x01);
            for (auto& [name, field] : v.fields()) {
                if (name.empty()) return false;  // "" would end the member list
                if (!string(name) || !value(field, level + 1)) return false;
            }
            out_.push_back(0x01);
            return true;
        }
        }
        return false;
    }

private:
    bool real(double d) {
        out_.push_back(m_double);
        uint64_t bits;
        std::memcpy(&bits, &d, sizeof bits);
        // Highest byte first, from the raw bits, so 1.0 gives 3F F0 and six zero bytes.
        for (int s = 56; s >= 0; s -= 8) out_.push_back(static_cast<uint8_t>(bits >> s));
        return true;
    }

    // Seven bits per byte, high bits first, with 0x80 meaning more follow; a fourth byte carries
    // eight full bits. 200 becomes 81 48. n must be below 2^29, as higher bits would spill into
    // the first byte.
    void u29(uint32_t n) {
        if (n < 0x80) {
            out_.push_back(static_cast<uint8_t>(n));
        } else if (n < 0x4000) {
            out_.push_back(static_cast<uint8_t>(n >> 7 | 0x80));
            out_.push_back(static_cast<uint8_t>(n & 0x7F));
        } else if (n < 0x200000) {
            out_.push_back(static_cast<uint8_t>(n >> 14 | 0x80));
            out_.push_back(static_cast<uint8_t>((n >> 7 & 0x7F) | 0x80));
            out_.push_back(static_cast<uint8_t>(n & 0x7F));
        } else {
            out_.push_back(static_cast<uint8_t>(n >> 22 | 0x80));
            out_.push_back(static_cast<uint8_t>((n >> 15 & 0x7F) | 0x80));
            out_.push_back(static_cast<uint8_t>((n >> 8 & 0x7F) | 0x80));
            out_.push_back(static_cast<uint8_t>(n & 0xFF));
        }
    }

    bool string(const std::string& s) {
        // The empty string has its own byte and takes no number in the table. Reader skips it as
        // well; numbering it on one side only would shift every later reference.
        if (s.empty()) {
            out_.push_back(0x01);
            return true;
        }
        if (auto it = strings_.find(s); it != strings_.end()) {
            u29(it->second << 1);
            return true;
        }
        if (s.size() > (u29_max >> 1)) return false;
        // When the table is full, new strings are still written inline but get no number, since
        // the reference could not hold it.
        if (strings_.size() < (u29_max >> 1))
            strings_.emplace(s, static_cast<uint32_t>(strings_.size()));
        u29(static_cast<uint32_t>(s.size() << 1 | 1));
        out_.insert(out_.end(), s.begin(), s.end());
        return true;
    }

    std::vector<uint8_t>& out_;
    // Keyed by views of the strings of the value being written, which outlives the writer: a
    // record's member names are looked up thousands of times in a stone list, never copied.
    std::unordered_map<std::string_view, uint32_t> strings_;
};

// ---- reader ----

struct Traits {
    // True when named members may follow the sealed ones, up to an empty name.
    bool dynamic = false;
    std::vector<std::string> sealed;
};

// A complete object or array, kept for references. While it is still being read it has no
// value: a reference to it would make a cycle and is refused.
struct Complex {
    std::optional<Value> value;
    size_t values = 0;  // values and string bytes its copy costs
    size_t bytes = 0;
    int height = 0;     // container levels it spans
};

class Reader {
public:
    Reader(const uint8_t* data, size_t size, const Read_limits& limits)
        : p_(data), end_(data + size), begin_(data), lim_(limits) {}

    size_t used() const { return static_cast<size_t>(p_ - begin_); }
    Read_cost cost() const { return {values_, bytes_}; }

    // level: containers enclosing this value. height: container levels of the value read.
    std::optional<Value> value(int level, int& height) {
        height = 0;
        // Charged before the marker is read, so each value counts once, containers and references
        // included.
        if (!count_values(1)) return std::nullopt;
        uint8_t marker;
        if (!byte(marker)) return std::nullopt;
        switch (marker) {
        case m_undefined: return Value();
        case m_null: return Value(Null{});
        case m_false: return Value(false);
        case m_true: return Value(true);
        case m_integer: {
            uint32_t n;
            if (!u29(n)) return std::nullopt;
            // Sign-extend the 29-bit value.
            int32_t i = (n & 0x10000000) ? static_cast<int32_t>(n) - (1 << 29)
                                         : static_cast<int32_t>(n);
            return Value(static_cast<int>(i));
        }
        case m_double: {
            // The loop below reads eight bytes unchecked, so they must be there.
            if (end_ - p_ < 8) return std::nullopt;
            uint64_t bits = 0;
            for (int k = 0; k < 8; ++k) bits = bits << 8 | *p_++;
            double d;
            std::memcpy(&d, &bits, sizeof d);
            return Value(d);
        }
        case m_string: {
            std::string s;
            if (!string(s)) return std::nullopt;
            return Value(std::move(s));
        }
        case m_array: return array(level, height);
        case m_object: return object(level, height);
        default: return std::nullopt;  // dates, XML, byte arrays, vectors, dictionaries
        }
    }

private:
    bool byte(uint8_t& b) {
        if (p_ == end_) return false;
        b = *p_++;
        return true;
    }

    // The inverse of Writer's u29: 81 48 gives 1 * 128 + 72 = 200. The fourth byte has no
    // continuation bit and adds all eight bits, so the result never exceeds 29 bits.
    bool u29(uint32_t& n) {
        n = 0;
        for (int k = 0; k < 3; ++k) {
            uint8_t b;
            if (!byte(b)) return false;
            if (!(b & 0x80)) {
                n = n << 7 | b;
                return true;
            }
            n = n << 7 | (b & 0x7F);
        }
        uint8_t b;
        if (!byte(b)) return false;
        n = n << 8 | b;
        return true;
    }

    size_t remaining() const { return static_cast<size_t>(end_ - p_); }

    bool count_values(size_t n) {
        // values_ never exceeds the limit, so this subtraction cannot wrap, while values_ + n
        // could. count_bytes does the same.
        if (n > lim_.max_values - values_) return false;
        values_ += n;
        return true;
    }

    bool count_bytes(size_t n) {
        if (n > lim_.max_string_bytes - bytes_) return false;
        bytes_ += n;
        return true;
    }

    bool string(std::string& s) {
        uint32_t h;
        if (!u29(h)) return false;
        if (!(h & 1)) {
            uint32_t idx = h >> 1;
            // A reference costs the full length of its text, because the text is copied again.
            if (idx >= strings_.size() || !count_bytes(strings_[idx].size())) return false;
            s = strings_[idx];
            return true;
        }
        size_t len = h >> 1;
        // The length is held against the bytes left before anything is allocated, so a short input
        // cannot ask for a huge string.
        if (len > remaining() || !count_bytes(len)) return false;
        s.assign(reinterpret_cast<const char*>(p_), len);
        p_ += len;
        if (len > 0) {
            // A record's member names come first: room for a record's worth at once.
            if (strings_.empty()) strings_.reserve(16);
            strings_.push_back(s);
        }
        return true;
    }

    // A reference to a complete object or array: its deep copy, charged to the limits.
    std::optional<Value> reference(uint32_t idx, int level, int& height) {
        if (idx >= complex_.size()) return std::nullopt;
        const Complex& c = complex_[idx];
        // An empty value means the container is still open, so the reference points at one of its
        // own ancestors. The copy must also fit the depth: one of height 3 at level 62 would reach
        // 65 and is refused.
        if (!c.value || level + c.height > lim_.max_depth) return std::nullopt;
        // Charged before copying. Arrays that each refer twice to the one before double in size at
        // every step for a few bytes of input, and this stops them.
        if (!count_values(c.values) || !count_bytes(c.bytes)) return std::nullopt;
        height = c.height;
        return c.value->deep_copy();
    }

    // Takes the container's number before its children are read, as references count containers in
    // the order they start. The marks record the totals at that moment and form a stack, since
    // containers close innermost first.
    size_t begin_complex() {
        if (complex_.empty()) {
            complex_.reserve(8);
            mark_values_.reserve(8);
            mark_bytes_.reserve(8);
        }
        complex_.emplace_back();
        mark_values_.push_back(values_);
        mark_bytes_.push_back(bytes_);
        return complex_.size() - 1;
    }

    Value end_complex(size_t idx, Value v, int height) {
        Complex& c = complex_[idx];
        // The container's own value was charged before its mark was set, so it is not in this
        // difference. A later reference pays for it through its own call of value().
        c.values = values_ - mark_values_.back();
        c.bytes = bytes_ - mark_bytes_.back();
        mark_values_.pop_back();
        mark_bytes_.pop_back();
        c.height = height;
        c.value = v;  // shares with the result; references copy it
        return v;
    }

    // A key of an array's associative part as an element position: canonical decimal, below
    // the length limit. Anything else names a property our arrays cannot hold.
    bool position(const std::string& key, size_t& pos) const {
        if (key.empty() || (key[0] == '0' && key.size() > 1)) return false;
        pos = 0;
        for (char c : key) {
            // The second test keeps the multiplication below from wrapping.
            if (c < '0' || c > '9' || pos > (SIZE_MAX - 9) / 10) return false;
            pos = pos * 10 + static_cast<size_t>(c - '0');
            if (pos >= lim_.max_length) return false;
        }
        return true;
    }

    std::optional<Value> array(int level, int& height) {
        uint32_t h;
        if (!u29(h)) return std::nullopt;
        if (!(h & 1)) return reference(h >> 1, level, height);
        if (level + 1 > lim_.max_depth) return std::nullopt;
        size_t count = h >> 1;
        if (count > lim_.max_length) return std::nullopt;
        size_t idx = begin_complex();
        int child_height = 0, ch;
        // The associative part comes first; its positions may lie past the dense part.
        std::vector<std::pair<size_t, Value>> keyed;
        // Grows to cover the highest key: 2 dense elements and a key "5" give length 6, of which 6
        // - 2 - 1 = 3 are charged as holes. Repeated keys, or keys inside the dense part, can
        // outnumber the extra positions, so the sizes are compared before they are subtracted.
        size_t length = count;
        for (;;) {
            std::string key;
            if (!string(key)) return std::nullopt;
            if (key.empty()) break;
            size_t pos;
            if (!position(key, pos)) return std::nullopt;
            auto v = value(level + 1, ch);
            if (!v) return std::nullopt;
            child_height = std::max(child_height, ch);
            length = std::max(length, pos + 1);
            keyed.emplace_back(pos, std::move(*v));
        }
        if (count > remaining()) return std::nullopt;  // every element takes a byte at least
        // Holes cost no input byte: charge them as values before making room for them, so a
        // few bytes cannot ask for a huge array.
        if (length - count > keyed.size() && !count_values(length - count - keyed.size()))
            return std::nullopt;
        Value_array items(length);
        // Placed before the dense elements are read, so these win at a shared position; among
        // equal keys the last one wins.
        for (auto& [pos, v] : keyed) items[pos] = std::move(v);
        for (size_t k = 0; k < count; ++k) {
            auto e = value(level + 1, ch);
            if (!e) return std::nullopt;
            child_height = std::max(child_height, ch);
            items[k] = std::move(*e);
        }
        // An empty array has height 1, and each level around it adds one.
        height = child_height + 1;
        return end_complex(idx, Value(std::move(items)), height);
    }

    std::optional<Value> object(int level, int& height) {
        uint32_t h;
        if (!u29(h)) return std::nullopt;
        if (!(h & 1)) return reference(h >> 1, level, height);
        if (level + 1 > lim_.max_depth) return std::nullopt;
        size_t ti;
        // The second bit tells inline traits from a reference to earlier ones. Writer's 0x0B has
        // it set, along with the dynamic bit, and leaves a sealed count of 0.
        if (!(h & 2)) {
            ti = h >> 2;
            if (ti >= traits_.size()) return std::nullopt;
        } else {
            if (h & 4) return std::nullopt;  // externalizable: its bytes are class-defined
            Traits t;
            t.dynamic = (h & 8) != 0;
            size_t sealed = h >> 4;
            std::string class_name;
            if (!string(class_name)) return std::nullopt;
            // Each name takes at least one byte, so this bounds the reserve below.
            if (sealed > remaining()) return std::nullopt;
            t.sealed.reserve(sealed);
            for (size_t k = 0; k < sealed; ++k) {
                std::string name;
                if (!string(name)) return std::nullopt;
                t.sealed.push_back(std::move(name));
            }
            ti = traits_.size();
            // Stored before the members are read, because an object nested in them may already
            // refer to these traits.
            traits_.push_back(std::move(t));
        }
        // traits_ may grow while the members are read: look it up by index each time.
        const bool dynamic = traits_[ti].dynamic;
        const size_t sealed = traits_[ti].sealed.size();
        if (sealed > remaining()) return std::nullopt;  // every member takes a byte at least

        size_t idx = begin_complex();
        Value_fields fields;
        fields.reserve(sealed > 12 ? sealed : 12);
        std::unordered_map<std::string, size_t> at;
        int child_height = 0, ch;
        // A repeated name keeps the last value. Records are small: look names up by scanning
        // until there are many of them.
        auto put = [&](const std::string& name, Value v) -> bool {
            if (fields.size() < 16) {
                for (auto& [k, old] : fields)
                    if (k == name) {
                        old = std::move(v);
                        return true;
                    }
            } else {
                // The index is built once, when the seventeenth distinct name or a repeat after
                // sixteen first needs it, and each new name is then added to it. A replaced value
                // keeps the place of its first appearance.
                if (at.empty())
                    for (size_t k = 0; k < fields.size(); ++k) at.emplace(fields[k].first, k);
                if (auto it = at.find(name); it != at.end()) {
                    fields[it->second].second = std::move(v);
                    return true;
                }
                at.emplace(name, fields.size());
            }
            // Pays for the name's copy in this object. Sealed names are read once with their
            // traits but stored in every object that uses them; a dynamic name was also charged
            // when string() read it.
            if (!count_bytes(name.size())) return false;
            fields.emplace_back(name, std::move(v));
            return true;
        };
        for (size_t k = 0; k < sealed; ++k) {
            auto v = value(level + 1, ch);
            // Sealed values come without names, in the order of the traits. The name is looked up
            // only after value() has returned, when traits_ can no longer move during the call.
            if (!v || !put(traits_[ti].sealed[k], std::move(*v))) return std::nullopt;
            child_height = std::max(child_height, ch);
        }
        if (dynamic) {
            // The empty name ends the list, which is why Writer refuses a member with an empty
            // name.
            for (;;) {
                std::string name;
                if (!string(name)) return std::nullopt;
                if (name.empty()) break;
                auto v = value(level + 1, ch);
                if (!v || !put(name, std::move(*v))) return std::nullopt;
                child_height = std::max(child_height, ch);
            }
        }
        height = child_height + 1;
        return end_complex(idx, Value::object(std::move(fields)), height);
    }

    const uint8_t* p_;
    const uint8_t* end_;
    const uint8_t* begin_;
    Read_limits lim_;
    size_t values_ = 0;
    size_t bytes_ = 0;
    std::vector<std::string> strings_;
    std::vector<Traits> traits_;
    std::vector<Complex> complex_;
    // One entry for each container still being read, the innermost last.
    std::vector<size_t> mark_values_, mark_bytes_;
};

}  // namespace

bool write(const Value& v, std::vector<uint8_t>& out) {
    Writer w(out);
    return w.value(v, 0);
}

std::vector<uint8_t> encode(const Value& v) {
    std::vector<uint8_t> out;
    // Every value takes at least one byte, so an empty result can only mean failure.
    if (!write(v, out)) out.clear();
    return out;
}

std::optional<Value> read(const uint8_t* data, size_t size, size_t* used,
                          const Read_limits& limits, Read_cost* cost) {
    // A null pointer counts as empty input. Reader gets the address of a real byte instead, and
    // the read fails at its first marker.
    if (!data) size = 0;
    static const uint8_t none = 0;
    Reader r(data ? data : &none, size, limits);
    int height;
    auto v = r.value(0, height);
    // On failure *used and *cost keep what the caller had in them.
    if (v && used) *used = r.used();
    if (v && cost) *cost = r.cost();
    return v;
}

}  // namespace plat::amf3
