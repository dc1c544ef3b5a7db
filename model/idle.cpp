/*
 * Fills the coin and experience stores from their rate levels, second by second in tick and in one
 * sum for time away in count_offline_revenue. Both paths end in add_store, which checks the store,
 * adds, rounds and cuts the result to the cap of the current levels. A value and its check value
 * change together; on a mismatch the add functions call Func::hero_zeros and leave the value
 * alone. init_vars sets matching check values and attaches tick, which then waits for
 * idle_count_start_yn.
 */
#include "model/idle.h"

#include <cmath>

#include "core/data.h"
#include "core/func.h"
#include "core/num.h"
#include "core/verify.h"
#include "model/game_time.h"

double Idle::acc_coin = 0;
double Idle::acc_coin_verify = 0;
double Idle::acc_exp = 0;
double Idle::acc_exp_verify = 0;
int32_t Idle::coin_produce_lv = 0;
int32_t Idle::coin_produce_lv_verify = 0;
int32_t Idle::exp_produce_lv = 0;
int32_t Idle::exp_produce_lv_verify = 0;
int32_t Idle::acc_coin_limit_lv = 0;
int32_t Idle::acc_coin_limit_lv_verify = 0;
int32_t Idle::acc_exp_limit_lv = 0;
int32_t Idle::acc_exp_limit_lv_verify = 0;
int32_t Idle::coin_produce_max_lv = 200;
int32_t Idle::exp_produce_max_lv = 200;
int32_t Idle::acc_coin_limit_max_lv = 50;
int32_t Idle::acc_exp_limit_max_lv = 50;
int32_t Idle::default_acc_time = 120;
bool Idle::idle_count_start_yn = false;
int32_t Idle::frame_num = 0;
int32_t Idle::save_sec_count = 0;
plat::Subscription Idle::tick_sub;

namespace {

// The check of a real is itself kept as a real, so the code is widened before the two are
// compared.
bool real_ok(double v, double check) { return check == double(core::verify_code(v)); }

// Adds to a store, keeps two decimals and holds it at most at the cap.
void add_store(double& store, double& check, double amount, double cap) {
    // Checked before the NaN test, so a mismatched store is reported even when the amount would be
    // ignored.
    if (!real_ok(store, check)) {
        Func::hero_zeros();
        return;
    }
    if (std::isnan(amount)) return;  // would leave the store not a number for good
    double v = Func::round(store + amount, 2);
    // Only the upper end is held. A store that stands above the current cap drops to it on the
    // next add, even an add of 0.
    if (v > cap) v = cap;
    store = v;
    check = core::verify_code(store);
}

void add_level(int32_t& lv, int32_t& check, int32_t n) {
    if (!core::verify_ok(lv, check)) {
        Func::hero_zeros();
        return;
    }
    // Worked in 64 bits: 2147483647 + 1 stays at 2147483647 instead of overflowing. The _max_lv
    // fields are not consulted here.
    int64_t v = int64_t(lv) + n;
    lv = v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : int32_t(v);
    check = core::verify_code(lv);
}

}  // namespace

// Levels are widened to reals first: a level read from a damaged save must not overflow.
double Idle::rate_per_hour(int32_t lv) { return double(lv) * lv * 50; }

// Level 1 with storage level 0 gives 50 / 60 x 120 = 100; level 10 with storage level 5 gives 5000
// / 60 x 170 = 14166.67. Rate level 0 gives a cap of 0, so the store cannot fill.
double Idle::cap(int32_t lv, int32_t limit_lv) {
    return Func::round(double(lv) * lv * 50 / 60 * (default_acc_time + 10.0 * limit_lv), 2);
}

// Rounding each second alone shifts the hourly sum: level 1 earns 0.01 a second, 36 an hour,
// against a rate of 50.
double Idle::second_credit(int32_t lv) { return Func::round(double(lv) * lv * 50 / 60 / 60, 2); }

// Rounds once, after multiplying by the seconds, so 3600 seconds at level 1 pay the full 50.
double Idle::absence_credit(int32_t lv, double seconds) {
    return Func::round(double(lv) * lv * 50 / 60 / 60 * seconds, 2);
}

double Idle::coin_cap() { return cap(coin_produce_lv, acc_coin_limit_lv); }
double Idle::exp_cap() { return cap(exp_produce_lv, acc_exp_limit_lv); }

void Idle::add_acc_coin(double amount) { add_store(acc_coin, acc_coin_verify, amount, coin_cap()); }
void Idle::add_acc_exp(double amount) { add_store(acc_exp, acc_exp_verify, amount, exp_cap()); }

void Idle::add_coin_produce_lv(int32_t n) { add_level(coin_produce_lv, coin_produce_lv_verify, n); }
void Idle::add_exp_produce_lv(int32_t n) { add_level(exp_produce_lv, exp_produce_lv_verify, n); }
void Idle::add_acc_coin_limit_lv(int32_t n) {
    add_level(acc_coin_limit_lv, acc_coin_limit_lv_verify, n);
}
void Idle::add_acc_exp_limit_lv(int32_t n) {
    add_level(acc_exp_limit_lv, acc_exp_limit_lv_verify, n);
}

// The verify functions only report; unlike the add functions they do not call Func::hero_zeros.
bool Idle::verify_acc_coin_yn() { return real_ok(acc_coin, acc_coin_verify); }
bool Idle::verify_acc_exp_yn() { return real_ok(acc_exp, acc_exp_verify); }
bool Idle::verify_coin_produce_lv_yn() {
    return core::verify_ok(coin_produce_lv, coin_produce_lv_verify);
}
bool Idle::verify_exp_produce_lv_yn() { return core::verify_ok(exp_produce_lv, exp_produce_lv_verify); }
bool Idle::verify_acc_coin_limit_lv_yn() {
    return core::verify_ok(acc_coin_limit_lv, acc_coin_limit_lv_verify);
}
bool Idle::verify_acc_exp_limit_lv_yn() {
    return core::verify_ok(acc_exp_limit_lv, acc_exp_limit_lv_verify);
}

void Idle::count_offline_revenue() {
    // An error answer or no login yet leaves the clock without a server time: measuring an
    // absence against it would pay a full store for nothing.
    if (!Game_time::clock_valid_yn()) return;
    // The negated comparison also stops on a NaN time, besides a login at or before the stamp.
    if (!(Game_time::login_time > Game_time::leave_time)) return;
    // With a stamp of 1000 and a login at 11800, t is 10800; level 1 earns 150, and add_store
    // keeps 100 at storage level 0.
    double t = core::to_int(Game_time::login_time - Game_time::leave_time);
    add_acc_exp(absence_credit(exp_produce_lv, t));
    add_acc_coin(absence_credit(coin_produce_lv, t));
    Game_time::get_now_time();
    // Moving the stamp up to now_time keeps a repeated call with the same login_time from paying
    // the absence twice, once now_time has reached that login.
    Game_time::leave_time = double(Game_time::now_time);
    Data::save_game_time(Data::now_data);
    Data::save_game_idle(Data::now_data);
    Data::save_game_flush(Data::now_data);
}

void Idle::tick() {
    if (!idle_count_start_yn) return;
    // A second is counted as fps calls of this handler, not read from a clock.
    if (++frame_num < plat::Frame_clock::fps) return;
    frame_num = 0;
    add_acc_coin(second_credit(coin_produce_lv));
    add_acc_exp(second_credit(exp_produce_lv));
    if (++save_sec_count >= 3) {
        save_sec_count = 0;
        Data::save_game_idle(Data::now_data);
        Data::save_game_flush(Data::now_data);
    }
}

void Idle::init_vars() {
    acc_coin = 0;
    acc_exp = 0;
    coin_produce_lv = 0;
    exp_produce_lv = 0;
    acc_coin_limit_lv = 0;
    acc_exp_limit_lv = 0;
    // The codes are taken after the values are set; a stale code would make the next add fail its
    // check.
    acc_coin_verify = core::verify_code(acc_coin);
    acc_exp_verify = core::verify_code(acc_exp);
    coin_produce_lv_verify = core::verify_code(coin_produce_lv);
    exp_produce_lv_verify = core::verify_code(exp_produce_lv);
    acc_coin_limit_lv_verify = core::verify_code(acc_coin_limit_lv);
    acc_exp_limit_lv_verify = core::verify_code(acc_exp_limit_lv);
    coin_produce_max_lv = 200;
    exp_produce_max_lv = 200;
    acc_coin_limit_max_lv = 50;
    acc_exp_limit_max_lv = 50;
    default_acc_time = 120;
    idle_count_start_yn = false;
    frame_num = 0;
    save_sec_count = 0;
    // Attached here, idle until the start flag: the host only sets the flag after the login.
    // Detached first so a second set-up (or a cleared frame clock) leaves exactly one.
    stop_ticks();
    start_ticks();
}
