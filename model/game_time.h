#pragma once
// The game clock (server time plus the seconds counted since), the leave-time stamp behind
// offline income, the daily sign-in and ad counters, the autosave counter and the page
// background type. The clock never reads the device's time.
#include <cstdint>
#include <vector>

#include "platform/runtime.h"

class Game_time {
public:
    static constexpr int64_t day_sec = 86400;
    static constexpr int32_t autosave_due_sec = 3600;
    static constexpr int32_t autosave_save_sec = 600;

    static double login_time;     // server time + 28,800 s; NaN after an error answer
    static int32_t game_pass_sec;  // seconds counted since login_time was set
    static int64_t now_time;       // the clock, valid after get_now_time (64-bit: no 2038 break)
    static double leave_time;      // clock time last seen running
    static std::vector<int32_t> login_date_arr;  // [unused, day of last sign-in, sign-ins]
    // [0, gem ads today, last gem ad time, exp ads today, last exp ad time, 0, 0, 0, 0, consent]
    static std::vector<double> ad_time_arr;
    static int32_t gem_ad_time_limit;
    static int32_t exp_ad_time_limit;
    static int32_t autosave_sec;
    static bool run_autosave_yn;
    static double last_upload_time;
    static double last_download_time;
    static bool game_time_start_yn;
    static int32_t now_bg_type;

    // The clock holds a server time: login_time is a real number above 0. Until then nothing
    // that measures time against the clock (leave-time stamp, offline income) may run.
    static bool clock_valid_yn();
    // now_time = login_time + game_pass_sec, whole seconds; 0 while login_time is not a number.
    static void get_now_time();
    // Game day of a clock time: floor(t / 86,400).
    static int64_t game_day(double t);
    // Zeroes the ad counters whose last ad was on an earlier game day; saves nothing.
    static void recount_ad_time();
    // 1 for the clock's hours 7-17 and 0, else 2 (hours read as UTC, i.e. UTC+8).
    static int32_t get_now_bg_type();

    // Per-frame handler; does nothing until game_time_start_yn is set.
    static void tick();
    // Attach / detach tick to the platform frame clock (once; a second start is ignored).
    static void start_ticks() {
        if (!tick_sub) tick_sub = plat::Frame_clock::subscribe([] { tick(); });
    }
    static void stop_ticks() { tick_sub.reset(); }

    // New-game values; also attaches the per-frame tick (once, however often it runs).
    static void init_vars();

    // Tick counters (frames toward the next second, autosave seconds since the last periodic
    // save, frames toward the next leave-time stamp).
    static int32_t frame_num;
    static int32_t autosave_save_count;
    static int32_t stamp_frame_num;

    static plat::Subscription tick_sub;  // the attached tick; empty when detached
};
