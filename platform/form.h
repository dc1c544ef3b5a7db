#pragma once
// The wire format of the game server: URL-encoded form fields out, URL-encoded name=value
// pairs back. Texts are UTF-8 bytes; encoding and decoding never look at their meaning.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat {

// Name and value pairs in sending order (the server reads them by name).
using Form = std::vector<std::pair<std::string, std::string>>;
// An answer: every field is a text.
using Answer_fields = std::map<std::string, std::string>;

// Percent-encodes every byte except A-Z a-z 0-9 - . _ ~ (a space becomes %20).
std::string url_encode(std::string_view text);
// "name=value" pairs joined by "&", names and values encoded.
std::string encode_form(const Form& form);

// Decodes an answer body. "+" is a space and %XX a byte; empty pieces between "&" are skipped;
// an empty body is an answer without fields. The first of several fields with one name wins,
// so a later copy cannot override what a test already matched. Nothing at all (nullopt) for a
// body that is not name=value text: a piece without "=" or a "%" not followed by two hex
// digits.
std::optional<Answer_fields> decode_answer(std::string_view body);

}  // namespace plat
