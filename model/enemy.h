#pragma once
// The endless enemy ladder: the three progress levels, the enemy on the field and the table of
// the 33 enemy kinds the battle builds every enemy from.
#include <cstdint>
#include <vector>

#include "model/records.h"

class Enemy {
public:
    static constexpr int32_t kind_count = 33;

    static int32_t enemy_lv;  // protected
    static int32_t enemy_lv_verify;
    static int32_t enemy_max_lv;  // protected
    static int32_t enemy_max_lv_verify;
    static int32_t enemy_lose_lv;  // not protected; written directly
    static int32_t enemy_action_bar;
    static int32_t enemy_idd;
    static double enemy_max_hp;
    static int32_t enemy_hp;  // protected
    static int32_t enemy_hp_verify;
    static int32_t enemy_atk;
    static int32_t enemy_def;
    static int32_t enemy_spd;
    // Index = kind 1..33; entry 0 is an empty row that nothing reads.
    static std::vector<c_base_enemy> base_enemy_arr;

    // Each checks its value first; a failed check calls Func::hero_zeros and changes nothing.
    static void add_hp(int32_t amount);  // no clamp; sums saturate at the int range
    static void set_hp(int32_t value);
    static void add_enemy_lv(int32_t amount);  // floor 1
    static void set_enemy_lv(int32_t value);   // exact, no floor
    static void set_enemy_max_lv(int32_t value);

    static bool verify_enemy_lv_yn();
    static bool verify_enemy_max_lv_yn();
    static bool verify_enemy_hp_yn();

    // The figures of an enemy of a kind at a level: each of HP, ATK and DEF grows by 5 % of the
    // kind's level-1 figure per level, speed stays; every 50th level is a boss with all five
    // figures times 1.1. Each step is rounded half up.
    struct Figures {
        int32_t max_hp, hp, atk, def, spd;
    };
    static Figures figures_at(int32_t kind, int32_t lv);
    static bool boss_lv_yn(int32_t lv) { return lv > 0 && lv % 50 == 0; }
    // Puts an enemy of a kind at a level on the field: kind and figures, the HP through set_hp,
    // so an HP changed behind its check is not passed over when the next enemy comes.
    static void set_enemy(int32_t kind, int32_t lv);

    // The row of a kind; a kind outside 1..33 (a bad save or a stray draw) reads row 1.
    static const c_base_enemy& base_enemy(int32_t kind);

    static void init_vars();
    static void set_base_enemy();  // rebuilt after a language switch so names follow it
};
