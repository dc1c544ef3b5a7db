/*
 * Checks the layers a saved value passes through as text: AMF3 bytes, a zlib stream, then
 * base64url, along with the number formatting in Func. The lower layers are tested one by one with
 * fixed byte vectors, and the Func tests near the end run the whole chain in both directions.
 * Expected bytes are written as hex text, which the helpers turn into byte vectors and back. The
 * reader is pressed hardest on its limits for depth, length and value count, since a few bytes of
 * input can ask for a very large result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/base64url.h"
#include "core/func.h"
#include "platform/amf3.h"
#include "platform/zlib_codec.h"

using plat::Value;
using plat::Value_array;

namespace {

std::vector<uint8_t> bytes_of(const std::string& s) { return {s.begin(), s.end()}; }

std::vector<uint8_t> hex(const std::string& h) {
    std::vector<uint8_t> out;
    // The step depends on what is found: one character for a space, two for a byte, so "6B61" and
    // "6B 61" read the same. A single character left at the end is ignored.
    for (size_t i = 0; i + 1 < h.size();) {
        if (h[i] == ' ') {
            ++i;
            continue;
        }
        out.push_back(static_cast<uint8_t>(std::stoi(h.substr(i, 2), nullptr, 16)));
        i += 2;
    }
    return out;
}

std::string hex_of(const std::vector<uint8_t>& b) {
    std::string s;
    char buf[4];
    for (size_t i = 0; i < b.size(); ++i) {
        // Four characters hold a space, two digits and the terminator. The first byte gets no
        // space, so the result matches the expected strings exactly.
        std::snprintf(buf, sizeof buf, i ? " %02X" : "%02X", b[i]);
        s += buf;
    }
    return s;
}

Value arr(std::initializer_list<Value> items) { return Value(Value_array(items)); }

}  // namespace

TEST(Base64url, EncodeAndDecodeVectors) {
    struct Enc {
        std::vector<uint8_t> in;
        const char* text;
    };
    // {251, 255} shows the two URL-safe characters: its bits split into 62, 63 and 60, written
    // "-", "_" and "8", and one "." fills the group of four. The same texts are decoded again
    // below.
    const Enc enc[] = {
        {{}, ""},
        {bytes_of("abc"), "YWJj"},
        {bytes_of("ab"), "YWI."},
        {bytes_of("a"), "YQ.."},
        {{251, 255}, "-_8."},
        {{0xFB, 0xEF, 0xBE, 0x00}, "----AA.."},
    };
    for (auto& c : enc) {
        EXPECT_EQ(Base64url::encodeByteArray(c.in), c.text);
        EXPECT_EQ(Base64url::decodeToByteArray(c.text), c.in) << c.text;
    }
    struct Dec {
        const char* text;
        std::vector<uint8_t> out;
    };
    // Decoding stops at the first character outside the alphabet and keeps the whole bytes
    // gathered so far. "YW" before a line break carries 12 bits and yields the one byte "a", while
    // a lone "Y" carries 6 bits and yields nothing. Padding is therefore optional, and "=" ends
    // the text just as "." does.
    const Dec dec[] = {
        {"YWI.", bytes_of("ab")},      {"YWI", bytes_of("ab")},
        {"YWJj.YWJj", bytes_of("abc")}, {"Y", {}},
        {"+/8=", {}},                  {"YWJj YWJj", bytes_of("abc")},
        {"YW\nJj", bytes_of("a")},     {"YWJjYQ=", bytes_of("abca")},
        {"YQ==", bytes_of("a")},       {"\xC3\xA9YWJj", {}},
    };
    for (auto& c : dec) EXPECT_EQ(Base64url::decodeToByteArray(c.text), c.out) << c.text;

    EXPECT_EQ(Base64url::decoding_table()['.'], -1);
    EXPECT_EQ(Base64url::decoding_table()['_'], 63);
    EXPECT_EQ(Base64url::decoding_table()['A'], 0);
}

TEST(Func, RoundVectors) {
    struct Case {
        double x;
        int n;
        double want;
    };
    // Halves go up towards positive infinity, not away from zero: -0.125 scales to -12.5 and
    // becomes -12, giving -0.12, whereas 0.125 gives 0.13. A negative digit count acts like 0, so
    // 7.45 with -1 gives 7 and not 10.
    const Case cases[] = {
        {0.125, 2, 0.13}, {-0.125, 2, -0.12}, {0.0138889, 2, 0.01}, {2.5, 0, 3},
        {-2.5, 0, -2},    {7.45, -1, 7},      {1.0, 12, 1.0},
    };
    for (auto& c : cases) EXPECT_DOUBLE_EQ(Func::round(c.x, c.n), c.want) << c.x << " " << c.n;
    EXPECT_TRUE(std::isnan(Func::round(std::nan(""), 2)));
}

TEST(Func, AdjNumberVectors) {
    struct Case {
        double x;
        const char* want;
    };
    // Fractions are cut off, not rounded. Separators appear up to 999,999,999,999; from 10^12 the
    // text is "0". Negative numbers get no separators.
    const Case cases[] = {
        {0, "0"},
        {999.9, "999"},
        {1005, "1,005"},
        {1000, "1,000"},
        {12345.67, "12,345"},
        {1000050, "1,000,050"},
        {1000000000, "1,000,000,000"},
        {1002003004, "1,002,003,004"},
        {999999999999.0, "999,999,999,999"},
        {1000000000000.0, "0"},
        {-1500, "-1500"},
        {std::nan(""), "0"},
        {-1e20, "-2147483648"},  // saturates instead of wrapping
    };
    for (auto& c : cases) EXPECT_EQ(Func::adj_number(c.x), c.want) << c.x;
    EXPECT_EQ(Func::add_zero(5), "005");
    EXPECT_EQ(Func::add_zero(42), "042");
    EXPECT_EQ(Func::add_zero(123), "123");
}

TEST(Func, TransKVectors) {
    struct Case {
        int64_t v;
        int mode;
        const char* want;
    };
    // The mode sets how many digits are shown in full: 10000 is already "10K" in mode 4, but mode
    // 5 waits until 100000. Both modes are at M by 10000000. The divided value is truncated, so
    // 9999999 gives "9999K". Mode 3 gives an empty text, and a negative value is printed
    // unshortened.
    const Case cases[] = {
        {9999, 4, "9999"},
        {10000, 4, "10K"},
        {9999999, 4, "9999K"},
        {10000000, 4, "10M"},
        {99999, 5, "99999"},
        {100000, 5, "100K"},
        {10000000, 5, "10M"},
        {-50000, 4, "-50000"},
        {10000, 3, ""},
        // Experience past 2^31 stays positive.
        {(int64_t(1) << 32) + 10000, 4, "4294M"},
        {int64_t(1) << 31, 4, "2147M"},
        {999999999999, 4, "999999M"},
    };
    for (auto& c : cases) EXPECT_EQ(Func::trans_k(c.v, c.mode), c.want) << c.v << " " << c.mode;
}

TEST(Amf3, WriterByteVectors) {
    struct Case {
        Value v;
        const char* bytes;
    };
    // Integers use 7 bits a byte, high part first, with the top bit meaning that more follows; a
    // fourth byte carries 8 bits. That leaves 29 bits, so 2^28 - 1 is the largest int and 2^28 is
    // written as a double. Lengths are shifted left with a low 1 for inline data: "hi" has length
    // 2 and header 05. A repeated string becomes a reference such as 06 00, and member names share
    // that table with string values. The empty string is written as 01 each time and takes no
    // place in it.
    const Case cases[] = {
        {Value(), "00"},
        {Value(plat::Null{}), "01"},
        {Value(false), "02"},
        {Value(true), "03"},
        {Value(0), "04 00"},
        {Value(0x7F), "04 7F"},
        {Value(0x80), "04 81 00"},
        {Value(0x3FFF), "04 FF 7F"},
        {Value(0x4000), "04 81 80 00"},
        {Value(0x1FFFFF), "04 FF FF 7F"},
        {Value(0x200000), "04 80 C0 80 00"},
        {Value((1 << 28) - 1), "04 BF FF FF FF"},
        {Value(-1), "04 FF FF FF FF"},
        {Value(-(1 << 28)), "04 C0 80 80 00"},
        {Value(1 << 28), "05 41 B0 00 00 00 00 00 00"},
        {Value(-(1 << 28) - 1), "05 C1 B0 00 00 01 00 00 00"},
        {Value(1.5), "05 3F F8 00 00 00 00 00 00"},
        {Value(2.0), "05 40 00 00 00 00 00 00 00"},
        {Value(""), "06 01"},
        {Value("hi"), "06 05 68 69"},
        {arr({}), "09 01 01"},
        {arr({"a", "a", "", ""}), "09 09 01 06 03 61 06 00 06 01 06 01"},
        {arr({1, Value()}), "09 05 01 04 01 00"},
        {Value::object({{"a", 1}}), "0A 0B 01 03 61 04 01 01"},
        {Value::object({{"a", "a"}, {"b", arr({})}}), "0A 0B 01 03 61 06 00 03 62 09 01 01 01"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(hex_of(plat::amf3::encode(c.v)), c.bytes) << c.v.type_name();
        auto back = plat::amf3::read(hex(c.bytes));
        ASSERT_TRUE(back) << c.bytes;
        // Ints outside the U29 range come back as reals of the same value.
        if (c.v.is_int() && back->is_number())
            EXPECT_EQ(back->as_number(), c.v.as_number());
        else
            EXPECT_EQ(*back, c.v) << c.bytes;
    }
}

TEST(Amf3, ReaderTakesReferencesAndTraits) {
    Value a1 = Value::object({{"a", 1}});
    struct Case {
        const char* what;
        const char* bytes;
        Value want;
    };
    // References count containers in the order they open: in "0A 02" the 2 is index 1 shifted
    // left, since index 0 is the outer array. An object header packs flags below its sealed member
    // count. 0x23 is inline object, inline traits, not dynamic, count 2; 0x2B adds the dynamic
    // flag, so named members follow until an empty name. 0x01 is a new object reusing trait set 0.
    const Case cases[] = {
        {"string ref", "09 05 01 06 05 68 69 06 00", arr({"hi", "hi"})},
        {"member name as string ref", "09 05 01 06 03 61 0A 0B 01 00 04 01 01", arr({"a", a1})},
        {"object ref", "09 05 01 0A 0B 01 03 61 04 01 01 0A 02", arr({a1, a1})},
        {"array ref", "09 05 01 09 03 01 04 07 09 02", arr({arr({7}), arr({7})})},
        {"outer array ref after it ends", "09 05 01 09 03 01 04 07 09 02", arr({arr({7}), arr({7})})},
        {"trait ref", "09 05 01 0A 0B 01 03 61 04 01 01 0A 01 00 04 02 01",
         arr({a1, Value::object({{"a", 2}})})},
        {"sealed traits, class name dropped", "0A 23 03 50 03 78 03 79 04 01 04 02",
         Value::object({{"x", 1}, {"y", 2}})},
        {"sealed and dynamic", "0A 2B 03 50 03 78 03 79 04 01 04 02 03 7A 04 03 01",
         Value::object({{"x", 1}, {"y", 2}, {"z", 3}})},
        {"sealed trait ref", "09 05 01 0A 13 03 50 03 78 04 01 0A 01 04 05",
         arr({Value::object({{"x", 1}}), Value::object({{"x", 5}})})},
        {"repeated member keeps the last", "0A 0B 01 03 61 04 01 00 04 02 01",
         Value::object({{"a", 2}})},
        {"trailing bytes left alone", "04 05 FF FF", Value(5)},
    };
    for (auto& c : cases) {
        auto v = plat::amf3::read(hex(c.bytes));
        ASSERT_TRUE(v) << c.what;
        EXPECT_EQ(*v, c.want) << c.what;
    }
    // A large record repeating its first member name.
    std::string many = "0A 0B 01";
    plat::Value_fields want;
    // The names "ka" to "kt" enter the string table as 0 to 19. The values stay below 0x80, so one
    // byte holds each. The first wanted value is 99 because the repeat appended below replaces 0.
    for (int i = 0; i < 20; ++i) {
        char buf[32];
        std::snprintf(buf, sizeof buf, " 05 6B%02X 04 %02X", 'a' + i, i);
        many += buf;
        want.emplace_back(std::string("k") + char('a' + i), i == 0 ? 99 : i);
    }
    many += " 00 04 63 01";  // "ka" again (string ref 0) = 99
    auto large = plat::amf3::read(hex(many));
    ASSERT_TRUE(large);
    EXPECT_EQ(*large, Value::object(want));

    // A reference is a copy, not a shared value.
    auto v = plat::amf3::read(hex("09 05 01 09 03 01 04 07 09 02"));
    ASSERT_TRUE(v);
    v->array_mut()[0].array_mut()[0] = Value(8);
    EXPECT_EQ(v->array()[1], arr({7}));

    size_t used = 0;
    auto t = hex("04 05 FF FF");
    ASSERT_TRUE(plat::amf3::read(t.data(), t.size(), &used));
    EXPECT_EQ(used, 2u);
}

namespace {

// n arrays nested, the innermost holding one int.
std::string nested(int n) {
    std::string s;
    // Each level is an array of one dense element (03) whose associative part ends at once (01);
    // nested(1) is therefore an array holding 0.
    for (int i = 0; i < n; ++i) s += "09 03 01 ";
    return s + "04 00";
}

}  // namespace

TEST(Amf3, MalformedInputFailsCleanly) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Lengths and counts must be checked against the input before they are used, or the huge ones
    // would drive a huge allocation. A reference to a container still being read is refused as
    // well, because its contents are not complete and a copy could not be made. In the last row
    // the referenced array has max_depth - 1 levels and sits below two others, which makes
    // max_depth + 1.
    const Case cases[] = {
        {"empty", ""},
        {"integer cut short", "04"},
        {"U29 cut short", "04 81 80"},
        {"double cut short", "05 3F F8 00"},
        {"double one byte short", "05 3F F8 00 00 00 00 00"},
        {"double cut short in an array", "09 03 01 05 3F F8 00 00 00 00 00"},
        {"string longer than input", "06 07 61"},
        {"huge string length", "06 FF FF FF FF"},
        {"string ref with empty table", "06 02"},
        {"string ref past table", "09 05 01 06 03 61 06 02"},
        {"huge array count", "09 FF FF FF FF 01"},
        {"array cut short", "09 05 01 04 01"},
        {"associative part cut short", "09 01 03 6B"},
        {"object ref with no objects", "0A 02"},
        {"array ref to itself", "09 03 01 09 00"},
        {"object ref to itself", "0A 0B 01 03 61 0A 00 01"},
        {"trait ref with no traits", "0A 05"},
        {"externalizable traits", "0A 07 03 50"},
        {"huge sealed count", "0A FF FF FF F3 01"},
        {"object cut short after name", "0A 0B 01 03 61"},
        {"object without member end", "0A 0B 01 03 61 04 01"},
        {"date (unsupported)", "08 01 00 00 00 00 00 00 00 00"},
        {"byte array (unsupported)", "0C 03 00"},
        {"unknown marker", "FF"},
        {"nested deeper than allowed", nested(plat::amf3::max_depth + 1)},
        {"nested object deeper than allowed",
         [] {
             std::string s = "0A 0B 01 03 61 ";
             // One object is already open, so max_depth more make one level too many. The inner
             // names are references to the "a" of the first.
             for (int i = 1; i <= plat::amf3::max_depth; ++i) s += "0A 0B 01 00 ";
             return s + "04 00";
         }()},
        // A shallow reference to a deep array lands too deep when placed at depth 2.
        {"reference lands too deep",
         "09 05 01 " + nested(plat::amf3::max_depth - 1) + " 09 03 01 09 02"},
    };
    for (auto& c : cases) EXPECT_FALSE(plat::amf3::read(hex(c.bytes))) << c.what;
    // The limit is inclusive: exactly max_depth levels are accepted.
    EXPECT_TRUE(plat::amf3::read(hex(nested(plat::amf3::max_depth))));

    // References are charged as the copies they make, so a few bytes cannot blow up.
    auto five = hex("09 07 01 09 0B 01 04 01 04 02 04 03 04 04 04 05 09 02 09 02");
    EXPECT_TRUE(plat::amf3::read(five.data(), five.size()));
    plat::amf3::Read_limits tight;
    tight.max_values = 12;
    EXPECT_FALSE(plat::amf3::read(five.data(), five.size(), nullptr, tight));
    auto str_refs = hex("09 07 01 06 0B 61 62 63 64 65 06 00 06 00");
    tight = {};
    // "abcde" is stored once and referenced twice, so it is charged 15 bytes against 12. The
    // limits were reset just before, which leaves the string limit as the one under test.
    tight.max_string_bytes = 12;
    EXPECT_FALSE(plat::amf3::read(str_refs.data(), str_refs.size(), nullptr, tight));
    EXPECT_TRUE(plat::amf3::read(str_refs));

    // The writer refuses what the reader would refuse.
    Value deep = Value(0);
    for (int i = 0; i < plat::amf3::max_depth + 1; ++i) deep = arr({deep});
    std::vector<uint8_t> out;
    EXPECT_FALSE(plat::amf3::write(deep, out));
    EXPECT_TRUE(plat::amf3::encode(deep).empty());
    // An empty member name has the same byte as the end-of-members mark, so such a record could
    // not be read back. encode reports refusal with an empty vector, which is unambiguous because
    // a real value has at least its marker byte.
    EXPECT_TRUE(plat::amf3::encode(Value::object({{"", 1}})).empty());
}

namespace {

// The hex of a string as an inline AMF3 string (short strings only).
std::string str_hex(const std::string& s) {
    // The length header is one byte, which holds for up to 63 characters; beyond that a second U29
    // byte would be needed.
    std::string h = hex_of({static_cast<uint8_t>(s.size() << 1 | 1)});
    for (unsigned char c : s) h += " " + hex_of({c});
    return h;
}

// An array with no dense part whose associative part holds one key.
std::string keyed(const std::string& key, const std::string& value_hex) {
    return "09 01 " + str_hex(key) + " " + value_hex + " 01";
}

}  // namespace

TEST(Amf3, AssociativePartPlacesElementsLeavingHoles) {
    const Value hole;
    struct Case {
        const char* what;
        std::string bytes;
        Value want;
    };
    // On the wire the associative part precedes the dense elements, although the dense ones take
    // the first positions. In the first row the key "3" gets 4, then the single dense element 1
    // lands at position 0, and positions 1 and 2 stay undefined. The same order explains why a
    // dense element replaces a key inside its range: key "0" puts 9 there and the dense 1 follows.
    const Case cases[] = {
        {"dense part, key past it", "09 03 03 33 04 04 01 04 01", arr({1, hole, hole, 4})},
        {"no dense part", "09 01 03 32 06 03 78 01", arr({hole, hole, "x"})},
        {"leading hole", keyed("1", "04 07"), arr({hole, 7})},
        {"key 0", keyed("0", "04 05"), arr({5})},
        {"dense part, keys next to it and past it", "09 05 03 32 04 03 03 35 04 06 01 04 01 04 02",
         arr({1, 2, 3, hole, hole, 6})},
        {"keys out of order", "09 01 03 34 06 03 61 03 31 06 03 62 01",
         arr({hole, "b", hole, hole, "a"})},
        {"repeated key keeps the last", "09 01 03 31 04 01 00 04 02 01", arr({hole, 2})},
        {"dense element replaces a key inside it", "09 03 03 30 04 09 01 04 01", arr({1})},
        {"keyed array, then a reference to it", "09 05 01 09 01 03 31 04 01 01 09 02",
         arr({arr({hole, 1}), arr({hole, 1})})},
        {"nested as deep as allowed", keyed("0", nested(plat::amf3::max_depth - 1)),
         [] {
             Value v = Value(0);
             for (int i = 0; i < plat::amf3::max_depth; ++i) v = arr({v});
             return v;
         }()},
    };
    for (auto& c : cases) {
        auto v = plat::amf3::read(hex(c.bytes));
        ASSERT_TRUE(v) << c.what;
        EXPECT_EQ(*v, c.want) << c.what;
        // Our writer keeps the holes as undefined elements, so the value reads back the same.
        auto bytes = plat::amf3::encode(*v);
        // An empty result would mean the writer refused the value, for example as too deep.
        ASSERT_FALSE(bytes.empty()) << c.what;
        EXPECT_EQ(plat::amf3::read(bytes), c.want) << c.what;
    }
}

TEST(Amf3, AssociativePartWithOtherKeysOrPastTheLimitsIsRefused) {
    // A position has one spelling, plain decimal digits without sign, space or leading zero. Any
    // other key refuses the whole value; it is not dropped quietly.
    const char* const keys[] = {"k",  "-1", "+1", "01", "00", "1.5", "1e2", " 1",
                                "1 ", "0x1", "\xEF\xBC\x91" /* fullwidth 1 */};
    for (auto key : keys) EXPECT_FALSE(plat::amf3::read(hex(keyed(key, "04 05")))) << key;
    // The keyed array counts as a level of its own, so keyed around nested(max_depth) is one too
    // deep. In the reference row the keyed array has max_depth - 1 levels and the copy lands below
    // two arrays.
    const std::pair<const char*, std::string> cases[] = {
        {"a dense part and a named key", "09 03 03 6B 04 05 01 04 09"},
        {"a position, then a named key", "09 01 03 33 04 04 03 6B 04 05 01"},
        {"keyed value too deep", keyed("0", nested(plat::amf3::max_depth))},
        {"reference to a keyed array lands too deep",
         "09 05 01 " + keyed("0", nested(plat::amf3::max_depth - 2)) + " 09 03 01 09 02"},
        {"keyed value cut short", "09 01 03 31 04"},
    };
    for (auto& [what, bytes] : cases) EXPECT_FALSE(plat::amf3::read(hex(bytes))) << what;

    // Every limit holds for keyed positions. Keys below max_length place their value; the
    // array then reaches the limit at most.
    auto read_with = [](const std::string& bytes, const plat::amf3::Read_limits& lim) {
        auto b = hex(bytes);
        return plat::amf3::read(b.data(), b.size(), nullptr, lim);
    };
    plat::amf3::Read_limits four;
    four.max_length = 4;
    // Key "3" needs a length of 4, which is just allowed; key "4" would need 5.
    auto at_limit = read_with(keyed("3", "04 01"), four);
    ASSERT_TRUE(at_limit);
    EXPECT_EQ(*at_limit, arr({Value(), Value(), Value(), 1}));
    EXPECT_EQ(plat::amf3::read(plat::amf3::encode(*at_limit)), *at_limit);
    EXPECT_FALSE(read_with(keyed("4", "04 01"), four));
    EXPECT_FALSE(read_with("09 0B 01 04 01 04 02 04 03 04 04 04 05", four));  // dense part too

    // Huge keys make no huge array, however many values the limits allow.
    plat::amf3::Read_limits open;
    // Lifting the value limit shows that something else must stop a huge position. The second key
    // has 23 digits and does not fit in 64 bits, so it must be refused and not wrap to a small
    // index.
    open.max_values = SIZE_MAX;
    EXPECT_FALSE(read_with(keyed("4000000000", "04 01"), open));
    EXPECT_FALSE(read_with(keyed("99999999999999999999999", "04 01"), open));
    // Holes are values: a few bytes cannot ask for two million of them.
    const std::string two_million = keyed("2000000", "04 01");
    EXPECT_FALSE(read_with(two_million, plat::amf3::limits_for_input(hex(two_million).size())));
    // A reference to a sparse array is charged its holes again.
    const std::string ref_twice = "09 05 01 " + keyed("99", "04 01") + " 09 02";
    plat::amf3::Read_limits tight;
    // Key "99" makes 100 positions, and the reference makes 100 more: 150 is enough for one copy,
    // 250 for both.
    tight.max_values = 150;
    EXPECT_FALSE(read_with(ref_twice, tight));
    tight.max_values = 250;
    auto both = read_with(ref_twice, tight);
    ASSERT_TRUE(both);
    EXPECT_EQ(both->array()[1].array().size(), 100u);
}

TEST(Zlib, RoundTripAndBadStreams) {
    const std::vector<uint8_t> text = bytes_of("a small save, a small save, a small save");
    auto packed = plat::zlib::compress(text);
    ASSERT_GE(packed.size(), 6u);
    EXPECT_EQ(packed[0], 0x78);  // zlib header
    EXPECT_EQ(plat::zlib::inflate(packed), text);
    EXPECT_EQ(plat::zlib::inflate(plat::zlib::compress(std::vector<uint8_t>{})),
              std::vector<uint8_t>{});

    auto damaged = packed;
    damaged.back() ^= 0x01;  // Adler-32 trailer
    auto cut = packed;
    // The checksum takes the last four bytes, so this cut leaves the compressed data intact and
    // just the trailer incomplete.
    cut.resize(cut.size() - 3);
    auto trailing = packed;
    trailing.push_back(0);
    // Skips the two header bytes; a bare deflate stream must not be accepted.
    auto raw_deflate = std::vector<uint8_t>(packed.begin() + 2, packed.end());
    const std::pair<const char*, std::vector<uint8_t>> bad[] = {
        {"not zlib", bytes_of("hello")}, {"empty", {}},        {"bad checksum", damaged},
        {"cut short", cut},              {"trailing bytes", trailing}, {"no header", raw_deflate},
    };
    for (auto& [what, b] : bad) EXPECT_FALSE(plat::zlib::inflate(b)) << what;

    const std::vector<uint8_t> zeros(2 << 20, 0);
    auto bomb = plat::zlib::compress(zeros);
    EXPECT_LT(bomb.size(), 10000u);
    // The size limit is inclusive: one byte less than the content fails, the exact size succeeds.
    // The stream itself is under 10,000 bytes, so its length says little about what it unpacks to.
    EXPECT_FALSE(plat::zlib::inflate(bomb, zeros.size() - 1));
    EXPECT_EQ(plat::zlib::inflate(bomb, zeros.size()), zeros);
    const std::vector<uint8_t> big(plat::zlib::default_max_inflated + 1, 7);
    EXPECT_FALSE(plat::zlib::inflate(plat::zlib::compress(big)));
}

namespace {

// A mixed value with holes, nested arrays, a record, non-ASCII text and numbers at the edges. It
// contains a NaN, so the comparisons below rely on Value's == treating NaN as equal to itself.
Value save_like() {
    Value stone = Value::object({{"no", 12},
                                 {"lock_yn", false},
                                 {"effect_arr", arr({0, 7, 9})},
                                 {"effect_num_arr", arr({0, 1.25, 300000000})},
                                 {"name", "\xE7\x9F\xB3"}});
    return arr({Value(), stone, arr({arr({1, 2}), arr({})}), -(1 << 28), 1e300, std::nan(""),
                "", "text", true, Value(plat::Null{})});
}

}  // namespace

TEST(Func, CloneAndCloudTextRoundTrip) {
    // 300000000 does not fit the serialiser's 29-bit ints and comes back as a real.
    Value want = save_like();
    want.array_mut()[1].set("effect_num_arr", arr({0, 1.25, 300000000.0}));

    Value original = save_like();
    // clone goes through the serialiser, which is why the copy is compared with the adjusted value
    // and not with the original.
    Value copy = Func::clone(original);
    EXPECT_EQ(copy, want);
    // Nothing is shared: changing the original leaves the copy alone.
    original.array_mut()[1].set("no", Value(13));
    original.array_mut()[2].array_mut()[0].array_mut()[0] = Value(5);
    EXPECT_EQ(copy.array()[1].get("no")->as_int(), 12);
    EXPECT_EQ(copy.array()[2].array()[0].array()[0].as_int(), 1);

    Value fresh = save_like();
    std::string text = Func::trans_arr_to_base64url(fresh);
    EXPECT_EQ(text.find_first_not_of(Base64url::alphabet() + "."), std::string::npos);
    auto back = Func::trans_base64url_to_arr(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, want);
    EXPECT_EQ(Func::trans_byte(fresh), plat::amf3::encode(fresh));

    Value deep = Value(0);
    // One level more than the writer accepts; clone then yields undefined, so a caller must be
    // ready for that.
    for (int i = 0; i < plat::amf3::max_depth + 1; ++i) deep = arr({deep});
    EXPECT_TRUE(Func::clone(deep).is_undefined());
}

TEST(Func, CloudTextThatHoldsNoArray) {
    auto text_of = [](const std::vector<uint8_t>& amf) {
        return Base64url::encodeByteArray(plat::zlib::compress(amf));
    };
    // Each row fails at a different stage: no bytes after decoding, a bad zlib stream, bad AMF3,
    // or a sound value that is no array. "!!!!" decodes to nothing because "!" is outside the
    // alphabet, and text_of({}) is a valid stream with no value in it.
    const std::pair<const char*, std::string> cases[] = {
        {"empty text", ""},
        {"not zlib", Base64url::encodeByteArray(bytes_of("abcdef"))},
        {"a record, not an array", text_of(plat::amf3::encode(Value::object({{"a", 1}})))},
        {"a number", text_of(plat::amf3::encode(Value(3)))},
        {"no value", text_of({})},
        {"malformed value", text_of(hex("09 FF FF FF FF 01"))},
        {"an array with a named key", text_of(hex("09 01 03 33 04 04 03 6B 04 05 01"))},
        {"text cut inside", Func::trans_arr_to_base64url(save_like()).substr(0, 20)},
        {"garbage", "!!!!"},
    };
    for (auto& [what, text] : cases) EXPECT_FALSE(Func::trans_base64url_to_arr(text)) << what;
    // An empty array is a result, distinct from the missing value returned on failure.
    EXPECT_EQ(Func::trans_base64url_to_arr(text_of(plat::amf3::encode(arr({})))), arr({}));
    EXPECT_EQ(Func::trans_base64url_to_arr(text_of(hex("09 03 03 33 04 04 01 04 01"))),
              arr({1, Value(), Value(), 4}));
}

TEST(Func, LongListsCopyAndTravelButReferencesCannotBlowUp) {
    // 1,000 more than 2^20, the reader's default value count, so clone must allow more than that
    // default for a long list.
    const size_t n = (size_t(1) << 20) + 1000;
    Value long_list(Value_array(n, Value(false)));
    EXPECT_EQ(Func::clone(long_list).array().size(), n);
    // A cloud text carries what it holds: one value over and over packs a thousand to one,
    // more than a text may grow, while a list of as many counts travels.
    Value_array counts;
    for (size_t k = 0; k < n; ++k) counts.emplace_back(int(k));
    auto back = Func::trans_base64url_to_arr(Func::trans_arr_to_base64url(Value(counts)));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->array().size(), n);

    // 1,000 ints, then 2,000 references to them: a few kilobytes asking for 2 million values.
    std::vector<uint8_t> amf = {0x09, 0x9F, 0x23, 0x01};  // 2001 entries
    amf.insert(amf.end(), {0x09, 0x8F, 0x51, 0x01});      // 1000 entries
    for (int i = 0; i < 1000; ++i) amf.insert(amf.end(), {0x04, 0x01});
    for (int i = 0; i < 2000; ++i) amf.insert(amf.end(), {0x09, 0x02});
    plat::amf3::Read_limits wide;
    // The wide limit of 2^24 lets the same bytes through, which proves that the refusal below
    // comes from the limit scaled to the input size and not from a malformed stream.
    wide.max_values = size_t(1) << 24;
    ASSERT_TRUE(plat::amf3::read(amf.data(), amf.size(), nullptr, wide));  // well formed
    EXPECT_FALSE(plat::amf3::read(amf.data(), amf.size(), nullptr,
                                  plat::amf3::limits_for_input(amf.size())));
    const std::string text = Base64url::encodeByteArray(plat::zlib::compress(amf));
    EXPECT_FALSE(Func::trans_base64url_to_arr(text));
}
