#pragma once
// The game clock taken from a server answer's now_time.
#include <string_view>

namespace online {

// Sets the game clock (login_time = now_time + 28,800, counted seconds 0) when the text is a
// finite whole number of seconds from 0 to 2^53; anything else ("error", a missing field, NaN,
// a fraction) leaves the clock on its last good value. Gives whether it was set.
bool set_game_clock(std::string_view now_time);

}  // namespace online
