#pragma once
// The rules of the automatic fight, without a display: the effect totals built from the hero's
// form, stones and skills, the fighting frame (action bars, periodic counters), the hit roll,
// both sides' hits and the periodic effects. They change the hero's fighting values
// (Hero_values), the enemy's HP (Enemy) and report what should be shown through a Fight_view.
// Every random draw comes from core::Rng, so a seed replays a fight exactly.
#include <cstdint>
#include <string>

#include "core/main.h"
#include "model/records.h"

namespace battle {

// A full action bar: half a second of frames.
inline constexpr int32_t action_bar_full_value = (Main::fps + 1) / 2;
// Both caps of the hero's damage (base damage and the final hit).
inline constexpr double damage_cap = 99999999;

// Sums of the three sources: eq_ (equipped stones), skill_ (active skills), glorb_ (form).
// Built once per arena; whole-number fields saturate instead of wrapping on absurd saved values.
struct Totals {
    int32_t eq_crit_rate_bonus = 0, skill_crit_rate_bonus = 0, glorb_crit_rate_bonus = 0;
    int32_t eq_crit_damage_bonus = 0, skill_crit_damage_bonus = 0, glorb_crit_damage_bonus = 0;
    int32_t eq_action_acc_bonus = 0, skill_action_acc_bonus = 0, glorb_action_acc_bonus = 0;
    int32_t eq_damage_multi_bonus = 0, skill_damage_multi_bonus = 0, glorb_damage_multi_bonus = 0;
    double eq_vampire_rate_bonus = 0, skill_vampire_rate_bonus = 0;
    int32_t eq_shield_3_sec_bonus = 0, skill_shield_3_sec_bonus = 0;
    bool glorb_shield_3_sec_double_yn = false;
    double eq_hp_15_crit_rate_bonus = 0;
    int32_t skill_hp_15_crit_rate_bonus = 0;
    int32_t eq_dodge_bonus = 0, skill_dodge_bonus = 0;
    int32_t eq_poison_bonus = 0, skill_poison_bonus = 0;
    int32_t eq_thorn_damage_bonus = 0, skill_thorn_damage_bonus = 0, glorb_thorn_damage_bonus = 0;
    int32_t eq_coin_bonus = 0, eq_exp_bonus = 0;
    int32_t skill_full_hp_damage_multi_bonus = 0;
    int32_t skill_hp_15_damage_multi_bonus = 0;
    int32_t skill_hp_2_sec_bonus = 0;
    bool glorb_hp_2_sec_double_yn = false;
    int32_t skill_revive_hp = 0;
    int32_t skill_poison_multi_bonus = 0, glorb_poison_multi_bonus = 0;
    int32_t skill_def_poison_multi_bonus = 0;
    int32_t glorb_atk_poison_multi_bonus = 0;
    int32_t skill_reduce_damage_bonus = 0, glorb_reduce_damage_bonus = 0;
    // Stacks and flags: their caps and holders.
    int32_t skill_dodge_damage_multi_bonus_max = 0;  // skills 68-70
    bool skill_doge_next_crit_yn = false;            // skill 73 held
    int32_t glorb_acc_damage_max = 0;                // form 2
    bool glorb_berserk_bonus_yn = false;             // form 13
    bool glorb_50_twice_damage_yn = false;           // form 15
    bool operator==(const Totals&) const = default;

    // The sums the rules use, wide so that no saved value can make them wrap.
    int64_t crit_damage() const;
    int64_t action_acc() const;
    int64_t damage_multi() const;
    int64_t shield_3_sec() const;
    int64_t dodge() const;
    int64_t poison() const;
    int64_t thorn() const;
    int64_t poison_multi() const;
    int64_t reduce_damage() const;
    double crit_rate() const;
    double vampire_rate() const;
    double hp_15_crit_rate() const;
};

// The hero's fighting values for one arena: they never go back to the hero record. HP and shield
// change only through the guarded operations.
struct Hero_values {
    int32_t max_hp = 0, hp = 0, max_shield = 0, shield = 0, atk = 0, def = 0;
    int32_t hp_verify = 0, shield_verify = 0;

    void init(int32_t max_hp_, int32_t hp_, int32_t max_shield_, int32_t shield_, int32_t atk_,
              int32_t def_);
    // Each first checks its value; a failed check flags the save and changes nothing. The
    // result is lowered to the max, never raised at the bottom (the rules clamp at 0).
    void add_hp(int64_t n);
    void set_hp(int64_t n);
    void add_shield(int64_t n);
    void set_shield(int64_t n);
};

// What the rules ask to be shown; the arena draws it, tests record it.
class Fight_view {
public:
    virtual ~Fight_view() = default;
    // Floating number kinds: 0 white, 1 green, 2 purple, 3 red, 4 blue.
    virtual void hero_number(const std::string& text, int kind) {}
    virtual void enemy_number(const std::string& text, int kind) {}
    virtual void hero_miss() {}
    virtual void hero_knock() {}
    virtual void enemy_knock() {}
    virtual void hero_hp_bar() {}
    virtual void hero_shield_bar() {}
    virtual void enemy_hp_bar() {}
    // The enemy's HP changed (its sprite keeps a copy).
    virtual void enemy_hp_changed() {}
    // A hit left the enemy at 0 HP / the hero at 0 HP with no revive left.
    virtual void enemy_fell() {}
    virtual void hero_fell() {}
};

enum class Attack { none, hero, enemy };

// The fight state an arena keeps besides the totals, for its whole life unless said otherwise.
struct Fight {
    Totals t;
    Hero_values* hero = nullptr;
    int32_t skill_dodge_damage_multi_bonus = 0;  // dodge stack
    bool skill_doge_next_crit_active_yn = false; // armed crit
    int32_t glorb_acc_damage = 0;                // form-2 stack
    bool enemy_poision_yn = false;               // per enemy
    int32_t skill_revive_times = 0;              // per enemy
    int32_t time_1_counter = 0, time_2_counter = 0, time_3_counter = 0;
    bool scene_hold_yn = false;  // the battle waits for the first-defeat scene
    // Working values of the last hit.
    double damage_value = 0;
    double crit_rate = 0;
    bool crit_sound_yn = false;
    bool twice_damage_yn = false;
    int text_color_type = 0;
};

// The totals from the hero record, the equipped stones and the active skills; each resets its
// own fields first. build_totals runs the three in order (form, stones, skills) and clears the
// stacks.
void re_count_glorb_effect(Fight& f, int32_t typee);
void re_count_eq_effect(Fight& f, const c_glorb& g);
void re_count_skill_effect(Fight& f, const c_glorb& g);
void build_totals(Fight& f, const c_glorb& g);

// Both action bars drawn anew from 1 to a full bar (hero first), the periodic counters, the
// revive count.
void new_bars_and_counters(Fight& f);

// One fighting frame: starts at most one attack (the hero's first), else fills both bars; the
// periodic counters advance either way. Returns the attack started.
Attack fight_frame(Fight& f, Fight_view& v);

// An attack lands: side 1 the hero's, side 2 the enemy's.
void judge_hit(Fight& f, Fight_view& v, int side);
// The hero's hit on the enemy (thorn: the counter-hit after an enemy hit).
void hero_hit(Fight& f, Fight_view& v, bool thorn);
void enemy_hit(Fight& f, Fight_view& v);

// Periodic effects.
void shield_regen(Fight& f, Fight_view& v);
void hp_regen(Fight& f, Fight_view& v);
void poison_tick(Fight& f, Fight_view& v);

// Whole 15 % steps of max HP missing (0 when a step would be under 1 HP).
int64_t missing_15_steps(const Hero_values& h);

}  // namespace battle
