#pragma once
// The purse (coins, gems, pearls) with the only operations that change it in play, the
// permanent bonuses the gem shop raises, and the two gem-shop catalogues with bought flags.
#include <cstdint>
#include <vector>

#include "model/records.h"

class Shop {
public:
    static constexpr double coin_cap = 999999999999.0;
    static constexpr int32_t tally_start = 1000;
    static constexpr int32_t shop_item_count = 16;
    static constexpr int32_t shop_skill_count = 9;

    static double coin_num;  // protected; whole values, at most coin_cap
    static double coin_verify;
    static int32_t gem_num;  // protected
    static int32_t gem_num_verify;
    static int32_t shop_pearl_num;  // protected
    static int32_t shop_pearl_num_verify;
    static int32_t service_a;  // tally of gems gained
    static int32_t flow;       // tally of gems spent
    static int32_t c_num;      // fixed check values of the purse
    static int32_t cc_num;
    static int32_t uu_num;
    static int32_t ap_bonus;
    static int32_t battle_coin_bonus;
    static int32_t battle_exp_bonus;
    static std::vector<c_base_shop_item> base_shop_item_arr;  // rows 0-16, row 0 empty
    static std::vector<int32_t> shop_item_stat_arr;           // 17 bought flags
    static std::vector<c_base_shop_skill> base_shop_skill_arr;  // rows 0-9, row 0 empty
    static std::vector<int32_t> shop_skill_stat_arr;            // 10 bought flags

    // Each checks its value first; a failed check calls Func::hero_zeros and changes nothing.
    static void add_coin(double amount);  // capped at coin_cap, no floor
    static void add_gem(int32_t amount);  // no limit; feeds the tallies
    static void add_shop_pearl_num(int32_t amount);

    static bool verify_coin_yn();
    static bool verify_gem_yn();
    static bool verify_shop_pearl_num_yn();

    static void init_vars();
    static void set_base_shop_skill();
    static void set_base_shop_item();  // names follow the language; bought flags untouched
};
