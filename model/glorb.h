#pragma once
// The one hero: its record, form flags and action gauge, every rule that changes its protected
// values, and the bonus sums behind its current stats.
//
// Protected values (max_hp, hp, max_shield, shield, atk, def, expp, max_lv, lv, tier, ap,
// reserved_ap) change only through the add_/set_ operations: each first checks the value against
// its check value; on a mismatch it calls Func::hero_zeros(), changes nothing and returns false.
// Sums are worked in 64 bits and saturate at the int32 range instead of wrapping.
#include <cstdint>
#include <vector>

#include "model/records.h"

class Glorb {
public:
    static constexpr int32_t base_max_hp = 3000;
    static constexpr int32_t base_atk = 300;
    static constexpr int32_t base_def = 300;
    static constexpr int32_t base_shield = 10;
    static constexpr int32_t start_max_lv = 40;
    static constexpr int32_t top_max_lv = 500;
    static constexpr double max_exp = 999999999999.0;
    static constexpr int32_t form_count = 15;

    static c_glorb glorb;
    // Indexed by form 1-15, index 0 a placeholder: unlocked / not yet viewed.
    static std::vector<bool> glorb_type_open_yn_arr;
    static std::vector<bool> glorb_type_open_new_yn_arr;
    static double glorb_action_bar;

    // Bonus sums (percent unless named _num), rebuilt only by the recount operations.
    static int32_t glorb_shield_multi_bonus;
    static int32_t eq_atk_num;
    static int32_t eq_def_num;
    static int32_t eq_hp_num;
    static int32_t eq_atk_multi_bonus;
    static int32_t eq_shield_multi_bonus;
    static int32_t eq_def_multi_bonus;
    static int32_t eq_hp_multi_bonus;
    static int32_t skill_hp_multi_bonus;
    static int32_t skill_atk_multi_bonus;
    static int32_t skill_def_multi_bonus;
    static int32_t skill_shield_multi_bonus;

    // New-game hero and form flags; the bonus sums are left as they are.
    static void init_vars();

    static bool add_ap(int32_t n);
    static bool set_ap(int32_t n);
    static bool add_reserved_ap(int32_t n);
    static bool add_max_hp(int32_t n);  // the stored hp is left unchanged
    static bool add_atk(int32_t n);
    static bool add_def(int32_t n);
    // Experience is a real: idle and battle amounts can pass 2^31. The sum is capped at
    // max_exp; there is no lower bound. A NaN amount or stored value counts as 0.
    static bool add_exp(double n);
    static bool set_exp(double n);
    static bool add_lv(int32_t n);
    static bool set_lv(int32_t n);
    static bool add_max_lv(int32_t n);
    static bool add_tier(int32_t n);
    static bool set_tier(int32_t n);

    // Experience needed to leave level lv: 200 x lv x lv.
    static double exp_need(int32_t lv);
    // Applies every level-up the experience pays for, never past the cap; at the cap the
    // leftover experience is dropped. Does nothing at or above the cap.
    static void lv_up();
    // Gives back every spent point and resets max_hp/hp, atk, def to base.
    static void reset_glorb_ap();
    // AP a rebirth made now would add to reserved_ap: one per full 20 earned in this life.
    static int32_t get_now_reserved_ap();
    // Rebirth reset of level, experience, AP, base stats, shield and tier.
    static void init_glorb();
    // The hero's share of a rebirth, in its fixed order: cap +20 at the cap (below 500), kept
    // AP added, init_glorb, AP = kept AP, tier 0, evolution skills dropped, reborn_times +1 at
    // the cap. The enemy levels, the stone lists and the save are the caller's.
    static void reborn();
    // After a new best enemy level: opens form best_lv / 100 + 1 when best_lv is a positive
    // multiple of 100 and that form is 2-15 and still closed. Returns the form opened, or 0.
    static int32_t open_form_for_best_lv(int32_t best_lv);

    // The check value of a skill entry holds its skill id alone, never its place: evolution,
    // rebirth and the shops remove and append entries, and every entry that moves must still
    // pass. skill_verify gives the value for an entry of that id wherever it is put (a new entry
    // takes it before it is appended); verify_skill_yn checks entry i (false for an index outside
    // the list); get_skills_verify gives the value entry i should hold (0 outside the list).
    static int32_t skill_verify(int32_t id);
    static bool verify_skill_yn(int32_t i);
    static int32_t get_skills_verify(int32_t i);
    // Check of every entry of the skill list, placeholder included.
    static bool verify_skills_yn();

    static void re_count_abi_bonus_glorb();
    static void re_count_abi_bonus_eq();
    static void re_count_abi_bonus_skill();
    static int32_t get_current_max_hp();
    static int32_t get_current_atk();
    static int32_t get_current_def();
    static int32_t get_current_max_shield();
};
