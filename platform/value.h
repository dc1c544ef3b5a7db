#pragma once
// A dynamically typed value as the serialiser and the storage slots keep it: the types the save
// holds (32-bit int, 64-bit real, string, boolean, arrays with holes, anonymous records).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace plat {

class Value;
using Value_array = std::vector<Value>;
// Records keep their fields in insertion order so that serialised bytes are reproducible.
using Value_fields = std::vector<std::pair<std::string, Value>>;

struct Undefined {};
struct Null {};

class Value {
public:
    enum class Type { undefined, null, boolean, integer, number, string, array, object };

    Value() = default;
    Value(Null) : v_(Null{}) {}
    Value(bool b) : v_(b) {}
    Value(int i) : v_(int32_t(i)) {}
    Value(double d) : v_(d) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(Value_array a) : v_(std::make_shared<Value_array>(std::move(a))) {}
    static Value object(Value_fields f = {});

    Type type() const;
    bool is_undefined() const { return type() == Type::undefined; }
    bool is_null() const { return type() == Type::null; }
    bool is_bool() const { return type() == Type::boolean; }
    bool is_int() const { return type() == Type::integer; }
    bool is_number() const { return type() == Type::number; }
    bool is_numeric() const { return is_int() || is_number(); }
    bool is_string() const { return type() == Type::string; }
    bool is_array() const { return type() == Type::array; }
    bool is_object() const { return type() == Type::object; }

    // Lenient readers: a value of another type gives the empty value of the asked type
    // (0, NaN for reals, "", false). as_int converts reals through the one safe helper.
    bool as_bool() const;
    int32_t as_int() const;
    double as_number() const;
    const std::string& as_string() const;

    // Arrays and records are held by shared pointer; copying a Value shares them.
    // Use deep_copy() (or Func::clone) where a copy must not share.
    const Value_array& array() const;  // empty array for non-arrays
    Value_array& array_mut();          // the value must be an array
    const Value_fields& fields() const;
    Value_fields& fields_mut();         // the value must be an object
    const Value* get(const std::string& field) const;  // nullptr when absent or not a record
    void set(const std::string& field, Value v);        // the value must be an object

    Value deep_copy() const;
    bool operator==(const Value& o) const;  // deep, member by member
    std::string type_name() const;

private:
    std::variant<Undefined, Null, bool, int32_t, double, std::string, std::shared_ptr<Value_array>,
                 std::shared_ptr<Value_fields>>
        v_;
};

}  // namespace plat
