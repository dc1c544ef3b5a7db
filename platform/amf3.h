#pragma once
// AMF 3 object serialiser: the byte format of stored slot values, deep copies and cloud texts.
// The writer emits undefined, null, booleans, U29 integers, doubles, strings (with the string
// reference table), dense arrays (holes as undefined) and anonymous dynamic objects. The reader
// also takes object, trait and array references, sealed traits and arrays whose associative part
// holds element positions, and treats its input as untrusted: every length, count, index and the
// nesting depth are bounded.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/value.h"

namespace plat::amf3 {

// Containers nested deeper than this are refused by both the writer and the reader.
inline constexpr int max_depth = 64;
// The most elements an array can have: the writer's U29 element count.
inline constexpr size_t max_length = (size_t(1) << 28) - 1;

struct Read_limits {
    int max_depth = amf3::max_depth;
    // Elements of one array, holes included.
    size_t max_length = amf3::max_length;
    // Values produced in total, references expanded (each reference yields a fresh copy) and
    // holes included.
    size_t max_values = size_t(1) << 20;
    // String bytes produced in total, references expanded.
    size_t max_string_bytes = size_t(1) << 24;
};

// What a read produced, as charged to the limits: a reader of several inputs that share one
// budget takes it off what is left for the next.
struct Read_cost {
    size_t values = 0;
    size_t string_bytes = 0;
};

// Limits for reading n bytes whose size is already bounded (a stored value, an inflated cloud
// text). Every value takes at least one byte, so an input without references never produces
// more than n values: such an input is never refused for its count, however long a list the game
// saved (stone lists have no upper length), while references and the holes an associative part
// leaves still cannot make it grow beyond what n plain bytes could. Member names are charged in
// full even when sent by reference, hence the wider margin on string bytes.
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
// given) says how many were read, *cost (when given) what they produced. Nothing on malformed or
// over-limit input. The result is a tree: a reference gives a deep copy, never a shared or cyclic
// structure. Class names are dropped (records come back as plain records). An array's associative
// part may only hold positions, keys in canonical decimal ("0", "17", not "017" or "+1") below
// max_length: each puts its value at that position, positions nothing was written to are holes,
// and a dense element replaces a keyed value at its position. Any other key is refused, as our
// arrays cannot hold it.
std::optional<Value> read(const uint8_t* data, size_t size, size_t* used = nullptr,
                          const Read_limits& limits = {}, Read_cost* cost = nullptr);
inline std::optional<Value> read(const std::vector<uint8_t>& bytes) {
    return read(bytes.data(), bytes.size());
}

}  // namespace plat::amf3
