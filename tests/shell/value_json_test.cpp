/*
 * Compares the JSON text of values with exact strings, so key order, spacing and number format all
 * count. Each value becomes an object with a type tag, and arrays and objects hold such tagged
 * entries in turn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/value_json.h"

namespace {

using plat::Value;

TEST(Value_json, TypedValues) {
    // The empty middle element must keep its place, written as an undefined entry without a value
    // key.
    Value holes = Value(plat::Value_array{Value(1), Value(), Value(2.5)});
    // The expected text has name before lv, so output with sorted keys would fail.
    Value record = Value::object({{"name", Value("a\"b")}, {"lv", Value(3)}, {"ok", Value(true)}});
    const struct {
        Value v;
        const char* json;
    } cases[] = {
        {Value(), R"({"type":"undefined"})"},
        {Value(plat::Null{}), R"({"type":"null","value":null})"},
        {Value(false), R"({"type":"boolean","value":false})"},
        {Value(-2147483647 - 1), R"({"type":"integer","value":-2147483648})"},
        // An int and an equal real stay apart.
        {Value(3.0), R"({"type":"number","value":3})"},
        {Value(0.1), R"({"type":"number","value":0.1})"},
        {Value(1e300), R"({"type":"number","value":1e+300})"},
        {Value(std::nan("")), R"({"type":"number","value":"NaN"})"},
        {Value(-std::numeric_limits<double>::infinity()),
         R"({"type":"number","value":"-Infinity"})"},
        {Value("紅寶石、←"), R"({"type":"string","value":"紅寶石、←"})"},
        {Value("q\"\\\n\t\x01"), R"({"type":"string","value":"q\"\\\n\t\u0001"})"},
        // Bytes that are not UTF-8 (a stray continuation, a cut sequence, an overlong slash).
        {Value(std::string("a\x80z\xE7\xB4", 5)),
         R"({"type":"string","value":"a\ufffdz\ufffd\ufffd"})"},
        {Value(std::string("\xC0\xAF")), R"({"type":"string","value":"\ufffd\ufffd"})"},
        {holes,
         R"({"type":"array","value":[{"type":"integer","value":1},{"type":"undefined"},)"
         R"({"type":"number","value":2.5}]})"},
        {record,
         R"({"type":"object","value":{"name":{"type":"string","value":"a\"b"},)"
         R"("lv":{"type":"integer","value":3},"ok":{"type":"boolean","value":true}}})"},
        {Value(plat::Value_array{}), R"({"type":"array","value":[]})"},
    };
    for (const auto& c : cases) EXPECT_EQ(plat::value_to_json(c.v), c.json);
}

}  // namespace
