#pragma once
// AMF 3 object serialiser: the byte format of stored slot values, deep copies and cloud texts.
// The writer emits undefined, null, booleans, U29 integers, doubles, strings (with the string
// reference table), dense arrays and anonymous dynamic objects. The reader also takes object,
// trait and array references, sealed traits and arrays with an associative part, and treats
// its input as untrusted: every length, count, index and the nesting depth are bounded.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/value.h"

namespace plat::amf3 {

// Containers nested deeper than this are refused by both the writer and the reader.
inline constexpr int max_depth = 64;

struct Read_limits {
    int max_depth = amf3::max_depth;
    // Values produced in total, references expanded (each reference yields a fresh copy).
    size_t max_values = size_t(1) << 20;
    // String bytes produced in total, references expanded.
    size_t max_string_bytes = size_t(1) << 24;
};

// Limits for reading n bytes whose size is already bounded (a stored value, an inflated cloud
// text). Every value takes at least one byte, so an input without references never produces
// more than n values: such an input is never refused for its count, however long a list the game
// saved (stone lists have no upper length), while references still cannot make it grow beyond
// what n plain bytes could. Member names are charged in full even when sent by reference, hence
// the wider margin on string bytes.
inline Read_limits limits_for_input(size_t n) {
    Read_limits l;
    if (n > l.max_values) l.max_values = n;
    if (n > l.max_string_bytes / 4) l.max_string_bytes = n > SIZE_MAX / 4 ? SIZE_MAX : n * 4;
    return l;
}

// Appends the bytes of one value to out. False (out then holds partial bytes) when the value
// nests deeper than max_depth or a string or array is too long for a U29 length.
bool write(const Value& v, std::vector<uint8_t>& out);
// The bytes of one value; empty when write() would fail.
std::vector<uint8_t> encode(const Value& v);

// Reads one value from the start of the bytes; trailing bytes are left alone and *used (when
// given) says how many were read. Nothing on malformed or over-limit input. The result is a
// tree: a reference gives a deep copy, never a shared or cyclic structure. Class names and the
// associative part of arrays are dropped (records come back as plain records).
std::optional<Value> read(const uint8_t* data, size_t size, size_t* used = nullptr,
                          const Read_limits& limits = {});
inline std::optional<Value> read(const std::vector<uint8_t>& bytes) {
    return read(bytes.data(), bytes.size());
}

}  // namespace plat::amf3
