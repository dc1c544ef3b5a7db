#pragma once
// Our own line breaker: SDL_ttf's wrapping knows no East Asian rules, so lines are broken here
// and rendered one by one.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace plat::text {

// Width in pixels of a piece of UTF-8 text.
using Measure = std::function<double(std::string_view)>;

// Splits text into lines. "\n" and "\r" each end a line ("\n\r" is two breaks). With max_width
// above 0, lines are wrapped: between any two CJK characters, at spaces between Latin words
// (the spaces at a break are dropped), inside a Latin word only when it alone is too wide. A
// closing punctuation mark never starts a line and an opening one never ends it.
std::vector<std::string> break_lines(std::string_view text, double max_width,
                                     const Measure& measure);

// Decodes one UTF-8 character at i (advancing i); malformed bytes give U+FFFD.
char32_t decode_utf8(std::string_view s, size_t& i);
bool is_cjk(char32_t c);
bool is_closing_punct(char32_t c);
bool is_opening_punct(char32_t c);

}  // namespace plat::text
