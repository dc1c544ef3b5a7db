#pragma once
// JSON text of values with their types, for inspecting a save: every value is printed as
// {"type": T, "value": V} so an int and an equal real stay distinguishable. Types are the names of
// Value::Type ("undefined", "null", "boolean", "integer", "number", "string", "array",
// "object"); arrays list typed elements (holes as undefined, without a value), objects map field
// names to typed values in their stored order. Reals that JSON cannot hold print as the strings
// "NaN", "Infinity" and "-Infinity".
#include <string>

#include "platform/storage.h"
#include "platform/value.h"

namespace plat {

// A JSON string literal; bytes that are not valid UTF-8 become U+FFFD.
std::string json_quote(const std::string& s);
// One typed value on one line.
std::string value_to_json(const Value& v);
// {"slot": name, "keys": {key: typed value, ...}} with one key a line, in the slot's key order.
std::string slot_to_json(const Storage_slot& slot);

// Reads text written by slot_to_json back into slot: every key it holds is removed, then the
// dump's keys are set with their types. False, with the reason in error and the slot left as
// it was, when the text is not such a dump.
bool slot_from_json(const std::string& text, Storage_slot& slot, std::string& error);

}  // namespace plat
