#include "online/server_clock.h"

#include <cmath>

#include "core/field_text.h"
#include "model/game_time.h"

namespace online {

bool set_game_clock(std::string_view now_time) {
    // The empty text reads 0 by the number rule, but a time that is not there is no time.
    if (now_time.find_first_not_of(" \t\r\n") == std::string_view::npos) return false;
    const double t = core::number_of(now_time);
    if (!std::isfinite(t) || t != std::floor(t) || t < 0 || t > 9007199254740992.0) return false;
    Game_time::login_time = t + 28800;
    Game_time::game_pass_sec = 0;
    return true;
}

}  // namespace online
