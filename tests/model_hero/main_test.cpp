/*
 * Checks the static state of Main: its constants, the reset to a new game and the guarded login
 * counter. These are plain tests without a fixture, so the statics keep what an earlier test left,
 * and a test that depends on a value sets it first.
 */
#include <gtest/gtest.h>

#include "core/data.h"
#include "core/main.h"
#include "core/verify.h"
#include "model/evo.h"
#include "model/glorb.h"
#include "model/skill.h"

TEST(Main_statics, BuildConstantsAndVersionCodes) {
    EXPECT_EQ(Main::s_width, 720);
    EXPECT_EQ(Main::s_height, 1280);
    EXPECT_EQ(Main::lower_y, 700);
    EXPECT_EQ(Main::fps, 36);
    EXPECT_EQ(Main::version_type, 64);
    EXPECT_EQ(Main::platform, 1);
    EXPECT_EQ(Main::version_code(), 10121);
    // The three parts combine as 1 * 10000 + 1 * 100 + 9 = 10109.
    EXPECT_EQ(Main::version_code(1, 1, 9), 10109);
    EXPECT_EQ(Main::last_version_code(), 10000);  // no save read yet
    EXPECT_TRUE(Main::check_time_event_yn);
    EXPECT_FALSE(Main::game_running_yn);
}

TEST(Main_statics, ModelSetUpGivesTheNewGame) {
    // Each value is moved off its new-game state first, so a reset that init_vars_2 leaves out
    // shows up. new_event_arr also gets the wrong length, 5 instead of 18.
    Main::rank_phase = 9;
    Main::new_event_arr.assign(5, 1);
    Main::sp_event_arr = {1, 1, 1};
    Main::login_times = 40;
    Main::login_times_verify = 1;
    Main::player_no_str_1 = "a";
    Main::player_no_str_2 = "b";
    Main::player_no_str_3 = "c";
    Glorb::glorb.lv = 33;

    Main::init_vars_2();
    EXPECT_EQ(Main::rank_phase, 0);
    EXPECT_EQ(Main::new_event_arr, std::vector<int32_t>(18, 0));
    EXPECT_EQ(Main::sp_event_arr, std::vector<int32_t>(3, 0));
    EXPECT_EQ(Main::login_times, 0);
    EXPECT_TRUE(Main::verify_login_times_yn());
    EXPECT_EQ(Main::player_no_str_1, "");
    EXPECT_EQ(Main::player_no_str_2, "");
    EXPECT_EQ(Main::player_no_str_3, "");
    EXPECT_EQ(Glorb::glorb.lv, 1);
    EXPECT_EQ(Skill::base_skill_arr.size(), 83u);
    EXPECT_EQ(Evo::base_evo_arr.size(), 11u);

    Skill::base_skill_arr.clear();
    Main::init_vars_lang();
    // 82 is the last of the 83 rows, so finding it shows the emptied table was rebuilt to its end.
    EXPECT_EQ(Skill::row(82).idd, 82);
}

TEST(Main_statics, LoginCounterIsGuarded) {
    Data::black_yn = false;
    Main::login_times = 0;
    // Computed from the current login_times, so the count has to be set first.
    Main::login_times_verify = Main::get_login_times_verify();
    Main::add_login_times(1);
    Main::add_login_times(1);
    EXPECT_EQ(Main::login_times, 2);
    EXPECT_TRUE(Main::verify_login_times_yn());
    EXPECT_EQ(Main::login_times_verify, core::verify_code(2));
    EXPECT_FALSE(Data::black_yn);

    Main::login_times = 50;  // edited without its check value
    EXPECT_FALSE(Main::verify_login_times_yn());
    Main::add_login_times(1);
    EXPECT_EQ(Main::login_times, 50);
    EXPECT_TRUE(Data::black_yn);
}
