#include "online/darozaz_mc.h"

#include "core/data.h"
#include "core/field_text.h"
#include "core/func.h"
#include "core/lang.h"
#include "core/main.h"
#include "core/sud.h"
#include "model/enemy.h"
#include "model/game_run_flags.h"
#include "model/shop.h"
#include "online/player_identity.h"
#include "online/server_clock.h"

namespace {

// A field as text; a missing one is "", which matches no literal the rows test.
const std::string& field(const plat::Answer_fields& a, const char* name) {
    static const std::string none;
    auto it = a.find(name);
    return it == a.end() ? none : it->second;
}

}  // namespace

Darozaz_mc::Darozaz_mc()
    : Request_screen(0.8, online::text_in_middle),
      now_platform(Main::platform),
      now_version(int32_t(Main::version_code())) {
    // Values that fail their check are not sent: the save is flagged and the login ends with
    // a message, so the start never waits on a request that was never made.
    if (!Shop::verify_coin_yn() || !Main::verify_login_times_yn() || !Shop::verify_gem_yn() ||
        !Enemy::verify_enemy_lv_yn()) {
        Func::hero_zeros();
        show_failure(Lang::text_unknow_error);
        end();
        return;
    }
    using core::real_text;
    using core::whole_text;
    post("grb_login_v1.php",
         {{"login_cmd", "1"},
          {"now_platform", whole_text(now_platform)},
          {"now_version", whole_text(now_version)},
          {"player_no_str_1", Main::player_no_str_1},
          {"player_no_str_2", Main::player_no_str_2},
          {"player_no_str_3", Main::player_no_str_3},
          {"check_code", whole_text(Main::check_code)},
          {"coin_num", real_text(Shop::coin_num)},
          {"login_times", whole_text(Main::login_times)},
          {"service_a", whole_text(Shop::service_a)},
          {"flow", whole_text(Shop::flow)},
          {"gem_num", whole_text(Shop::gem_num)},
          {"high_score", whole_text(Enemy::enemy_lv)},
          {"c_num", whole_text(Shop::c_num)},
          {"cc_num", whole_text(Shop::cc_num)},
          {"uu_num", whole_text(Shop::uu_num)}},
         time_out_1);
}

void Darozaz_mc::failed(Failure f) {
    // Whatever ends the second request ends the login as it stands.
    if (login_cmd == 2) return;
    net_state = 0;
    continue_yn = false;
    switch (f) {
    case Failure::no_network: net_state = 999; break;
    case Failure::time_out: net_state = 998; break;
    case Failure::missing_script: show_failure(Lang::text_database_error); break;
    case Failure::other_status:
    case Failure::unreadable: show_failure(Lang::text_unknow_error); break;
    }
}

void Darozaz_mc::answered(const plat::Answer_fields& a) {
    if (login_cmd == 2) return;  // its answer is not read
    const std::string& state = field(a, "check_database_state");
    const std::string maintenance = Lang::text_database_m + ", " + field(a, "m_content");
    continue_yn = false;
    if (state == "1") {
        if (field(a, "version_new_yn") != "true") {
            net_state = 2;
        } else if (field(a, "black_yn") != "false") {
            net_state = 1;
            show_failure(Lang::text_black_list);
        } else if (field(a, "times_normal_yn") == "true") {
            good_answer(a);
        } else {
            net_state = 0;
            if (field(a, "times_normal_yn") == "false") show_failure(Lang::text_data_re_back);
        }
    } else if (state == "2" && field(a, "announce") == "1") {
        net_state = 3;
        show_failure(maintenance);
    } else if (state == "2") {
        net_state = 4;
        show_failure(Lang::text_database_error);
    } else if (state == "3") {
        net_state = 3;
        show_failure(maintenance);
    } else {
        // An answer of no known kind still ends the login, and says so.
        net_state = 0;
        show_failure(Lang::text_unknow_error);
    }
}

void Darozaz_mc::good_answer(const plat::Answer_fields& a) {
    const bool new_player = Main::player_no_str_1.empty();
    // An identity is taken whole or not at all: a cut or damaged answer must not leave the save
    // with a part of one, which no later start could log in with.
    if (new_player && !(online::identity_of_form(field(a, "play_1"), field(a, "play_2"), field(a, "play_3")) &&
                        online::check_code_of_form(field(a, "check_code")))) {
        net_state = 0;
        show_failure(Lang::text_unknow_error);
        return;
    }
    net_state = 1;
    continue_yn = true;
    update_version_num = core::whole_of(field(a, "update_version_num"));
    online::set_game_clock(field(a, "now_time"));
    // An identity already held is never replaced.
    if (new_player) {
        Main::player_no_str_1 = field(a, "play_1");
        Main::player_no_str_2 = field(a, "play_2");
        Main::player_no_str_3 = field(a, "play_3");
        Main::check_code = core::whole_of(field(a, "check_code"));
    }
    if (field(a, "announce") == "1") show_failure(field(a, "m_content"));
    const int32_t gi_code = core::whole_of(field(a, "gi_code"));
    const int32_t gi_num = core::whole_of(field(a, "gi_num"));
    if (gi_num != 0) {
        Sud::manyhappen_sound.play(Sud::vocontrol_sound_tran);
        if (gi_code == 0 || gi_code == 1) {
            Shop::add_gem(gi_num);
            Game_run_flags::gem_change_yn = true;
            show_failure(Lang::text_get_gem + "(" + std::to_string(gi_num) + ")");
        }
    }
    post_second();
}

void Darozaz_mc::post_second() {
    login_cmd = 2;
    // Counted and stored before the post, so a failed report loses nothing.
    Main::add_login_times(1);
    Data::save_game_login_time(0);
    Data::save_game_flush(0);
    Data::renew_last_good();
    post("grb_login_v1.php",
         {{"login_cmd", "2"},
          {"player_no_str_1", Main::player_no_str_1},
          {"player_no_str_2", Main::player_no_str_2},
          {"player_no_str_3", Main::player_no_str_3},
          {"login_times", core::whole_text(Main::login_times)}},
         time_out_2);
}
