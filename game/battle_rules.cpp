/*
 * Runs the fight itself, without drawing: what happens is reported through Fight_view.
 * build_totals must come first, because it sums the bonuses of form, stones and skills into f.t,
 * which every later step reads. new_bars_and_counters then opens a fight, and fight_frame advances
 * it by one frame, handling regeneration and poison and returning who attacks. judge_hit resolves
 * an attack through hero_hit or enemy_hit, and enemy_hit may call hero_hit once more for thorns.
 * The hero's HP and shield change through Hero_values, while the enemy's figures are static
 * members of Enemy.
 */
#include "game/battle_rules.h"

#include <algorithm>
#include <cmath>

#include "core/func.h"
#include "core/num.h"
#include "core/rng.h"
#include "core/sud.h"
#include "core/verify.h"
#include "model/enemy.h"
#include "model/eq.h"
#include "model/glorb.h"
#include "model/skill.h"

namespace battle {
namespace {

using core::saturate;

// A saved value added to a whole-number field: converted once, saturating.
void add_to(int32_t& field, double v) { field = saturate(int64_t(field) + core::to_int(v)); }
void add_to(double& field, double v) {
    // An infinite or NaN value from a save is dropped, since one of them would spoil the sum for
    // good.
    if (std::isfinite(v)) field += v;
}

int32_t round_whole(double x) { return core::round_half_up(x); }

void play(const Sud_sound& s) { s.play(Sud::vocontrol_sound_tran); }

// Guarded change of the hero's HP or shield, held within its max.
void change(int32_t& v, int32_t& check, int32_t max, int64_t nv) {
    // Value and check code are renewed together here, so HP or shield written directly elsewhere
    // would fail this test at the next change. On a mismatch the requested change is dropped.
    if (!core::verify_ok(v, check)) {
        Func::hero_zeros();
        return;
    }
    // There is no lower bound: a heavy blow leaves HP below 0, and enemy_hit brings it back to 0.
    if (nv > max) nv = max;
    v = saturate(nv);
    check = core::verify_code(v);
}

}  // namespace

int64_t Totals::crit_damage() const {
    // The first operand is widened so that the whole sum runs in 64 bits; the fields saturate at
    // the 32-bit limit, and two full ones would overflow.
    return int64_t(eq_crit_damage_bonus) + skill_crit_damage_bonus + glorb_crit_damage_bonus;
}
int64_t Totals::action_acc() const {
    return int64_t(eq_action_acc_bonus) + skill_action_acc_bonus + glorb_action_acc_bonus;
}
int64_t Totals::damage_multi() const {
    return int64_t(eq_damage_multi_bonus) + skill_damage_multi_bonus + glorb_damage_multi_bonus;
}
int64_t Totals::shield_3_sec() const { return int64_t(eq_shield_3_sec_bonus) + skill_shield_3_sec_bonus; }
int64_t Totals::dodge() const { return int64_t(eq_dodge_bonus) + skill_dodge_bonus; }
int64_t Totals::poison() const { return int64_t(eq_poison_bonus) + skill_poison_bonus; }
int64_t Totals::thorn() const {
    return int64_t(eq_thorn_damage_bonus) + skill_thorn_damage_bonus + glorb_thorn_damage_bonus;
}
int64_t Totals::poison_multi() const { return int64_t(skill_poison_multi_bonus) + glorb_poison_multi_bonus; }
int64_t Totals::reduce_damage() const {
    return int64_t(skill_reduce_damage_bonus) + glorb_reduce_damage_bonus;
}
double Totals::crit_rate() const {
    return double(eq_crit_rate_bonus) + skill_crit_rate_bonus + glorb_crit_rate_bonus;
}
double Totals::vampire_rate() const { return eq_vampire_rate_bonus + skill_vampire_rate_bonus; }
double Totals::hp_15_crit_rate() const { return eq_hp_15_crit_rate_bonus + skill_hp_15_crit_rate_bonus; }

void Hero_values::init(int32_t max_hp_, int32_t hp_, int32_t max_shield_, int32_t shield_,
                       int32_t atk_, int32_t def_) {
    // Starting values are stored as given, without holding them to their max; a surplus is cut at
    // the next change. The check codes must be made here, or the first change would fail its test.
    max_hp = max_hp_;
    hp = hp_;
    max_shield = max_shield_;
    shield = shield_;
    atk = atk_;
    def = def_;
    hp_verify = core::verify_code(hp);
    shield_verify = core::verify_code(shield);
}
void Hero_values::add_hp(int64_t n) { change(hp, hp_verify, max_hp, int64_t(hp) + n); }
void Hero_values::set_hp(int64_t n) { change(hp, hp_verify, max_hp, n); }
void Hero_values::add_shield(int64_t n) {
    change(shield, shield_verify, max_shield, int64_t(shield) + n);
}
void Hero_values::set_shield(int64_t n) { change(shield, shield_verify, max_shield, n); }

void re_count_glorb_effect(Fight& f, int32_t typee) {
    Totals& t = f.t;
    // Everything a form can set is cleared first, so a change of form leaves nothing of the old
    // one behind.
    t.glorb_crit_rate_bonus = t.glorb_crit_damage_bonus = t.glorb_action_acc_bonus = 0;
    t.glorb_damage_multi_bonus = t.glorb_thorn_damage_bonus = t.glorb_poison_multi_bonus = 0;
    t.glorb_atk_poison_multi_bonus = t.glorb_reduce_damage_bonus = t.glorb_acc_damage_max = 0;
    t.glorb_shield_3_sec_double_yn = t.glorb_hp_2_sec_double_yn = false;
    t.glorb_berserk_bonus_yn = t.glorb_50_twice_damage_yn = false;
    switch (typee) {
        case 2: t.glorb_acc_damage_max = 70; break;
        case 3: t.glorb_thorn_damage_bonus = 60; break;
        case 4: t.glorb_action_acc_bonus = 50; break;
        case 6: t.glorb_poison_multi_bonus = 50; break;
        case 7:
            // With no other bonus a critical hit of this form deals 100 + 50 + 50 = 200 % damage.
            t.glorb_crit_rate_bonus = 10;
            t.glorb_crit_damage_bonus = 50;
            break;
        case 8: t.glorb_reduce_damage_bonus = 30; break;
        case 9:
            // Slower but harder: alone, the action bar gains 0.7 a frame instead of 1, and the
            // base damage is doubled.
            t.glorb_action_acc_bonus = -30;
            t.glorb_damage_multi_bonus = 100;
            break;
        case 10: t.glorb_hp_2_sec_double_yn = true; break;
        case 11: t.glorb_atk_poison_multi_bonus = 20; break;
        case 12: t.glorb_crit_damage_bonus = 200; break;
        case 13: t.glorb_berserk_bonus_yn = true; break;
        case 14: t.glorb_shield_3_sec_double_yn = true; break;
        case 15: t.glorb_50_twice_damage_yn = true; break;
        default: break;  // 1 and 5 act only through the current stats
    }
}

void re_count_eq_effect(Fight& f, const c_glorb& g) {
    Totals& t = f.t;
    t.eq_crit_rate_bonus = t.eq_crit_damage_bonus = t.eq_action_acc_bonus = 0;
    t.eq_damage_multi_bonus = t.eq_shield_3_sec_bonus = t.eq_dodge_bonus = 0;
    t.eq_poison_bonus = t.eq_thorn_damage_bonus = t.eq_coin_bonus = t.eq_exp_bonus = 0;
    t.eq_vampire_rate_bonus = t.eq_hp_15_crit_rate_bonus = 0;
    // Entry 0 is a filler so that the stone kind, 1 to 3, can be the index.
    const int32_t serials[4] = {0, g.eq_1, g.eq_2, g.eq_3};
    for (int32_t kind = 1; kind <= 3; ++kind) {
        if (serials[kind] <= 0) continue;
        const Stone_list* list = Eq::eq_arr(kind);
        if (!list || list->empty()) continue;
        const c_eq& stone = (*list)[Eq::find_eq(kind, serials[kind])];
        // Effects and their values are parallel arrays read from entry 1; if their lengths differ,
        // the surplus of the longer one is ignored.
        const size_t n = std::min(stone.effect_arr.size(), stone.effect_num_arr.size());
        for (size_t i = 1; i < n; ++i) {
            const double v = stone.effect_num_arr[i];
            // Kind and effect form one number: effect 12 on an HP stone is 312 and adds poison,
            // while on an ATK stone it is 112, matches no case and does nothing.
            const int32_t id = stone.effect_arr[i];
            // Each effect acts only from the stone kind that carries it.
            switch (kind * 100 + id) {
                case 101: add_to(t.eq_crit_rate_bonus, v); break;
                case 102: add_to(t.eq_crit_damage_bonus, v); break;
                case 103: add_to(t.eq_action_acc_bonus, v); break;
                case 104: add_to(t.eq_damage_multi_bonus, v); break;
                case 106: add_to(t.eq_vampire_rate_bonus, v); break;
                case 208: add_to(t.eq_shield_3_sec_bonus, v); break;
                case 209: add_to(t.eq_hp_15_crit_rate_bonus, v); break;
                case 210: add_to(t.eq_dodge_bonus, v); break;
                case 312: add_to(t.eq_poison_bonus, v); break;
                case 313: add_to(t.eq_thorn_damage_bonus, v); break;
                case 315: add_to(t.eq_coin_bonus, v); break;
                case 316: add_to(t.eq_exp_bonus, v); break;
                default: break;
            }
        }
    }
}

void re_count_skill_effect(Fight& f, const c_glorb& g) {
    Totals& t = f.t;
    t.skill_crit_rate_bonus = t.skill_crit_damage_bonus = t.skill_action_acc_bonus = 0;
    t.skill_damage_multi_bonus = t.skill_shield_3_sec_bonus = t.skill_hp_15_crit_rate_bonus = 0;
    t.skill_dodge_bonus = t.skill_poison_bonus = t.skill_thorn_damage_bonus = 0;
    t.skill_full_hp_damage_multi_bonus = t.skill_hp_15_damage_multi_bonus = 0;
    t.skill_hp_2_sec_bonus = t.skill_revive_hp = t.skill_poison_multi_bonus = 0;
    t.skill_def_poison_multi_bonus = t.skill_reduce_damage_bonus = 0;
    t.skill_vampire_rate_bonus = 0;
    t.skill_dodge_damage_multi_bonus_max = 0;
    t.skill_doge_next_crit_yn = false;
    for (size_t i = 1; i < g.skill_arr.size(); ++i) {
        const c_skill& s = g.skill_arr[i];
        // Inactive skills add nothing. Active ones of the same group add up, since the fields
        // below are mostly summed rather than replaced.
        if (!s.active_yn) continue;
        const int32_t id = s.idd;
        const double num = Skill::row(id).num;
        if (id >= 1 && id <= 5) add_to(t.skill_crit_rate_bonus, num);
        else if (id == 43) add_to(t.skill_crit_damage_bonus, num);
        else if ((id >= 34 && id <= 38) || id == 77) add_to(t.skill_action_acc_bonus, num);
        else if ((id >= 6 && id <= 10) || id == 76) add_to(t.skill_damage_multi_bonus, num);
        else if (id == 66 || id == 67) {
            add_to(t.skill_damage_multi_bonus, num);
            // These two skills pay for their damage with speed: one alone slows the action bar to
            // 0.9 a frame, both together to 0.8.
            add_to(t.skill_action_acc_bonus, -10);
        } else if (id >= 50 && id <= 52) add_to(t.skill_vampire_rate_bonus, num);
        else if (id >= 26 && id <= 30) add_to(t.skill_shield_3_sec_bonus, num);
        else if (id == 71 || id == 72) add_to(t.skill_hp_15_crit_rate_bonus, num);
        else if ((id >= 16 && id <= 20) || id == 42) add_to(t.skill_dodge_bonus, num);
        else if (id >= 11 && id <= 15) add_to(t.skill_poison_bonus, num);
        else if (id >= 53 && id <= 55) add_to(t.skill_thorn_damage_bonus, num);
        else if (id == 60 || id == 61) add_to(t.skill_full_hp_damage_multi_bonus, num);
        else if (id == 62 || id == 63) add_to(t.skill_hp_15_damage_multi_bonus, num);
        else if (id == 64 || id == 65 || id == 74 || id == 82) add_to(t.skill_hp_2_sec_bonus, num);
        else if (id >= 31 && id <= 33) add_to(t.skill_revive_hp, num);
        else if (id == 40) add_to(t.skill_poison_multi_bonus, num);
        else if (id == 39) add_to(t.skill_def_poison_multi_bonus, num);
        else if (id == 75) add_to(t.skill_reduce_damage_bonus, num);
        else if (id >= 68 && id <= 70) {
            // Fixed caps; the last such skill in the list sets it.
            t.skill_dodge_damage_multi_bonus_max = (id - 67) * 20;
            // The cap is 20 for id 68, 40 for 69 and 60 for 70. The bonus gathered by dodging
            // starts again from 0, so a recount during a fight loses it.
            f.skill_dodge_damage_multi_bonus = 0;
        } else if (id == 73) {
            t.skill_doge_next_crit_yn = true;
            f.skill_doge_next_crit_active_yn = false;
        }
    }
}

void build_totals(Fight& f, const c_glorb& g) {
    // Bonuses gathered while fighting are cleared here and not in new_bars_and_counters, so they
    // last until the next build. The three recounts each reset their own fields of f.t and do not
    // depend on one another's order.
    f.skill_dodge_damage_multi_bonus = 0;
    f.skill_doge_next_crit_active_yn = false;
    f.glorb_acc_damage = 0;
    re_count_glorb_effect(f, g.typee);
    re_count_eq_effect(f, g);
    re_count_skill_effect(f, g);
}

void new_bars_and_counters(Fight& f) {
    // Each bar starts at a random point, so either side may strike first; a bar drawn at its full
    // value strikes on the first frame.
    Glorb::glorb_action_bar = core::Rng::one_to(action_bar_full_value);
    Enemy::enemy_action_bar = core::Rng::one_to(action_bar_full_value);
    f.time_1_counter = f.time_2_counter = f.time_3_counter = 0;
    // This allows the revive skill to work once in the new fight.
    f.skill_revive_times = 0;
}

Attack fight_frame(Fight& f, Fight_view& v) {
    Attack a = Attack::none;
    // A frame either releases one attack or fills the bars, never both. When both bars are full
    // the hero goes first and the enemy's bar stays full for a later frame.
    if (Glorb::glorb_action_bar >= action_bar_full_value) {
        // The hero's bar can overshoot because its step is fractional, so the surplus is kept and
        // no speed is lost. The enemy's bar moves in steps of 1 and can simply restart.
        Glorb::glorb_action_bar -= action_bar_full_value;
        a = Attack::hero;
    } else if (Enemy::enemy_action_bar >= action_bar_full_value) {
        Enemy::enemy_action_bar = 0;
        a = Attack::enemy;
    }
    if (a == Attack::none) {
        // An action bonus of 50 fills the bar by 1.5 a frame, against the enemy's fixed 1.
        Glorb::glorb_action_bar += double(100 + f.t.action_acc()) / 100;
        Enemy::enemy_action_bar += 1;
    }
    // The timers count frames and also run in a frame that releases an attack.
    if (++f.time_3_counter >= Main::fps * 3) {
        f.time_3_counter = 0;
        shield_regen(f, v);
    }
    if (++f.time_2_counter >= Main::fps * 2) {
        f.time_2_counter = 0;
        hp_regen(f, v);
    }
    // The counter is tested second, so it stands still while the enemy is not poisoned.
    if (f.enemy_poision_yn && ++f.time_1_counter >= Main::fps) {
        f.time_1_counter = 0;
        poison_tick(f, v);
    }
    return a;
}

void judge_hit(Fight& f, Fight_view& v, int side) {
    if (side == 1) {
        // The poison is set before the blow, so the hit that poisons already profits from the
        // lowered DEF.
        if (!f.enemy_poision_yn && f.t.poison() > 0) f.enemy_poision_yn = true;
        hero_hit(f, v, false);
        return;
    }
    // With a dodge of 15, rolls of 86 to 100 miss. At 100 or more no roll can hit.
    const int64_t hit_rate = 100 - f.t.dodge();
    if (core::Rng::one_to(100) <= hit_rate) {
        enemy_hit(f, v);
        return;
    }
    play(Sud::battle_miss_sound);
    v.hero_miss();
    const Totals& t = f.t;
    // Each dodge adds one percentage point of damage up to the cap; hero_hit reads the bonus
    // without using it up.
    if (t.skill_dodge_damage_multi_bonus_max > 0 &&
        f.skill_dodge_damage_multi_bonus < t.skill_dodge_damage_multi_bonus_max)
        ++f.skill_dodge_damage_multi_bonus;
    // This is a flag and not a count: two dodges in a row still strengthen one hit.
    if (t.skill_doge_next_crit_yn) f.skill_doge_next_crit_active_yn = true;
}

int64_t missing_15_steps(const Hero_values& h) {
    // Counts whole steps of 15 % of max HP that are missing: at 600 of 1000 HP the step is 150,
    // 400 are missing, and the result is 2.
    const int32_t step = round_whole(h.max_hp * 0.15);
    if (step <= 0) return 0;  // a tiny max HP has no 15 % step to count
    const int64_t missing = int64_t(h.max_hp) - h.hp;
    return missing <= 0 ? 0 : missing / step;
}

void hero_hit(Fight& f, Fight_view& v, bool thorn) {
    Hero_values& h = *f.hero;
    const Totals& t = f.t;
    f.damage_value = 0;
    f.crit_rate = 0;
    f.crit_sound_yn = f.twice_damage_yn = false;
    f.text_color_type = 0;

    const double atk = h.atk;
    double def = Enemy::enemy_def;
    // Damage grows with the square of ATK over DEF. ATK 200 against DEF 100 gives a base of 400; a
    // DEF cut of 20 % makes it 200 * 200 / 80 = 500.
    if (f.enemy_poision_yn) def = def * double(100 - t.skill_def_poison_multi_bonus) / 100;
    // DEF 0 gives an infinite base, cut by the cap; 0 ATK over 0 DEF is no damage.
    double base = atk * (atk / def);
    if (std::isnan(base)) base = 0;
    if (base > damage_cap) base = damage_cap;

    // Percentages are summed and applied once: bonuses of 50 and 20 give 170 %, not 1.5 * 1.2.
    // Full HP and missing HP are judged before the berserk cost below, so paying it does not lose
    // the full-HP bonus for this hit.
    int64_t multi = t.damage_multi() + f.skill_dodge_damage_multi_bonus + f.glorb_acc_damage;
    if (h.hp == h.max_hp) multi += t.skill_full_hp_damage_multi_bonus;
    if (t.skill_hp_15_damage_multi_bonus > 0)
        multi += missing_15_steps(h) * t.skill_hp_15_damage_multi_bonus;
    if (t.glorb_berserk_bonus_yn) {
        const int32_t tenth = round_whole(h.max_hp * 0.1);
        // HP must exceed a tenth of the max, so the cost cannot fell the hero: with a max of 1000,
        // 101 HP pays 100 and gains the 200 points, while 100 HP pays and gains nothing.
        if (h.hp > tenth) {
            multi += 200;
            const int64_t cost = std::min<int64_t>(tenth, int64_t(h.hp) - 1);
            v.hero_number(std::to_string(cost), 0);
            h.add_hp(-cost);
            v.hero_hp_bar();
        }
    }
    double damage = base * double(100 + multi) / 100;

    double crit_rate = t.crit_rate();
    // The missing steps are counted again here, after the berserk cost, so HP just paid can
    // already raise the critical rate.
    if (t.eq_hp_15_crit_rate_bonus > 0 || t.skill_hp_15_crit_rate_bonus > 0)
        crit_rate += double(missing_15_steps(h)) * t.hp_15_crit_rate();
    double crit_damage = 0;
    // A thorn hit leaves the bonus earned by a dodge for the next real attack. That attack uses it
    // up even if it turns out not to be critical.
    if (!thorn && f.skill_doge_next_crit_active_yn) {
        crit_rate += 10;
        crit_damage = 100;
        f.skill_doge_next_crit_active_yn = false;
    }
    f.crit_rate = crit_rate;
    // Rolling out of 1000 keeps one decimal of the rate: 12.5 % succeeds on rolls 1 to 125.
    if (crit_rate > 0 && core::Rng::one_to(1000) <= crit_rate * 10) {
        f.crit_sound_yn = true;
        // A plain critical hit deals 150 %. After a dodge the extra 100 makes it 250 %.
        crit_damage += 50 + double(t.crit_damage());
        damage = damage * (100 + crit_damage) / 100;
    }
    damage = std::floor(damage + 0.5);
    // The thorn share is taken from the already rounded damage: 101 at 60 % is 60.6 and becomes
    // 61.
    if (thorn) damage = std::floor(damage * double(t.thorn()) / 100 + 0.5);
    f.text_color_type = f.crit_sound_yn ? 3 : 0;
    if (!thorn && t.glorb_50_twice_damage_yn && core::Rng::one_to(100) <= 50)
        f.twice_damage_yn = true;
    if (std::isnan(damage)) damage = 0;
    if (damage > damage_cap) damage = damage_cap;
    f.damage_value = damage;
    const int32_t hit = core::to_int(damage);

    if (f.twice_damage_yn) {
        v.enemy_number(std::to_string(hit) + " x 2", f.text_color_type);
        // Both blows are taken off in one step, in 64 bits because twice a large hit passes the
        // 32-bit range. damage_value keeps the single blow.
        Enemy::add_hp(saturate(-2 * int64_t(hit)));
    } else {
        v.enemy_number(std::to_string(hit), f.text_color_type);
        // A negative hit (DEF cut below 0, a negative thorn share) raises the enemy's HP; the
        // lowest int must not flip back into a felling blow.
        Enemy::add_hp(core::negate(hit));
    }
    v.enemy_hp_changed();
    v.enemy_knock();
    if (Enemy::enemy_hp <= 0) {
        Enemy::set_hp(0);
        v.enemy_hp_changed();
        v.enemy_fell();
    }
    v.enemy_hp_bar();

    const double rate = t.vampire_rate();
    if (rate > 0) {
        // The heal is a share of the single blow, even when it struck twice: a hit of 200 at 5 %
        // heals 10. Thorn hits heal as well.
        const int32_t heal = round_whole(hit * rate / 100);
        v.hero_number(std::to_string(heal), 1);
        h.add_hp(heal);
        v.hero_hp_bar();
    }
    play(f.crit_sound_yn ? Sud::sp_atk_sound : Sud::punch_atk_1_sound);
}

void enemy_hit(Fight& f, Fight_view& v) {
    Hero_values& h = *f.hero;
    const Totals& t = f.t;
    f.damage_value = 0;
    f.crit_rate = 0;
    f.crit_sound_yn = f.twice_damage_yn = false;
    f.text_color_type = 0;

    // Each enemy hit adds one point to the hero's damage bonus, up to the form's maximum. It comes
    // before the thorn hit below, which therefore already includes it.
    if (f.glorb_acc_damage < t.glorb_acc_damage_max) ++f.glorb_acc_damage;
    play(Sud::normal_atk_sound);
    double atk = Enemy::enemy_atk;
    // The cut counts twice because ATK is squared: 20 % less turns ATK 100 against DEF 100 from
    // 100 damage into 64.
    if (f.enemy_poision_yn) atk = atk * double(100 - t.glorb_atk_poison_multi_bonus) / 100;
    const double def = h.def;
    // Uncapped: a hero with DEF 0 takes the largest whole number, never an infinity or a wrap.
    const int32_t damage =
        round_whole(atk * (atk / def) * double(100 - t.reduce_damage()) / 100);
    f.damage_value = damage;
    v.hero_number(std::to_string(damage), 0);

    if (h.shield >= damage) {
        h.add_shield(-int64_t(damage));
    } else if (h.shield <= 0) {
        h.add_hp(-int64_t(damage));
    } else {
        // The remainder must be worked out before the shield is emptied: a shield of 30 against 50
        // damage leaves 20 for HP.
        const int64_t rest = int64_t(damage) - h.shield;
        h.add_shield(-int64_t(h.shield));
        h.add_hp(-rest);
    }
    v.hero_knock();

    bool revived = false;
    if (h.hp <= 0) {
        // HP returns to 0 first so that a revive heals from 0 and not from the overshoot: 30 % of
        // 1000 gives exactly 300 HP.
        h.set_hp(0);
        v.hero_hp_bar();
        if (t.skill_revive_hp > 0 && f.skill_revive_times == 0) {
            f.skill_revive_times = 1;
            const int32_t heal = round_whole(double(h.max_hp) * t.skill_revive_hp / 100);
            v.hero_number(std::to_string(heal), 1);
            h.add_hp(heal);
            v.hero_hp_bar();
            revived = true;
        } else {
            v.hero_fell();
        }
    }
    // No thorns from a fallen hero, nor for the blow that triggered the revive. hero_hit resets
    // the hit fields of f, so damage_value afterwards describes the thorn hit.
    if (h.hp > 0 && !revived && t.thorn() > 0) hero_hit(f, v, true);
    v.hero_shield_bar();
    v.hero_hp_bar();
}

void shield_regen(Fight& f, Fight_view& v) {
    Hero_values& h = *f.hero;
    // A bonus of 4 % on a max shield of 500 gives 20, or 40 when doubled. The number is shown in
    // full even if the shield is nearly full and takes less.
    int32_t amount = round_whole(h.max_shield * (double(f.t.shield_3_sec()) / 100));
    if (f.t.glorb_shield_3_sec_double_yn) amount = saturate(int64_t(amount) * 2);
    if (amount <= 0) return;
    v.hero_number(std::to_string(amount), 4);
    h.add_shield(amount);
    v.hero_shield_bar();
}

void hp_regen(Fight& f, Fight_view& v) {
    Hero_values& h = *f.hero;
    int32_t amount = round_whole(double(h.max_hp) * f.t.skill_hp_2_sec_bonus / 100);
    // Doubling follows rounding: 1 % of 130 is 1.3, rounds to 1 and becomes 2, where doubling
    // first would give 3.
    if (f.t.glorb_hp_2_sec_double_yn) amount = saturate(int64_t(amount) * 2);
    if (amount <= 0) return;
    v.hero_number(std::to_string(amount), 1);
    h.add_hp(amount);
    v.hero_hp_bar();
}

void poison_tick(Fight& f, Fight_view& v) {
    // The tick depends on the enemy's max HP and ignores ATK and DEF: 3 % of 2000 is 60, and a
    // multiplier bonus of 50 makes it 90.
    const int32_t amount = round_whole(Enemy::enemy_max_hp * (double(f.t.poison()) / 100) *
                                       (double(100 + f.t.poison_multi()) / 100));
    if (amount <= 0) return;
    v.enemy_number(std::to_string(amount), 2);
    Enemy::add_hp(-amount);
    v.enemy_hp_changed();
    if (Enemy::enemy_hp < 1) {  // poison alone never kills
        Enemy::set_hp(1);
        v.enemy_hp_changed();
    }
    v.enemy_hp_bar();
}

}  // namespace battle
