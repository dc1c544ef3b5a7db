#pragma once
// Numbers as plain texts and back: how the server requests write them, how its answers are
// read, and the plain decimals the info panels show.
#include <cstdint>
#include <string>
#include <string_view>

namespace core {

// A whole number as decimal digits, "-" first when negative.
std::string whole_text(int64_t v);
// A real as the shortest plain decimal text that reads back to the same 64-bit value: 2.5,
// 0.0001, 1e21 as its 22 digits, a whole value without a point; -0 is "0". Not-a-number and
// the infinities, which the rules never send, read "NaN", "Infinity", "-Infinity".
std::string real_text(double v);

// The text-to-number rule of answers: white space around the text is ignored and the empty
// text is 0. A decimal number ([+-] digits with an optional point and fraction, an optional
// e/E exponent) gives its value; any other text ("error", "NaN", "Infinity", "0x10", "1 2")
// gives not-a-number, and so does a number too large for a finite 64-bit real, so a field can
// never bring an infinity. One too small to tell from 0 gives 0.
double number_of(std::string_view text);

// A number stored into a whole-number field: cut towards zero and wrapped to 32 bits, so
// 2^31 gives -2^31 and 2^32 + 1 gives 1; not-a-number and the infinities give 0.
int32_t wrap_whole(double v);
inline int32_t whole_of(std::string_view text) { return wrap_whole(number_of(text)); }

}  // namespace core
