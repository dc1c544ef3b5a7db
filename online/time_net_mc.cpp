#include "online/time_net_mc.h"

#include <cmath>

#include "core/data.h"
#include "core/field_text.h"
#include "core/main.h"
#include "model/game_time.h"
#include "model/shop.h"
#include "online/server_clock.h"

namespace {

// A stored cloud time: the number as received; one that is no number reads as unknown (-1).
double cloud_time(const plat::Answer_fields& a, const char* name) {
    auto it = a.find(name);
    const double t = core::number_of(it == a.end() ? std::string_view{} : it->second);
    return std::isfinite(t) ? t : -1;
}

}  // namespace

Time_net_mc::Time_net_mc(int32_t type) : Request_screen(0.2, online::text_in_middle), get_type(type) {
    plat::Form form{{"get_type", core::whole_text(get_type)}};
    // The identity travels only with a resume request of a player whose gem balance fails
    // its check.
    if (get_type == 2 && !Shop::verify_gem_yn()) {
        form.push_back({"player_no_str_1", Main::player_no_str_1});
        form.push_back({"player_no_str_2", Main::player_no_str_2});
        form.push_back({"player_no_str_3", Main::player_no_str_3});
    }
    if (get_type == 3) form.push_back({"email", Data::email});
    post("grb_test_time_net_v1.php", form, time_out);
}

void Time_net_mc::answered(const plat::Answer_fields& a) {
    auto state = a.find("check_database_state");
    if (state == a.end() || state->second != "1") {
        if (get_type == 3) Game_time::last_upload_time = Game_time::last_download_time = -1;
        return;
    }
    auto now = a.find("now_time");
    const std::string_view now_time = now == a.end() ? std::string_view{} : now->second;
    // "error", or anything that is no whole number of seconds, changes nothing at all.
    if (!online::set_game_clock(now_time)) return;
    if (get_type == 3) {
        Game_time::last_upload_time = cloud_time(a, "last_u_time");
        Game_time::last_download_time = cloud_time(a, "last_d_time");
    }
}
