#pragma once
// The wire format of the game's scripts: URL-encoded name=value forms in, the same text out.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace glorb::server {

using Fields = std::map<std::string, std::string, std::less<>>;

// Largest value accepted for a field, by name; every other field gets `other`.
struct FieldLimits {
    size_t max_fields = 40;
    size_t name = 64;
    size_t other = 64;
    std::vector<std::pair<std::string, size_t>> by_name;
    size_t limit_for(std::string_view field) const;
};

enum class FormError { none, malformed, too_many_fields, field_too_long, duplicate_field };

struct FormResult {
    Fields fields;
    FormError error = FormError::none;
    std::string bad_field;  // the field that broke a limit, for the refusal text
};

// Decodes "a=1&b=x%20y" ('+' is a blank). Limits apply to the decoded names and values.
FormResult decode_form(std::string_view body, const FieldLimits& limits);

std::string percent_encode(std::string_view text);

// Builds an answer; fields keep the order they were added in.
class Answer {
public:
    Answer& add(std::string_view name, std::string_view value);
    Answer& add(std::string_view name, int64_t value);
    Answer& flag(std::string_view name, bool yes);  // "true" / "false"
    std::string text() const;

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

// Strict whole number: optional '-', 1 to 18 digits, nothing around it.
std::optional<int64_t> parse_whole(std::string_view text);

}  // namespace glorb::server
