#pragma once
// Idle income: a coin store and an experience store that fill every counted second while the
// game runs and by the time away when it comes back. Rate levels set the speed, storage levels
// the cap; both are bought on the idle screen.
#include <cstdint>

#include "platform/runtime.h"

class Idle {
public:
    static double acc_coin;  // protected; two decimals, at most the coin cap
    static double acc_coin_verify;
    static double acc_exp;  // protected; two decimals, at most the experience cap
    static double acc_exp_verify;
    static int32_t coin_produce_lv;  // protected
    static int32_t coin_produce_lv_verify;
    static int32_t exp_produce_lv;  // protected
    static int32_t exp_produce_lv_verify;
    static int32_t acc_coin_limit_lv;  // protected
    static int32_t acc_coin_limit_lv_verify;
    static int32_t acc_exp_limit_lv;  // protected
    static int32_t acc_exp_limit_lv_verify;
    static int32_t coin_produce_max_lv;
    static int32_t exp_produce_max_lv;
    static int32_t acc_coin_limit_max_lv;
    static int32_t acc_exp_limit_max_lv;
    static int32_t default_acc_time;  // minutes a store holds at storage level 0
    static bool idle_count_start_yn;

    // Production figures of a rate level L and storage level S (real arithmetic, two decimals).
    static double rate_per_hour(int32_t lv);                  // L x L x 50
    static double cap(int32_t lv, int32_t limit_lv);          // (120 + 10 S) minutes of the rate
    static double second_credit(int32_t lv);                  // one counted second, rounded alone
    static double absence_credit(int32_t lv, double seconds);  // t seconds at the exact rate
    static double coin_cap();  // caps of the current levels
    static double exp_cap();

    // Each checks its value first; a failed check calls Func::hero_zeros and changes nothing.
    static void add_acc_coin(double amount);
    static void add_acc_exp(double amount);
    static void add_coin_produce_lv(int32_t n);
    static void add_exp_produce_lv(int32_t n);
    static void add_acc_coin_limit_lv(int32_t n);
    static void add_acc_exp_limit_lv(int32_t n);

    static bool verify_acc_coin_yn();
    static bool verify_acc_exp_yn();
    static bool verify_coin_produce_lv_yn();
    static bool verify_exp_produce_lv_yn();
    static bool verify_acc_coin_limit_lv_yn();
    static bool verify_acc_exp_limit_lv_yn();

    // Pays the time between the last leave-time stamp and the new server time, then stamps the
    // clock and saves. Pays nothing while the clock holds no server time.
    static void count_offline_revenue();

    // Per-frame handler; does nothing until idle_count_start_yn is set.
    static void tick();
    static void start_ticks() {
        if (!tick_sub) tick_sub = plat::Frame_clock::subscribe([] { tick(); });
    }
    static void stop_ticks() { tick_sub.reset(); }

    // New-game values; also attaches the per-frame tick (once, however often it runs).
    static void init_vars();

    // Tick counters: frames toward the next second, seconds since the last periodic save.
    static int32_t frame_num;
    static int32_t save_sec_count;
    static plat::Subscription tick_sub;  // the attached tick; empty when detached
};
