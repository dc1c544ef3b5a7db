// The daily sign-in calendar: the gifts by sign-ins so far, the day's turn at midnight of the
// game clock (16:00 UTC), a month's end, missed days and a clock that went back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data.h"
#include "core/lang.h"
#include "core/text.h"
#include "model/game_run_flags.h"
#include "model/game_time.h"
#include "model/shop.h"
#include "online/login_mc.h"
#include "tests/support/stage.h"
#include "tests/support/world.h"

namespace {

using Strings = std::vector<std::string>;

// The game clock (server time + 8 h) at a UTC date and time of the server.
double game_clock(int y, int m, int d, int hh, int mm, int ss = 0) {
    // Days from the civil date (proleptic Gregorian).
    y -= m <= 2;
    // C++ division truncates toward zero, so a negative year first loses 399 to round down to its
    // 400-year block. The line above already counts January and February as part of the year
    // before.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    // Months count from March, so a leap day is the last day of its year and shifts no other
    // month. For 2024/2/28 the month is 11 and doy is (153 * 11 + 2) / 5 + 28 - 1 = 364.
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The subtraction makes 1970/1/1 day 0. For 2026/3/5, era is 5 and doe is 9500, which gives
    // day 20517.
    const double days = double(era) * 146097 + doe - 719468;
    return days * 86400 + hh * 3600 + mm * 60 + ss + 28800;
}

// Holds one open calendar at a time. The tests set the stored sign-ins, open the calendar at a
// chosen clock, then read its rows or tap it through the stage.
class Calendar_test : public test_support::Stage_test {
protected:
    Calendar_test() : Stage_test(2) {}
    void TearDown() override {
        // The calendar goes while the base's stage still stands. Left to the destructor, it would
        // outlive the base's TearDown.
        cal.reset();
        Stage_test::TearDown();
    }
    Login_mc& open_at(double clock) {
        // The clock is set before the calendar is built. With game_pass_sec at 0, the game clock
        // is exactly the time given.
        Game_time::login_time = clock;
        Game_time::game_pass_sec = 0;
        // The old calendar is destroyed before the new one is built. The assignment alone would
        // build the new one while the old still lived.
        cal.reset();
        cal = std::make_unique<Login_mc>();
        stage.add(cal->root());
        return *cal;
    }
    // The arrays count their boxes from 1, so the loop starts there and slot 0 is not read.
    Strings row(const std::shared_ptr<Text_mc>* arr) const {
        Strings out;
        for (int c = 1; c <= Login_mc::box_count; ++c) out.push_back(arr[c]->str);
        return out;
    }
    std::unique_ptr<Login_mc> cal;
};

TEST_F(Calendar_test, GiftsGrowWithTheSignInsSoFarUpToFourHundred) {
    // Box c pays 100 * (days + c), at most 400, and is labelled with day days + c. After 2
    // sign-ins box 1 pays 300 and box 2 already 400. The last row needs the label's sum in a type
    // wider than int32_t, as 2147483647 + 1 does not fit.
    const struct {
        int32_t days;
        Strings gifts, labels;
    } cases[] = {
        {0, {"+100", "+200", "+300", "+400", "+400"}, {"Day 1", "Day 2", "Day 3", "Day 4", "Day 5"}},
        {1, {"+200", "+300", "+400", "+400", "+400"}, {"Day 2", "Day 3", "Day 4", "Day 5", "Day 6"}},
        {2, {"+300", "+400", "+400", "+400", "+400"}, {"Day 3", "Day 4", "Day 5", "Day 6", "Day 7"}},
        {3, {"+400", "+400", "+400", "+400", "+400"}, {"Day 4", "Day 5", "Day 6", "Day 7", "Day 8"}},
        {2147483647, {"+400", "+400", "+400", "+400", "+400"},
         {"Day 2147483648", "Day 2147483649", "Day 2147483650", "Day 2147483651", "Day 2147483652"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.days);
        // Slot 1 is the day of the last sign-in and slot 2 the number of sign-ins. Day 0 lies far
        // before the clock below.
        Game_time::login_date_arr = {0, 0, c.days};
        open_at(game_clock(2026, 3, 5, 1, 7));
        EXPECT_EQ(row(cal->gift_arr), c.gifts);
        EXPECT_EQ(row(cal->day_arr), c.labels);
    }
}

// One game across its days: each sign-in pays box 1 of that day and is stored at once.
TEST_F(Calendar_test, SignInsAcrossDayTurnsAMonthEndAndMissedDays) {
    // The rows build on each other, as the stored sign-in carries over. 15:59:59 UTC is 23:59:59
    // on the game clock and one second later the next day begins. So the sign-in at 16:00 on
    // January 30 is that of January 31, and nothing is due at 12:00 UTC on the 31st.
    const struct {
        const char* name;
        double clock;
        bool due;
        int32_t paid;  // gems of the sign-in, 0 when none is due
    } days[] = {
        {"first day", game_clock(2026, 1, 30, 3, 0), true, 100},
        {"same game day, later", game_clock(2026, 1, 30, 15, 59, 59), false, 0},
        {"16:00 UTC: the next game day", game_clock(2026, 1, 30, 16, 0), true, 200},
        {"the month's last game day", game_clock(2026, 1, 31, 12, 0), false, 0},
        {"the first of February", game_clock(2026, 1, 31, 16, 0), true, 300},
        {"five days missed: no reset", game_clock(2026, 2, 6, 17, 0), true, 400},
        {"after three, every day 400", game_clock(2026, 2, 7, 17, 0), true, 400},
    };
    // Gems are compared with what the game held at the start, so only the gifts count: 1400 over
    // the five sign-ins.
    int32_t gems = Shop::gem_num;
    int32_t count = 0;
    for (const auto& d : days) {
        SCOPED_TRACE(d.name);
        open_at(d.clock);
        const int32_t today = int32_t(Game_time::game_day(d.clock));
        EXPECT_EQ(cal->today_login_yn, !d.due);
        EXPECT_EQ(stage.text(Lang::text_sign_in) != nullptr, d.due);
        EXPECT_EQ(stage.pic("cancel_x") != nullptr, !d.due) << "signed in: only the X; due: no way out but signing in";
        const uint32_t first_label = cal->day_arr[1]->textformat.color;
        EXPECT_EQ(first_label, d.due ? Text::textfo28_yel.color : Text::textfo28_whi.color);
        if (!d.due) {
            // The result is dropped here so that the comparison after the tap sees that tap's
            // sound alone.
            stage.effects();
            ASSERT_TRUE(stage.tap_pic("cancel_x"));
            EXPECT_EQ(cal->fun_on, 2);
            EXPECT_EQ(stage.effects(), Strings{"sud_cancel"});
            continue;
        }
        // The log is cleared for each sign-in, so the writes and the flush count below belong to
        // this tap.
        test_support::slot().clear_log();
        Game_run_flags::gem_change_yn = false;
        stage.effects();
        ASSERT_TRUE(stage.tap_text(Lang::text_sign_in));
        EXPECT_EQ(cal->fun_on, 2);
        EXPECT_EQ(stage.effects(), Strings{"sud_manyhappen"});
        gems += d.paid;
        ++count;
        EXPECT_EQ(Shop::gem_num, gems);
        EXPECT_EQ(Game_time::login_date_arr, (std::vector<int32_t>{0, today, count}));
        EXPECT_TRUE(Game_run_flags::gem_change_yn);
        EXPECT_TRUE(test_support::slot().wrote("login_date_arr"));
        EXPECT_TRUE(test_support::slot().wrote("gem_num"));
        // The day and the gems go out in one flush; a second flush, or none, fails the test.
        EXPECT_EQ(test_support::slot().flushes, 1);
    }
}

// When the clock went back, the stored day lies ahead of today. Testing only for the same day
// would let a player sign in again, so a later day has to count as signed in too.
TEST_F(Calendar_test, AStoredDayAfterTodayCountsAsSignedIn) {
    const double clock = game_clock(2026, 3, 5, 1, 7);
    Game_time::login_date_arr = {0, int32_t(Game_time::game_day(clock)) + 3, 4};
    open_at(clock);
    EXPECT_TRUE(cal->today_login_yn);
    EXPECT_FALSE(stage.text(Lang::text_sign_in));
    ASSERT_TRUE(stage.tap_pic("cancel_x"));
    EXPECT_EQ(Game_time::login_date_arr[2], 4) << "a close changes nothing";
}

TEST_F(Calendar_test, TheClockLineIsTheGameClocksDateAndTime) {
    const struct {
        double clock;
        const char* text;
    } cases[] = {
        {game_clock(2026, 3, 5, 1, 7), "2026/3/5   9:07"},  // 01:07 UTC
        {game_clock(2026, 3, 5, 13, 45), "2026/3/5   21:45"},
        {game_clock(2026, 1, 31, 16, 0), "2026/2/1   0:00"},
        {game_clock(2024, 2, 28, 16, 30), "2024/2/29   0:30"},
    };
    for (const auto& c : cases) {
        // The text is tested by itself first, then as drawn on an opened calendar. Hours have no
        // leading zero, minutes do, and the 8 hours can turn the day: 16:30 UTC on 2024/2/28 reads
        // 2024/2/29 0:30.
        EXPECT_EQ(Login_mc::clock_text(int64_t(c.clock)), c.text);
        open_at(c.clock);
        EXPECT_TRUE(stage.text(c.text)) << c.text;
        EXPECT_TRUE(stage.text(Lang::text_gmt_time));
    }
}

}  // namespace
