/*
 * Checks the idle income model: stores of coins and experience that grow by a credit per running
 * second, by a lump sum for time away and by direct additions, held to a cap that follows from the
 * levels. Tests set levels through the adders, which keep each field's check value in step, and
 * then either tick the model or set the login and leave times and call count_offline_revenue. Save
 * tests read the log of the memory slot to see which keys were written.
 */
#include "fixture.h"

#include <cmath>

#include "core/verify.h"

namespace {

// Reaches absolute levels by adding the difference to the present one. A plain write would leave
// the check value behind, and the next addition would be refused as tampering.
void set_levels(int32_t coin_lv, int32_t coin_limit, int32_t exp_lv, int32_t exp_limit) {
    Idle::add_coin_produce_lv(coin_lv - Idle::coin_produce_lv);
    Idle::add_acc_coin_limit_lv(coin_limit - Idle::acc_coin_limit_lv);
    Idle::add_exp_produce_lv(exp_lv - Idle::exp_produce_lv);
    Idle::add_acc_exp_limit_lv(exp_limit - Idle::acc_exp_limit_lv);
}

// Ticks Idle alone, so the game clock does not move while income runs.
void run_seconds(int s) {
    for (int i = 0; i < s * 36; ++i) Idle::tick();
}

// A valid server clock at a time past 2^31 seconds (the year 2040), stamped as last seen.
constexpr double t2040 = 2208988800.0 + 28800;

}  // namespace

using Idle_test = Model_test;

TEST_F(Idle_test, RatesCreditsAndCaps) {
    struct Case {
        int lv;
        double rate, per_second, per_running_hour, cap_at_0;
    };
    // The rate is 50 times the level squared, and a second's credit is a 3600th of it rounded to
    // two decimals. A running hour therefore differs from the rate: level 1 gives 0.0139, kept as
    // 0.01, or 36 an hour instead of 50; level 2 gives 0.0556, kept as 0.06, or 216 instead of
    // 200. The cap at storage level 0 is two hours of the rate.
    const Case cases[] = {
        {0, 0, 0, 0, 0},
        {1, 50, 0.01, 36, 100},
        {2, 200, 0.06, 216, 400},
        {3, 450, 0.13, 468, 900},
        {200, 2000000, 555.56, 2000016, 4000000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Idle::rate_per_hour(c.lv), c.rate) << c.lv;
        EXPECT_DOUBLE_EQ(Idle::second_credit(c.lv), c.per_second) << c.lv;
        EXPECT_NEAR(Idle::second_credit(c.lv) * 3600, c.per_running_hour, 1e-6) << c.lv;
        EXPECT_DOUBLE_EQ(Idle::cap(c.lv, 0), c.cap_at_0) << c.lv;
    }
    EXPECT_DOUBLE_EQ(Idle::cap(1, 50), 516.67);  // 620 minutes of 50 an hour, two decimals
    // A level from a damaged save must not overflow the whole-number product.
    EXPECT_GT(Idle::rate_per_hour(INT32_MAX), 1e20);
}

TEST_F(Idle_test, NewGameEarnsNothing) {
    Idle::idle_count_start_yn = true;
    run_seconds(100);
    Game_time::login_time = t2040;
    // The second way to earn, a two-hour absence after 100 running seconds; with levels at 0 both
    // rate and cap are 0, so neither pays.
    Game_time::leave_time = t2040 - 7200;
    Idle::count_offline_revenue();
    EXPECT_EQ(Idle::acc_coin, 0);
    EXPECT_EQ(Idle::acc_exp, 0);
    EXPECT_EQ(Idle::coin_cap(), 0);
    EXPECT_EQ(Idle::exp_cap(), 0);
}

TEST_F(Idle_test, TickCountsSecondsOnlyOnceStarted) {
    // Different levels give different credits, 0.13 and 0.01, so a mix-up of the two stores would
    // show.
    set_levels(3, 0, 1, 0);
    run_seconds(10);
    EXPECT_EQ(Idle::acc_coin, 0);  // not started yet
    Idle::idle_count_start_yn = true;
    for (int i = 0; i < 35; ++i) Idle::tick();
    EXPECT_EQ(Idle::acc_coin, 0);
    Idle::tick();
    EXPECT_DOUBLE_EQ(Idle::acc_coin, 0.13);
    EXPECT_DOUBLE_EQ(Idle::acc_exp, 0.01);
    // A tick has to renew the check values along with the stores, or the next addition would trip.
    EXPECT_TRUE(Idle::verify_acc_coin_yn());
    EXPECT_TRUE(Idle::verify_acc_exp_yn());
}

TEST_F(Idle_test, RunningGameReachesTheCapOnlyAfterNearlyThreeHours) {
    set_levels(1, 0, 0, 0);
    Idle::idle_count_start_yn = true;
    // At 0.01 a second the cap of 100 takes 10,000 seconds, though it is only two hours of the
    // nominal rate.
    run_seconds(9999);
    EXPECT_DOUBLE_EQ(Idle::acc_coin, 99.99);
    run_seconds(1);
    EXPECT_DOUBLE_EQ(Idle::acc_coin, 100);
    run_seconds(50);
    EXPECT_DOUBLE_EQ(Idle::acc_coin, 100);
}

TEST_F(Idle_test, OfflineIncome) {
    struct Case {
        const char* what;
        int coin_lv, coin_limit;
        double away, coins;
    };
    // An absence is rounded once over its whole length: 10 s at 50 an hour is 0.139, paid as 0.14,
    // where ten running seconds would give 0.10. Each storage level adds 10 minutes to the base
    // two hours, so level 6 holds 3 h, or 150 coins.
    const Case cases[] = {
        {"2 h fills the cap at once", 1, 0, 7200, 100},
        {"10 s", 1, 0, 10, 0.14},
        {"3 h stops at the 2 h cap", 1, 0, 10800, 100},
        {"3 h fits a bigger store", 1, 6, 10800, 150},
        {"level 3 for 1 h", 3, 0, 3600, 450},
    };
    for (const Case& c : cases) {
        // Empties the stores and levels, or coins from the case before would add to this one.
        Idle::init_vars();
        set_levels(c.coin_lv, c.coin_limit, 2, 0);
        Game_time::login_time = t2040;
        Game_time::game_pass_sec = 0;
        Game_time::leave_time = t2040 - c.away;
        Idle::count_offline_revenue();
        EXPECT_DOUBLE_EQ(Idle::acc_coin, c.coins) << c.what;
        // The expected value comes from absence_credit itself, so this line checks the cap of 400
        // and the use of the experience levels; the coin column holds independent figures.
        EXPECT_DOUBLE_EQ(Idle::acc_exp, std::min(400.0, Idle::absence_credit(2, c.away))) << c.what;
        EXPECT_EQ(Game_time::leave_time, t2040) << c.what;  // stamped with the clock
    }
}

TEST_F(Idle_test, NoServerTimeNoOfflineIncome) {
    set_levels(5, 0, 5, 0);
    struct Case {
        const char* what;
        double login, leave;
    };
    // A negative stamp shows why the login needs its own test: 0 - (-1e9) would look like an
    // absence of 1e9 seconds. Where nothing is paid the stamp must stay as it was.
    const Case cases[] = {
        {"error answer", NAN, 1.7e9},
        {"never logged in", 0, 1.7e9},
        {"never logged in, no stamp yet", 0, 0},
        {"never logged in, damaged negative stamp", 0, -1e9},
        {"error answer, damaged negative stamp", NAN, -1e9},
        {"clock not past the stamp", 1.7e9, 1.7e9},
        {"clock behind the stamp", 1.7e9, 1.8e9},
        {"stamp unreadable", 1.7e9, NAN},
    };
    for (const Case& c : cases) {
        Game_time::login_time = c.login;
        Game_time::leave_time = c.leave;
        Idle::count_offline_revenue();
        EXPECT_EQ(Idle::acc_coin, 0) << c.what;
        EXPECT_EQ(Idle::acc_exp, 0) << c.what;
        // NaN does not compare equal to itself, so an untouched NaN stamp needs isnan.
        if (std::isnan(c.leave)) EXPECT_TRUE(std::isnan(Game_time::leave_time)) << c.what;
        else EXPECT_EQ(Game_time::leave_time, c.leave) << c.what;
    }
}

TEST_F(Idle_test, StoreAdditions) {
    set_levels(3, 0, 0, 0);  // coin cap 900
    Idle::add_acc_coin(12.34);
    Idle::add_acc_coin(-std::floor(Idle::acc_coin));  // collecting leaves the fraction
    EXPECT_DOUBLE_EQ(Idle::acc_coin, 0.34);
    Idle::add_acc_coin(0.005);  // kept to two decimals
    EXPECT_DOUBLE_EQ(Idle::acc_coin, 0.35);
    Idle::add_acc_coin(5000);
    EXPECT_DOUBLE_EQ(Idle::acc_coin, 900);
    Idle::add_acc_coin(-1000);  // no lower limit
    EXPECT_DOUBLE_EQ(Idle::acc_coin, -100);

    // A higher storage level raises the cap for the next addition, not the store.
    Idle::add_acc_coin(2000);
    EXPECT_DOUBLE_EQ(Idle::acc_coin, 900);
    // Storage level 1 holds 130 minutes of 450 an hour, which is the 975 reached below.
    Idle::add_acc_coin_limit_lv(1);
    EXPECT_DOUBLE_EQ(Idle::acc_coin, 900);
    Idle::add_acc_coin(2000);
    EXPECT_DOUBLE_EQ(Idle::acc_coin, 975);
    // Experience store uses its own levels.
    Idle::add_acc_exp(10);
    EXPECT_EQ(Idle::acc_exp, 0);
}

TEST_F(Idle_test, TamperedValuesTripAndChangeNothing) {
    struct Case {
        const char* what;
        void (*tamper)();
        void (*op)();
        bool (*still)();
    };
    // Each row writes a field without its check value, calls the adder and reads the field back.
    // The lambdas capture nothing, which lets them convert to plain function pointers.
    const Case cases[] = {
        {"acc_coin", [] { Idle::acc_coin = 5000; }, [] { Idle::add_acc_coin(1); },
         [] { return Idle::acc_coin == 5000; }},
        {"acc_exp", [] { Idle::acc_exp = 5000; }, [] { Idle::add_acc_exp(1); },
         [] { return Idle::acc_exp == 5000; }},
        {"coin_produce_lv", [] { Idle::coin_produce_lv = 150; }, [] { Idle::add_coin_produce_lv(1); },
         [] { return Idle::coin_produce_lv == 150; }},
        {"exp_produce_lv", [] { Idle::exp_produce_lv = 150; }, [] { Idle::add_exp_produce_lv(1); },
         [] { return Idle::exp_produce_lv == 150; }},
        {"acc_coin_limit_lv", [] { Idle::acc_coin_limit_lv = 40; },
         [] { Idle::add_acc_coin_limit_lv(1); }, [] { return Idle::acc_coin_limit_lv == 40; }},
        {"acc_exp_limit_lv", [] { Idle::acc_exp_limit_lv = 40; },
         [] { Idle::add_acc_exp_limit_lv(1); }, [] { return Idle::acc_exp_limit_lv == 40; }},
    };
    for (const Case& c : cases) {
        Idle::init_vars();
        // Once raised the flag stays up, so without this line later rows would pass on the first
        // row's trip.
        Data::black_yn = false;
        c.tamper();
        c.op();
        EXPECT_TRUE(c.still()) << c.what;
        EXPECT_TRUE(Data::black_yn) << c.what;
    }
    Idle::init_vars();
    EXPECT_TRUE(Idle::verify_acc_coin_yn() && Idle::verify_acc_exp_yn() &&
                Idle::verify_coin_produce_lv_yn() && Idle::verify_exp_produce_lv_yn() &&
                Idle::verify_acc_coin_limit_lv_yn() && Idle::verify_acc_exp_limit_lv_yn());
}

TEST_F(Idle_test, IdleKeysSavedEveryThirdSecond) {
    ASSERT_SAVES_OBSERVABLE();
    set_levels(1, 0, 1, 0);
    Idle::idle_count_start_yn = true;
    std::vector<int> saved_at;
    for (int s = 1; s <= 10; ++s) {
        // Cleared before each second, the log shows that second's flushes alone.
        slot->clear_log();
        run_seconds(1);
        if (slot->flushes > 0) {
            EXPECT_TRUE(slot->wrote("acc_coin"));
            saved_at.push_back(s);
        }
    }
    EXPECT_EQ(saved_at, (std::vector<int>{3, 6, 9}));
}

TEST_F(Idle_test, OfflineIncomeSavesTimeAndIdleKeys) {
    ASSERT_SAVES_OBSERVABLE();
    set_levels(1, 0, 0, 0);
    Game_time::login_time = t2040;
    Game_time::leave_time = t2040 - 60;
    Idle::count_offline_revenue();
    EXPECT_TRUE(slot->wrote("leave_time"));
    EXPECT_TRUE(slot->wrote("acc_coin"));
    // A lower bound, as the test leaves open whether the time and the idle keys go out in one
    // flush or two.
    EXPECT_GE(slot->flushes, 1);
    slot->clear_log();
    Idle::count_offline_revenue();  // the clock has not moved past the new stamp
    EXPECT_EQ(slot->flushes, 0);
}
