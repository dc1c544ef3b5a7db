/*
 * Reads, writes, copies and compares a dynamically typed value held in a variant. Scalars and
 * strings sit in the value itself, arrays and records behind shared pointers, so a write through
 * array_mut, fields_mut or set shows in the values sharing them until deep_copy parts them. The
 * const readers check the type and fall back to an empty result; the mutable ones need the right
 * type beforehand.
 */
#include "platform/value.h"

#include <cmath>

#include "platform/num.h"

namespace plat {

namespace {
// Targets for the readers that return references, so a type mismatch still yields an object that
// outlives the call.
const Value_array empty_array;
const Value_fields empty_fields;
const std::string empty_string;
}  // namespace

Value Value::object(Value_fields f) {
    Value v;
    v.v_ = std::make_shared<Value_fields>(std::move(f));
    return v;
}

// The enum must keep the order of the variant's alternatives, and so must the names in type_name.
Value::Type Value::type() const { return static_cast<Type>(v_.index()); }

bool Value::as_bool() const {
    if (auto* b = std::get_if<bool>(&v_)) return *b;
    return false;
}

int32_t Value::as_int() const {
    if (auto* i = std::get_if<int32_t>(&v_)) return *i;
    if (auto* d = std::get_if<double>(&v_)) return plat::to_int(*d);
    return 0;
}

double Value::as_number() const {
    if (auto* d = std::get_if<double>(&v_)) return *d;
    if (auto* i = std::get_if<int32_t>(&v_)) return *i;
    return std::nan("");
}

const std::string& Value::as_string() const {
    if (auto* s = std::get_if<std::string>(&v_)) return *s;
    return empty_string;
}

const Value_array& Value::array() const {
    if (auto* a = std::get_if<std::shared_ptr<Value_array>>(&v_)) return **a;
    return empty_array;
}

// std::get throws std::bad_variant_access on another type.
Value_array& Value::array_mut() { return *std::get<std::shared_ptr<Value_array>>(v_); }

const Value_fields& Value::fields() const {
    if (auto* f = std::get_if<std::shared_ptr<Value_fields>>(&v_)) return **f;
    return empty_fields;
}

Value_fields& Value::fields_mut() { return *std::get<std::shared_ptr<Value_fields>>(v_); }

const Value* Value::get(const std::string& field) const {
    for (auto& [k, v] : fields())
        if (k == field) return &v;
    return nullptr;
}

void Value::set(const std::string& field, Value v) {
    auto& f = fields_mut();
    for (auto& [k, old] : f)
        if (k == field) {
            // Replacing in place keeps the field's position, and with it the serialised order.
            old = std::move(v);
            return;
        }
    f.emplace_back(field, std::move(v));
}

Value Value::deep_copy() const {
    if (is_array()) {
        Value_array out;
        out.reserve(array().size());
        for (auto& e : array()) out.push_back(e.deep_copy());
        return Value(std::move(out));
    }
    if (is_object()) {
        Value_fields out;
        out.reserve(fields().size());
        for (auto& [k, e] : fields()) out.emplace_back(k, e.deep_copy());
        return object(std::move(out));
    }
    return *this;
}

// The variant's own comparison would compare arrays and records by pointer. Types must match
// first: integer 1 differs from number 1.0.
bool Value::operator==(const Value& o) const {
    if (type() != o.type()) return false;
    switch (type()) {
    case Type::undefined:
    case Type::null: return true;
    case Type::boolean: return as_bool() == o.as_bool();
    case Type::integer: return as_int() == o.as_int();
    case Type::number: {
        double a = as_number(), b = o.as_number();
        return a == b || (std::isnan(a) && std::isnan(b));
    }
    case Type::string: return as_string() == o.as_string();
    case Type::array: return array() == o.array();
    // Field order counts: the same fields in another order are unequal.
    case Type::object: return fields() == o.fields();
    }
    return false;
}

std::string Value::type_name() const {
    static const char* names[] = {"undefined", "null", "Boolean", "int", "Number", "String",
                                  "Array", "Object"};
    return names[v_.index()];
}

}  // namespace plat
