/*
 * Drives the game clock through its static fields and checks what follows from it: the current
 * second and day number, the restart of the ad counters, the background type by hour, and the
 * autosave and leave-time marks. Cases write login_time and game_pass_sec straight into the model
 * and then call the function under test. Time moves only through ticks, 36 to a counted second, so
 * no test waits on a real clock. The last test goes through the shared frame clock instead of
 * calling tick itself.
 */
#include "fixture.h"

#include <cmath>

namespace {

// Whole multiples of 36 keep the tick count on a second boundary, so a later call starts a fresh
// second.
void run_seconds(int s) {
    for (int i = 0; i < s * 36; ++i) Game_time::tick();
}

}  // namespace

using Game_time_test = Model_test;

TEST_F(Game_time_test, ClockAndGameDay) {
    struct Case {
        double login;
        int pass;
        int64_t now, day;
    };
    // The clock is login_time plus the counted seconds with the fraction dropped: 1e11 + 0.75 + 3
    // gives 100000000003, and a division by 86,400 gives day 1157407. The NaN row expects 0 and
    // not 40, so an unusable login discards the counted seconds too.
    const Case cases[] = {
        {0, 0, 0, 0},
        {86399, 0, 86399, 0},
        {86399, 1, 86400, 1},  // the day turns on the second the clock reaches 86,400 k
        {86400.0 * 20000 - 1, 0, 86400LL * 20000 - 1, 19999},
        {86400.0 * 20000 - 1, 1, 86400LL * 20000, 20000},
        {2208988800.0 + 28800, 5, 2208988800LL + 28805, 25567},  // past 2^31: no 2038 break
        {1e11 + 0.75, 3, 100000000003, 1157407},
        {NAN, 40, 0, 0},  // error answer stored in login_time
    };
    for (const Case& c : cases) {
        Game_time::login_time = c.login;
        Game_time::game_pass_sec = c.pass;
        Game_time::get_now_time();
        EXPECT_EQ(Game_time::now_time, c.now) << c.login << " + " << c.pass;
        EXPECT_EQ(Game_time::game_day(double(Game_time::now_time)), c.day) << c.login;
    }
    // Converting NaN to an integer is undefined in C++, so game_day has to catch it and answer 0.
    EXPECT_EQ(Game_time::game_day(NAN), 0);
}

TEST_F(Game_time_test, AdCountersRestartOnALaterGameDay) {
    const double day = 86400;
    struct Case {
        const char* what;
        double now, gem_last, exp_last;
        double gem_after, exp_after;
    };
    // Slots 1 and 3 hold the counters, slots 2 and 4 the times they belong to. The day number
    // decides, not a span of 24 hours: an ad one second before day 30 restarts at 30 * day, while
    // one at 30 * day + 10 keeps its 3 at 30 * day + 500.
    const Case cases[] = {
        {"same day", 30 * day + 500, 30 * day + 10, 30 * day + 20, 3, 7},
        {"gem ad yesterday", 30 * day, 30 * day - 1, 30 * day + 0, 0, 7},
        {"exp ad two days ago", 31 * day + 5, 31 * day, 29 * day, 3, 0},
        {"both earlier", 2208988800.0, 1.7e9, 1.7e9, 0, 0},
        {"no server time", NAN, 30 * day, 30 * day, 3, 7},
    };
    for (const Case& c : cases) {
        Game_time::login_time = c.now;
        Game_time::game_pass_sec = 0;
        Game_time::ad_time_arr = {0, 3, c.gem_last, 7, c.exp_last, 0, 0, 0, 0, 1};
        Game_time::recount_ad_time();
        EXPECT_EQ(Game_time::ad_time_arr[1], c.gem_after) << c.what;
        EXPECT_EQ(Game_time::ad_time_arr[3], c.exp_after) << c.what;
        EXPECT_EQ(Game_time::ad_time_arr[9], 1) << c.what;  // consent untouched
    }
    // A short array from a save is widened instead of read past its end.
    Game_time::ad_time_arr = {0, 2};
    // With no gem time in the array, day 10 counts as a later day, so the 2 goes back to 0.
    Game_time::login_time = 10 * day;
    Game_time::recount_ad_time();
    ASSERT_EQ(Game_time::ad_time_arr.size(), 10u);
    EXPECT_EQ(Game_time::ad_time_arr[1], 0);
}

TEST_F(Game_time_test, BackgroundTypeByHour) {
    EXPECT_EQ(Game_time::now_bg_type, 1);  // new game: clock 0 is hour 0
    const int type_by_hour[24] = {1, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1,
                                  1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2};
    for (int h = 0; h < 24; ++h) {
        // 86400.0 * 20000 is an exact day start, so h is the hour with no time zone offset; the
        // 1799 seconds put the reading inside the hour and not on its edge.
        Game_time::login_time = 86400.0 * 20000 + h * 3600 + 1799;
        Game_time::game_pass_sec = 0;
        EXPECT_EQ(Game_time::get_now_bg_type(), type_by_hour[h]) << h;
    }
}

TEST_F(Game_time_test, TickCountsSecondsOnlyOnceStarted) {
    Game_time::login_time = 1.7e9;
    run_seconds(5);
    EXPECT_EQ(Game_time::game_pass_sec, 0);
    Game_time::game_time_start_yn = true;
    // One tick short of a second; the 36th tick below completes it.
    for (int i = 0; i < 35; ++i) Game_time::tick();
    EXPECT_EQ(Game_time::game_pass_sec, 0);
    Game_time::tick();
    EXPECT_EQ(Game_time::game_pass_sec, 1);
}

TEST_F(Game_time_test, AutosaveCountsToTheHourThenStops) {
    Game_time::game_time_start_yn = true;
    Data::autosave_yn = true;
    run_seconds(3599);
    EXPECT_EQ(Game_time::autosave_sec, 3599);
    EXPECT_FALSE(Game_time::run_autosave_yn);
    run_seconds(1);
    EXPECT_TRUE(Game_time::run_autosave_yn);
    // While the flag is up the autosave counter stands still, but game_pass_sec goes on: 3599 + 1
    // + 100 = 3700.
    run_seconds(100);
    EXPECT_EQ(Game_time::autosave_sec, 3600);  // until the upload clears the flag
    EXPECT_EQ(Game_time::game_pass_sec, 3700);
}

TEST_F(Game_time_test, AutosaveDueWhenALoadedCounterIsAlreadyPastTheHour) {
    Game_time::game_time_start_yn = true;
    Data::autosave_yn = true;
    // Starting past 3600 shows that due means at least an hour, not exactly one: 5000 steps to
    // 5001, the flag goes up and the counter freezes there.
    Game_time::autosave_sec = 5000;
    run_seconds(1);
    EXPECT_TRUE(Game_time::run_autosave_yn);
    EXPECT_EQ(Game_time::autosave_sec, 5001);
    run_seconds(5);
    EXPECT_EQ(Game_time::autosave_sec, 5001);
    // A counter at the top of the range neither wraps negative nor stays short of due.
    Game_time::autosave_sec = INT32_MAX;
    // Lowering the flag lets the counter be looked at again, since a raised flag freezes it.
    Game_time::run_autosave_yn = false;
    run_seconds(2);
    EXPECT_EQ(Game_time::autosave_sec, INT32_MAX);
    EXPECT_TRUE(Game_time::run_autosave_yn);
}

TEST_F(Game_time_test, AutosaveOffLeavesTheCounter) {
    Game_time::game_time_start_yn = true;
    Game_time::login_time = 1.7e9;
    // Longer than the hour, so a counter running with autosave off would have raised the flag.
    // 4000 is also a multiple of 10, so the last stamp falls on the final second.
    run_seconds(4000);
    EXPECT_EQ(Game_time::autosave_sec, 0);
    EXPECT_FALSE(Game_time::run_autosave_yn);
    EXPECT_EQ(Game_time::leave_time, 1.7e9 + 4000);  // still stamped
}

TEST_F(Game_time_test, LeaveTimeStampedEveryTenSeconds) {
    Game_time::game_time_start_yn = true;
    Game_time::login_time = 2208988800.0 + 28800;
    // Ten seconds are 360 ticks, so 359 must leave the stamp at 0.
    for (int i = 0; i < 359; ++i) Game_time::tick();
    EXPECT_EQ(Game_time::leave_time, 0);
    Game_time::tick();
    EXPECT_EQ(Game_time::leave_time, 2208988800.0 + 28810);
    run_seconds(10);
    EXPECT_EQ(Game_time::leave_time, 2208988800.0 + 28820);
}

TEST_F(Game_time_test, NoStampWithoutServerTime) {
    // After an error answer the clock is only the counted seconds; stamping them would let the
    // next good login pay the whole span since 1970 as an absence.
    for (double login : {double(NAN), 0.0}) {
        Game_time::init_vars();
        Game_time::game_time_start_yn = true;
        Game_time::leave_time = 1.7e9;
        Game_time::login_time = login;
        // Thirty seconds span three stamping points, and the old leave_time has to survive them
        // all.
        run_seconds(30);
        EXPECT_EQ(Game_time::leave_time, 1.7e9) << login;
        EXPECT_EQ(Game_time::game_pass_sec, 30);
    }
    // With a server time again, offline income pays only the real absence.
    Idle::add_coin_produce_lv(1);
    Game_time::login_time = 1.7e9 + 36;
    // The 30 seconds counted in the loop would otherwise add to the clock and make the absence 66
    // seconds. With 36, level 1 pays 50 * 36 / 3600 = 0.5.
    Game_time::game_pass_sec = 0;
    Idle::count_offline_revenue();
    EXPECT_DOUBLE_EQ(Idle::acc_coin, 0.5);
}

TEST_F(Game_time_test, SavesOfTheTick) {
    ASSERT_SAVES_OBSERVABLE();
    Game_time::game_time_start_yn = true;
    Game_time::login_time = 1.7e9;
    Data::autosave_yn = true;
    int autosaves = 0, stamps = 0;
    for (int s = 1; s <= 3700; ++s) {
        // Clearing the log before each second ties a write to the second that made it. The
        // autosave counter is written at each multiple of 600 and stops at 3600, hence 6 writes;
        // the stamp gives 3700 / 10 = 370.
        slot->clear_log();
        run_seconds(1);
        if (slot->wrote("autosave_sec")) {
            ++autosaves;
            EXPECT_EQ(s % 600, 0) << s;
        }
        if (slot->wrote("leave_time")) {
            ++stamps;
            EXPECT_EQ(s % 10, 0) << s;
        }
    }
    EXPECT_EQ(autosaves, 6);
    EXPECT_EQ(stamps, 370);
}

// The host only sets the start flags; the ticks themselves must already be on the frame clock,
// once each, however often the model was set up.
TEST_F(Game_time_test, SetUpAttachesEachTickOnce) {
    struct Case {
        const char* what;
        int set_ups;
        bool clear_clock_first;
    };
    const Case cases[] = {
        {"one set-up", 1, false},
        {"set up three times", 3, false},
        {"frame clock cleared since the last set-up", 1, true},
    };
    for (const Case& c : cases) {
        if (c.clear_clock_first) plat::Frame_clock::reset();
        for (int i = 0; i < c.set_ups; ++i) {
            Idle::init_vars();
            Game_time::init_vars();
        }
        Idle::add_coin_produce_lv(1);
        Idle::idle_count_start_yn = true;
        Game_time::game_time_start_yn = true;
        Game_time::login_time = 1.7e9;
        // 72 frames are two seconds. A tick attached three times would count 6 seconds instead of
        // 2, and 0.06 coins instead of 0.02.
        for (int f = 0; f < 72; ++f) plat::Frame_clock::tick();
        EXPECT_EQ(Game_time::game_pass_sec, 2) << c.what;
        EXPECT_DOUBLE_EQ(Idle::acc_coin, 0.02) << c.what;
    }
    // The frame clock is shared by the whole process and outlives this test, so both ticks are
    // taken off it here.
    Idle::stop_ticks();
    Game_time::stop_ticks();
}
