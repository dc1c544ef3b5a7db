#pragma once
// The experience buff of a rewarded ad: a percent added to battle-win experience for a number
// of battle seconds, counted down only while a battle runs unpaused.
#include <cstdint>
#include <vector>

class Buff {
public:
    // [unused, percent, check of percent, seconds left, check of seconds]
    static std::vector<int32_t> buff_ad_exp_arr;
    static bool change_buff_yn;

    // Each checks its entry first; a failed check calls Func::hero_zeros and changes nothing.
    // Results never go below 0.
    static void add_buff_ad_exp(int32_t amount);
    static void add_buff_ad_exp_duration(int32_t amount);
    // Counts the buff down by the seconds; when it ran, saves the buff and asks the strip to
    // redraw (Game_run_flags::buff_refresh_yn).
    static void re_count_buff(int32_t seconds);

    static bool verify_buff_ad_exp_yn();
    static bool verify_buff_ad_exp_duration_yn();

    static void init_vars();
};
