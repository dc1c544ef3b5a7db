#pragma once
// The player identity as the server issues it: two secrets and the player number, with the
// check code. A login or a download takes an identity only when every part is there and of its
// form, so a cut or damaged answer can never leave the save with a part of one.
#include <string_view>

namespace online {

// A secret: 1 to 64 letters and digits.
bool secret_of_form(std::string_view s);
// The player number: a positive whole number in decimal digits, no leading zero.
bool number_of_form(std::string_view s);
// The check code: a whole number from 0 to 2^31 - 1 in decimal digits.
bool check_code_of_form(std::string_view s);

bool identity_of_form(std::string_view s1, std::string_view s2, std::string_view s3);

}  // namespace online
