#include "model/buff.h"

#include "core/data.h"
#include "core/func.h"
#include "core/verify.h"
#include "model/game_run_flags.h"

std::vector<int32_t> Buff::buff_ad_exp_arr;
bool Buff::change_buff_yn = false;

namespace {

// A loaded or downloaded array may be short: missing entries take their new-game values, so a
// short array reads as no buff instead of indexing past its end.
void ensure_entries() {
    auto& a = Buff::buff_ad_exp_arr;
    const int32_t fresh[5] = {0, 0, core::verify_code(0), 0, core::verify_code(0)};
    for (size_t i = a.size(); i < 5; ++i) a.push_back(fresh[i]);
}

// Adds to entry i (checked by entry i + 1), never below 0. The amount is wide so that taking
// off a loaded entry or a count of seconds at the bottom of the int range cannot overflow.
void add_entry(size_t i, int64_t amount) {
    ensure_entries();
    auto& a = Buff::buff_ad_exp_arr;
    if (!core::verify_ok(a[i], a[i + 1])) {
        Func::hero_zeros();
        return;
    }
    int64_t v = int64_t(a[i]) + amount;
    a[i] = v < 0 ? 0 : v > INT32_MAX ? INT32_MAX : int32_t(v);
    a[i + 1] = core::verify_code(a[i]);
}

}  // namespace

void Buff::add_buff_ad_exp(int32_t amount) { add_entry(1, amount); }
void Buff::add_buff_ad_exp_duration(int32_t amount) { add_entry(3, amount); }

bool Buff::verify_buff_ad_exp_yn() {
    ensure_entries();
    return core::verify_ok(buff_ad_exp_arr[1], buff_ad_exp_arr[2]);
}

bool Buff::verify_buff_ad_exp_duration_yn() {
    ensure_entries();
    return core::verify_ok(buff_ad_exp_arr[3], buff_ad_exp_arr[4]);
}

void Buff::re_count_buff(int32_t seconds) {
    ensure_entries();
    change_buff_yn = false;
    if (buff_ad_exp_arr[3] > 0) {
        add_entry(3, -int64_t(seconds));
        if (buff_ad_exp_arr[3] == 0) add_entry(1, -int64_t(buff_ad_exp_arr[1]));
        Data::save_game_buff(Data::now_data);
        Data::save_game_flush(Data::now_data);
        change_buff_yn = true;
    }
    if (change_buff_yn) Game_run_flags::buff_refresh_yn = true;
}

void Buff::init_vars() {
    buff_ad_exp_arr = {0, 0, core::verify_code(0), 0, core::verify_code(0)};
    change_buff_yn = false;
}
