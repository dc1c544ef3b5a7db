/*
 * Keeps the hero's state and derives the effective stats from it. Guarded numbers sit beside a
 * check value: the add_ and set_ methods verify the pair, call Func::hero_zeros on a mismatch and
 * otherwise write both halves together. Levelling, the point reset and rebirth build on these. The
 * re_count methods gather bonuses from form, stones and skills into static totals, and the
 * get_current methods read those totals as they stand, so a change of form, stones or skills needs
 * the matching re_count first.
 */
#include "model/glorb.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/func.h"
#include "core/num.h"
#include "core/verify.h"
#include "model/game_run_flags.h"
#include "model/eq.h"
#include "model/shop.h"
#include "model/skill.h"

c_glorb Glorb::glorb;
std::vector<bool> Glorb::glorb_type_open_yn_arr;
std::vector<bool> Glorb::glorb_type_open_new_yn_arr;
double Glorb::glorb_action_bar = 0;

// Totals of the last re_count: the _multi_ ones are percentage points, the _num ones flat amounts.
// init_vars and reborn leave them as they are.
int32_t Glorb::glorb_shield_multi_bonus = 0;
int32_t Glorb::eq_atk_num = 0;
int32_t Glorb::eq_def_num = 0;
int32_t Glorb::eq_hp_num = 0;
int32_t Glorb::eq_atk_multi_bonus = 0;
int32_t Glorb::eq_shield_multi_bonus = 0;
int32_t Glorb::eq_def_multi_bonus = 0;
int32_t Glorb::eq_hp_multi_bonus = 0;
int32_t Glorb::skill_hp_multi_bonus = 0;
int32_t Glorb::skill_atk_multi_bonus = 0;
int32_t Glorb::skill_def_multi_bonus = 0;
int32_t Glorb::skill_shield_multi_bonus = 0;

namespace {

// Callers add in 64 bits and clamp here, so a value at the int32 limit stays there instead of
// wrapping round.
int32_t sat(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return int32_t(v);
}

// Writes without looking at the old pair, for resets and new heroes. Setting v alone would make
// the next check fail.
void put(int32_t& v, int32_t& check, int32_t nv) {
    v = nv;
    check = core::verify_code(v);
}

// The guarded change of a protected whole number.
bool change(int32_t& v, int32_t& check, int64_t nv) {
    // Checked before writing, because a fresh code over a mismatched value would make it pass from
    // then on.
    if (!core::verify_ok(v, check)) {
        Func::hero_zeros();
        return false;
    }
    put(v, check, sat(nv));
    return true;
}

// The same guard for experience, without a clamp: the ceiling belongs to add_exp, so set_exp
// stores its number as given.
bool change_exp(double nv) {
    c_glorb& g = Glorb::glorb;
    if (!core::verify_ok(g.expp, g.expp_verify)) {
        Func::hero_zeros();
        return false;
    }
    g.expp = nv;
    g.expp_verify = core::verify_code(nv);
    return true;
}

// Ability points in the stats and the purse: unspent plus each spent share, whole at each step.
int32_t total_ap() {
    const c_glorb& g = Glorb::glorb;
    int64_t total = g.ap;
    // One point stands for 50 max HP, 5 attack or 5 defence. With 4 unspent, 250 HP and 15 attack
    // above base, the total is 4 + 5 + 3 = 12.
    total = sat(total + (int64_t(g.max_hp) - Glorb::base_max_hp) / 50);
    total = sat(total + (int64_t(g.atk) - Glorb::base_atk) / 5);
    total = sat(total + (int64_t(g.def) - Glorb::base_def) / 5);
    return int32_t(total);
}

// round(base x percent / 100), halves up, plus a flat part; saturating.
int32_t scaled(int32_t base, int64_t percent, int32_t flat) {
    // The flat part is added after the percentage and is not scaled: 250 at 110 percent plus 7 is
    // 275 + 7 = 282.
    double v = double(core::round_half_up(double(base) * double(percent) / 100.0)) + flat;
    return core::to_int(v);
}

int32_t whole(double v) { return core::to_int(v); }

}  // namespace

void Glorb::init_vars() {
    glorb_action_bar = 0;
    // Built aside and moved in whole, so a field not set here takes its default and not the old
    // hero's value.
    c_glorb g;
    put(g.max_hp, g.max_hp_verify, base_max_hp);
    put(g.hp, g.hp_verify, base_max_hp);
    put(g.max_shield, g.max_shield_verify, base_shield);
    put(g.shield, g.shield_verify, base_shield);
    put(g.atk, g.atk_verify, base_atk);
    put(g.def, g.def_verify, base_def);
    g.expp = 0;
    g.expp_verify = core::verify_code(0.0);
    put(g.max_lv, g.max_lv_verify, start_max_lv);
    put(g.lv, g.lv_verify, 1);
    put(g.tier, g.tier_verify, 0);
    g.max_tier = 0;
    c_skill placeholder;
    placeholder.verifyy = skill_verify(0);
    g.skill_arr = {placeholder};
    g.max_skill_2 = 3;
    put(g.ap, g.ap_verify, 0);
    put(g.reserved_ap, g.reserved_ap_verify, 0);
    g.eq_1 = g.eq_2 = g.eq_3 = 0;
    g.spd = 100;
    g.typee = 1;
    g.reborn_times = 0;
    glorb = std::move(g);

    // Forms count from 1, hence the extra entry. Closed forms already carry the "new" mark, while
    // form 1 starts open without it.
    glorb_type_open_yn_arr.assign(size_t(form_count) + 1, false);
    glorb_type_open_new_yn_arr.assign(size_t(form_count) + 1, true);
    glorb_type_open_yn_arr[1] = true;
    glorb_type_open_new_yn_arr[1] = false;
}

// A negative n spends points. There is no floor at zero: adding -5 to 3 leaves -2, so the caller
// has to compare first.
bool Glorb::add_ap(int32_t n) { return change(glorb.ap, glorb.ap_verify, int64_t(glorb.ap) + n); }
bool Glorb::set_ap(int32_t n) { return change(glorb.ap, glorb.ap_verify, n); }
bool Glorb::add_reserved_ap(int32_t n) {
    return change(glorb.reserved_ap, glorb.reserved_ap_verify, int64_t(glorb.reserved_ap) + n);
}
bool Glorb::add_max_hp(int32_t n) {
    return change(glorb.max_hp, glorb.max_hp_verify, int64_t(glorb.max_hp) + n);
}
bool Glorb::add_atk(int32_t n) { return change(glorb.atk, glorb.atk_verify, int64_t(glorb.atk) + n); }
bool Glorb::add_def(int32_t n) { return change(glorb.def, glorb.def_verify, int64_t(glorb.def) + n); }
bool Glorb::add_lv(int32_t n) { return change(glorb.lv, glorb.lv_verify, int64_t(glorb.lv) + n); }
bool Glorb::set_lv(int32_t n) { return change(glorb.lv, glorb.lv_verify, n); }
bool Glorb::add_max_lv(int32_t n) {
    return change(glorb.max_lv, glorb.max_lv_verify, int64_t(glorb.max_lv) + n);
}
bool Glorb::add_tier(int32_t n) { return change(glorb.tier, glorb.tier_verify, int64_t(glorb.tier) + n); }
bool Glorb::set_tier(int32_t n) { return change(glorb.tier, glorb.tier_verify, n); }

bool Glorb::add_exp(double n) {
    // A NaN on either side (an absent store or field of a damaged save) must not compare as
    // "past the ceiling" and pay the whole ceiling: it counts as nothing.
    double sum = (std::isnan(glorb.expp) ? 0.0 : glorb.expp) + (std::isnan(n) ? 0.0 : n);
    // Capped from above only, since lv_up spends experience by adding negative amounts.
    return change_exp(sum <= max_exp ? sum : max_exp);
}

bool Glorb::set_exp(double n) { return change_exp(n); }

// The cost of going from lv to lv + 1: level 3 needs 200 x 3 x 3 = 1800.
double Glorb::exp_need(int32_t lv) { return 200.0 * double(lv) * double(lv); }

// One pass per level. At level 1 with 1100 experience and a higher cap, 200 and then 800 are
// spent, which leaves level 3 with 100.
void Glorb::lv_up() {
    // A reference, so the loop condition sees what the add_ calls change.
    const c_glorb& g = glorb;
    while (g.lv < g.max_lv) {
        double need = exp_need(g.lv);
        // "Not covered" is written so that a NaN experience (a damaged save) levels nothing.
        if (!(g.expp >= need)) return;
        // All three values are checked before the step's first change, so a trip leaves the
        // hero whole instead of taking experience for a level it cannot give. No level due,
        // nothing changed, nothing checked.
        if (!core::verify_ok(g.expp, g.expp_verify) || !core::verify_ok(g.lv, g.lv_verify) ||
            !core::verify_ok(g.ap, g.ap_verify)) {
            Func::hero_zeros();
            return;
        }
        if (!add_exp(-need) || !add_lv(1) || !add_ap(sat(int64_t(3) + Shop::ap_bonus))) return;
        Game_run_flags::abi_text_change_yn = true;
        if (g.lv == g.max_lv) {
            // Reaching the cap drops the leftover experience to 0. A hero already at the cap does
            // not enter the loop and keeps what it has.
            add_exp(-g.expp);
            return;
        }
    }
}

void Glorb::reset_glorb_ap() {
    c_glorb& g = glorb;
    // All five pairs are checked up front because put, used below, would stamp new codes over a
    // mismatch.
    if (!core::verify_ok(g.max_hp, g.max_hp_verify) || !core::verify_ok(g.hp, g.hp_verify) ||
        !core::verify_ok(g.atk, g.atk_verify) || !core::verify_ok(g.def, g.def_verify) ||
        !core::verify_ok(g.ap, g.ap_verify)) {
        Func::hero_zeros();
        return;
    }
    // Has to be counted before the stats go back to base, as the spent points are read from the
    // stats themselves.
    int32_t total = total_ap();
    put(g.max_hp, g.max_hp_verify, base_max_hp);
    put(g.hp, g.hp_verify, base_max_hp);
    put(g.atk, g.atk_verify, base_atk);
    put(g.def, g.def_verify, base_def);
    set_ap(total);
}

int32_t Glorb::get_now_reserved_ap() {
    // Only points beyond the reserve count, since reborn hands the reserve out again as unspent
    // points. A total of 270 with 40 in reserve gives 230 x 0.05 = 11.5, so 11.
    int64_t earned = int64_t(total_ap()) - glorb.reserved_ap;
    return whole(std::floor(double(sat(earned)) * 0.05));
}

// Leaves max_lv, reserved_ap, the skill list and the stone slots alone; reborn relies on the first
// three surviving.
void Glorb::init_glorb() {
    set_lv(1);
    set_exp(0);
    set_ap(0);
    c_glorb& g = glorb;
    put(g.max_hp, g.max_hp_verify, base_max_hp);
    put(g.hp, g.hp_verify, base_max_hp);
    put(g.max_shield, g.max_shield_verify, base_shield);
    put(g.shield, g.shield_verify, base_shield);
    put(g.atk, g.atk_verify, base_atk);
    put(g.def, g.def_verify, base_def);
    put(g.tier, g.tier_verify, 0);
}

void Glorb::reborn() {
    // Taken now because the cap rises and the level returns to 1 before the last use below.
    const bool at_cap = glorb.lv == glorb.max_lv;
    // Steps of 20 from 40 land on 500 exactly; a cap off that ladder still stops at 500.
    if (at_cap && glorb.max_lv < top_max_lv) add_max_lv(std::min(20, top_max_lv - glorb.max_lv));
    // Must precede init_glorb, which wipes the stats and unspent points that the share is computed
    // from.
    add_reserved_ap(get_now_reserved_ap());
    init_glorb();
    // The whole reserve is paid out, not just the new share: 40 held plus 11 earned starts the
    // next life with 51 points.
    set_ap(glorb.reserved_ap);
    set_tier(0);
    auto& skills = glorb.skill_arr;
    // Walks from the end so that an erase shifts only entries already visited, and stops before
    // index 0 to keep the placeholder.
    for (size_t i = skills.size(); i-- > 1;)
        if (Skill::row(skills[i].idd).sale_type == 0) skills.erase(skills.begin() + long(i));
    // A rebirth below the cap still adds to the reserve but is not counted here.
    if (at_cap) glorb.reborn_times = sat(int64_t(glorb.reborn_times) + 1);
}

// Only exact hundreds open a form: level 300 gives form 4, level 250 gives none. The result 0 also
// covers a form that is already open or does not exist.
int32_t Glorb::open_form_for_best_lv(int32_t best_lv) {
    if (best_lv < 100 || best_lv % 100 != 0) return 0;
    int32_t n = best_lv / 100 + 1;
    if (n < 2 || n > form_count || size_t(n) >= glorb_type_open_yn_arr.size()) return 0;
    if (glorb_type_open_yn_arr[size_t(n)]) return 0;
    glorb_type_open_yn_arr[size_t(n)] = true;
    return n;
}

// Every build has stored verify_code(id) here, so saves of any of them still pass.
int32_t Glorb::skill_verify(int32_t id) { return core::verify_code(id); }

bool Glorb::verify_skill_yn(int32_t i) {
    if (i < 0 || size_t(i) >= glorb.skill_arr.size()) return false;
    const c_skill& s = glorb.skill_arr[size_t(i)];
    return s.verifyy == skill_verify(s.idd);
}

// Computes the code the entry should hold from its id, without reading the stored one.
int32_t Glorb::get_skills_verify(int32_t i) {
    if (i < 0 || size_t(i) >= glorb.skill_arr.size()) return 0;
    return skill_verify(glorb.skill_arr[size_t(i)].idd);
}

// The placeholder at index 0 is checked too, so whoever creates one must give it the code for id
// 0. An empty list passes.
bool Glorb::verify_skills_yn() {
    for (size_t i = 0; i < glorb.skill_arr.size(); ++i)
        if (!verify_skill_yn(int32_t(i))) return false;
    return true;
}

void Glorb::re_count_abi_bonus_glorb() { glorb_shield_multi_bonus = glorb.typee == 5 ? 100 : 0; }

void Glorb::re_count_abi_bonus_eq() {
    // Summed from zero and stored at the end, so repeated calls do not pile up.
    int64_t atk_num = 0, def_num = 0, hp_num = 0, atk_multi = 0, shield_multi = 0, def_multi = 0,
            hp_multi = 0;
    const int32_t slots[4] = {0, glorb.eq_1, glorb.eq_2, glorb.eq_3};
    for (int32_t kind = 1; kind <= 3; ++kind) {
        if (slots[kind] <= 0) continue;
        const Stone_list* list = Eq::eq_arr(kind);
        if (!list || list->empty()) continue;
        // First match from entry 1. A serial that matches no stone (a damaged save) counts as
        // no stone, as its slot shows none.
        size_t at = 0;
        for (size_t i = 1; i < list->size(); ++i)
            if ((*list)[i].no == slots[kind]) {
                at = i;
                break;
            }
        if (at == 0) continue;
        const c_eq& stone = (*list)[at];
        (kind == 1 ? atk_num : kind == 2 ? def_num : hp_num) += stone.num;
        for (size_t e = 1; e < stone.effect_arr.size(); ++e) {
            // An effect without a stored value counts as 0.
            int64_t value = e < stone.effect_num_arr.size() ? whole(stone.effect_num_arr[e]) : 0;
            int32_t id = stone.effect_arr[e];
            // Four effect ids feed the stat percentages, each on the kind whose pool holds it;
            // other ids add nothing here. Effect 5 at level 7 is worth 7 points of attack.
            if (kind == 1 && id == 5) atk_multi += value;
            if (kind == 2 && id == 7) shield_multi += value;
            if (kind == 2 && id == 11) def_multi += value;
            if (kind == 3 && id == 14) hp_multi += value;
        }
    }
    eq_atk_num = sat(atk_num);
    eq_def_num = sat(def_num);
    eq_hp_num = sat(hp_num);
    eq_atk_multi_bonus = sat(atk_multi);
    eq_shield_multi_bonus = sat(shield_multi);
    eq_def_multi_bonus = sat(def_multi);
    eq_hp_multi_bonus = sat(hp_multi);
}

void Glorb::re_count_abi_bonus_skill() {
    int64_t hp = 0, atk = 0, def = 0, shield = 0;
    const auto& skills = glorb.skill_arr;
    for (size_t i = 1; i < skills.size(); ++i) {
        if (!skills[i].active_yn) continue;
        int32_t id = skills[i].idd;
        // The first four cases take their amount from the skill's row, the later ones use fixed
        // trades. Skills 41 and 45 together give HP +30, attack +30 and defence -20.
        int64_t num = whole(Skill::row(id).num);
        switch (id) {
            case 21: case 22: case 23: case 24: case 25: case 56: case 78: shield += num; break;
            case 57: case 79: hp += num; break;
            case 58: case 80: atk += num; break;
            case 59: case 81: def += num; break;
            case 41: hp += 30; atk += 10; break;
            case 44: atk += 10; def -= 10; break;
            case 45: atk += 20; def -= 20; break;
            case 46: atk -= 10; def += 10; break;
            case 47: atk -= 20; def += 20; break;
            case 48: atk += 10; hp -= 10; break;
            case 49: atk += 20; hp -= 20; break;
            default: break;  // applied by the battle
        }
    }
    skill_hp_multi_bonus = sat(hp);
    skill_atk_multi_bonus = sat(atk);
    skill_def_multi_bonus = sat(def);
    skill_shield_multi_bonus = sat(shield);
}

int32_t Glorb::get_current_max_hp() {
    // Skill and stone percentages are added, not multiplied: 200 max HP with 30 and 20 points plus
    // a flat 15 gives 200 x 1.5 + 15 = 315.
    return scaled(glorb.max_hp, int64_t(100) + skill_hp_multi_bonus + eq_hp_multi_bonus, eq_hp_num);
}

int32_t Glorb::get_current_atk() {
    return scaled(glorb.atk, int64_t(100) + skill_atk_multi_bonus + eq_atk_multi_bonus, eq_atk_num);
}

int32_t Glorb::get_current_def() {
    // Totals may be negative: a skill sum of -20 with no stone turns 50 defence into 40.
    return scaled(glorb.def, int64_t(100) + skill_def_multi_bonus + eq_def_multi_bonus, eq_def_num);
}

int32_t Glorb::get_current_max_shield() {
    // A share of the hero's own max_hp, so HP bonuses do not raise it, and max_shield is itself a
    // percentage. With 200 max_hp, max_shield 20 and form 5 the result is 200 x 120 / 100 = 240.
    return scaled(glorb.max_hp,
                  int64_t(glorb.max_shield) + skill_shield_multi_bonus + eq_shield_multi_bonus +
                      glorb_shield_multi_bonus,
                  0);
}
