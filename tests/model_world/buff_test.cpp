/*
 * Tests the timed experience buff, which lives in one five-entry array: percent at 1 and seconds
 * at 3, each followed by its check value, with entry 0 unused. The add functions change a value
 * together with its check, and re_count_buff takes elapsed seconds off and clears both values when
 * time runs out. Tests that write the array directly imitate loaded or altered data.
 */
#include "fixture.h"

#include "core/verify.h"

namespace {

// Adding the negative of what is there brings both values to 0 first, so the new grant replaces
// the old one instead of stacking. A buff with 350 seconds left ends up at 600, not 950. Going
// through the add functions keeps the check values in step.
void grant(int percent, int seconds) {
    Buff::add_buff_ad_exp(-Buff::buff_ad_exp_arr[1]);
    Buff::add_buff_ad_exp_duration(-Buff::buff_ad_exp_arr[3]);
    Buff::add_buff_ad_exp(percent);
    Buff::add_buff_ad_exp_duration(seconds);
}

}  // namespace

using Buff_test = Model_test;

TEST_F(Buff_test, NewGameHasNoBuffAndCountdownDoesNothing) {
    ASSERT_EQ(Buff::buff_ad_exp_arr.size(), 5u);
    EXPECT_EQ(Buff::buff_ad_exp_arr[1], 0);
    EXPECT_EQ(Buff::buff_ad_exp_arr[3], 0);
    EXPECT_TRUE(Buff::verify_buff_ad_exp_yn());
    EXPECT_TRUE(Buff::verify_buff_ad_exp_duration_yn());
    Buff::re_count_buff(1);
    EXPECT_FALSE(Buff::change_buff_yn);
    EXPECT_FALSE(Game_run::buff_refresh_yn);
}

TEST_F(Buff_test, RunsExactlyItsSeconds) {
    grant(50, 600);
    // 599 ticks leave one second with the full percent still in force; the next single tick ends
    // it.
    for (int s = 1; s < 600; ++s) Buff::re_count_buff(1);
    EXPECT_EQ(Buff::buff_ad_exp_arr[3], 1);
    EXPECT_EQ(Buff::buff_ad_exp_arr[1], 50);
    // Cleared so that the flag seen after the next tick can only come from that tick.
    Game_run::buff_refresh_yn = false;
    Buff::re_count_buff(1);
    EXPECT_EQ(Buff::buff_ad_exp_arr[3], 0);
    EXPECT_EQ(Buff::buff_ad_exp_arr[1], 0);
    EXPECT_TRUE(Buff::change_buff_yn);
    EXPECT_TRUE(Game_run::buff_refresh_yn);
    EXPECT_TRUE(Buff::verify_buff_ad_exp_yn());
    EXPECT_TRUE(Buff::verify_buff_ad_exp_duration_yn());
    Game_run::buff_refresh_yn = false;
    Buff::re_count_buff(1);  // over: nothing more
    EXPECT_FALSE(Game_run::buff_refresh_yn);
}

TEST_F(Buff_test, CountdownPastZeroStopsAtZero) {
    grant(50, 5);
    Buff::re_count_buff(40);
    EXPECT_EQ(Buff::buff_ad_exp_arr[3], 0);
    EXPECT_EQ(Buff::buff_ad_exp_arr[1], 0);
    Buff::add_buff_ad_exp(-10);
    EXPECT_EQ(Buff::buff_ad_exp_arr[1], 0);
}

TEST_F(Buff_test, NewGrantReplacesARunningBuff) {
    grant(50, 600);
    for (int s = 0; s < 250; ++s) Buff::re_count_buff(1);
    grant(50, 600);
    EXPECT_EQ(Buff::buff_ad_exp_arr[1], 50);
    EXPECT_EQ(Buff::buff_ad_exp_arr[3], 600);
}

TEST_F(Buff_test, TamperedEntryTripsAndChangesNothing) {
    grant(50, 600);
    Buff::buff_ad_exp_arr[1] = 500;
    Buff::add_buff_ad_exp(1);
    EXPECT_EQ(Buff::buff_ad_exp_arr[1], 500);
    EXPECT_TRUE(Data::black_yn);
    Data::black_yn = false;
    Buff::buff_ad_exp_arr[3] = 99999;
    Buff::add_buff_ad_exp_duration(-1);
    EXPECT_EQ(Buff::buff_ad_exp_arr[3], 99999);
    EXPECT_TRUE(Data::black_yn);
}

TEST_F(Buff_test, ShortArrayFromASaveReadsAsNoBuff) {
    for (size_t n : {0u, 1u, 2u, 3u, 4u}) {
        Buff::buff_ad_exp_arr.assign(n, 0);
        Data::black_yn = false;
        // One countdown call is expected to bring a missing or partial array back to five entries
        // with valid check values, without treating it as altered data.
        Buff::re_count_buff(1);
        ASSERT_EQ(Buff::buff_ad_exp_arr.size(), 5u) << n;
        EXPECT_FALSE(Buff::change_buff_yn) << n;
        EXPECT_TRUE(Buff::verify_buff_ad_exp_duration_yn()) << n;
        EXPECT_FALSE(Data::black_yn) << n;
    }
}

// Entries as a save or a cloud copy may hold them, with valid check values: the countdown
// still ends at 0 percent and 0 seconds.
TEST_F(Buff_test, LoadedEntriesAtTheEdgesOfTheRange) {
    struct Case {
        int32_t percent, seconds, count;
        int32_t percent_after, seconds_after;
    };
    const Case cases[] = {
        {INT32_MIN, 1, 1, 0, 0},
        {INT32_MAX, 1, 1, 0, 0},
        {50, INT32_MAX, INT32_MAX, 0, 0},
    };
    // The rows cover values where simple arithmetic breaks: INT32_MIN has no positive counterpart
    // in 32 bits, so clearing it by adding its negative would overflow. The last row takes the
    // longest possible time off in one call.
    for (const Case& c : cases) {
        Buff::buff_ad_exp_arr = {0, c.percent, core::verify_code(c.percent), c.seconds,
                                 core::verify_code(c.seconds)};
        Data::black_yn = false;
        Buff::re_count_buff(c.count);
        EXPECT_EQ(Buff::buff_ad_exp_arr[1], c.percent_after) << c.percent << "/" << c.count;
        EXPECT_EQ(Buff::buff_ad_exp_arr[3], c.seconds_after) << c.percent << "/" << c.count;
        EXPECT_TRUE(Buff::verify_buff_ad_exp_yn() && Buff::verify_buff_ad_exp_duration_yn());
        EXPECT_FALSE(Data::black_yn);
    }
}

TEST_F(Buff_test, SavesEverySecondWhileRunning) {
    ASSERT_SAVES_OBSERVABLE();
    grant(50, 3);
    for (int s = 1; s <= 5; ++s) {
        // Emptying the log before each tick ties the writes to that tick. With 3 seconds granted,
        // ticks 1 to 3 save, the third being the one that ends the buff, and ticks 4 and 5 write
        // nothing.
        slot->clear_log();
        Buff::re_count_buff(1);
        EXPECT_EQ(slot->wrote("buff_ad_exp_arr"), s <= 3) << s;
        EXPECT_EQ(slot->flushes > 0, s <= 3) << s;
    }
}
