/*
 * Defines the statics of the run and the functions that give them new-game values, rebuild the
 * language tables and guard the login counter. The counter and its check code are written as a
 * pair, and add_login_times compares the two before it adds, so a counter changed on its own is
 * noticed at the next add.
 */
#include "core/main.h"

#include <limits>

#include "core/cloud_save.h"
#include "core/func.h"
#include "core/verify.h"
#include "model/buff.h"
#include "model/enemy.h"
#include "model/eq.h"
#include "model/evo.h"
#include "model/game_time.h"
#include "model/glorb.h"
#include "model/idle.h"
#include "model/shop.h"
#include "model/skill.h"

int32_t Main::last_version_num_1 = 1;
int32_t Main::last_version_num_2 = 0;
int32_t Main::last_version_num_3 = 0;
int32_t Main::update_version_num = 0;
std::string Main::player_no_str_1;
std::string Main::player_no_str_2;
std::string Main::player_no_str_3;
int32_t Main::check_code = 0;
int32_t Main::login_times = 0;
int32_t Main::login_times_verify = core::verify_code(0);
std::vector<int32_t> Main::new_event_arr(18, 0);
std::vector<int32_t> Main::sp_event_arr(3, 0);
bool Main::msg_on = false;
bool Main::ad_ready_yn = false;
bool Main::check_time_event_yn = true;
bool Main::game_running_yn = false;
int32_t Main::rank_phase = 0;
int32_t Main::get_time_type = 0;

void Main::init_vars_2() {
    rank_phase = 0;
    Glorb::init_vars();
    Enemy::init_vars();
    Skill::init_vars();
    Buff::init_vars();
    Evo::init_vars();
    Idle::init_vars();
    Eq::init_vars();
    Shop::init_vars();
    Game_time::init_vars();
    // assign restores the length as well as the zeros, whatever size the list had before.
    new_event_arr.assign(18, 0);
    sp_event_arr.assign(3, 0);
    login_times = 0;
    // Taken after the counter is set, because the code is computed from its current value.
    login_times_verify = get_login_times_verify();
    player_no_str_1.clear();
    player_no_str_2.clear();
    player_no_str_3.clear();
    Cloud_save::keep_new_game();
}

void Main::init_vars_lang() {
    Enemy::set_base_enemy();
    Skill::set_base_skill();
    Shop::set_base_shop_item();
}

void Main::add_login_times(int32_t n) {
    if (!verify_login_times_yn()) {
        Func::hero_zeros();
        return;
    }
    // Summed in 64 bits and clamped: 2147483647 plus 1 stays 2147483647 instead of overflowing.
    int64_t sum = int64_t(login_times) + n;
    if (sum > std::numeric_limits<int32_t>::max()) sum = std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) sum = std::numeric_limits<int32_t>::min();
    login_times = int32_t(sum);
    // Without this the next add would find a mismatch.
    login_times_verify = get_login_times_verify();
}

bool Main::verify_login_times_yn() { return core::verify_ok(login_times, login_times_verify); }

int32_t Main::get_login_times_verify() { return core::verify_code(login_times); }
