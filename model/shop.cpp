/*
 * Keeps three amounts, each stored beside a check code that is computed from it. A change first
 * tests the old pair, then writes the new amount and its code together, so a write to an amount
 * must renew its code too. init_vars puts the purse and tallies at their new-game values, then
 * builds both catalogues and clears their flags. Catalogue rows and flags share the item's id as
 * index.
 */
#include "model/shop.h"

#include <cmath>

#include "core/func.h"
#include "core/lang.h"
#include "core/verify.h"

double Shop::coin_num = 1000;
double Shop::coin_verify = 0;
int32_t Shop::gem_num = 2000;
int32_t Shop::gem_num_verify = 0;
int32_t Shop::shop_pearl_num = 0;
int32_t Shop::shop_pearl_num_verify = 0;
int32_t Shop::service_a = Shop::tally_start;
int32_t Shop::flow = Shop::tally_start;
int32_t Shop::c_num = 0;
int32_t Shop::cc_num = 0;
int32_t Shop::uu_num = 0;
int32_t Shop::ap_bonus = 0;
int32_t Shop::battle_coin_bonus = 0;
int32_t Shop::battle_exp_bonus = 0;
std::vector<c_base_shop_item> Shop::base_shop_item_arr;
std::vector<int32_t> Shop::shop_item_stat_arr;
std::vector<c_base_shop_skill> Shop::base_shop_skill_arr;
std::vector<int32_t> Shop::shop_skill_stat_arr;

namespace {

// Callers add in 64 bits and clamp here, so a sum cannot wrap: 2147483600 + 100 gives 2147483647,
// not a negative number.
int32_t saturate(int64_t v) {
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return int32_t(v);
}

// The fallback is static because a reference to it is returned and must outlive the call.
const std::string& text_at(const std::vector<std::string>& arr, size_t i) {
    static const std::string empty;
    return i < arr.size() ? arr[i] : empty;
}

struct Item_row {
    int32_t price;
    bool repeat_yn;
};
// Entry i - 1 belongs to item id i: id 14 reads index 13, price 12000, not repeatable. Too few
// entries would still compile and leave rows with price 0.
constexpr Item_row item_rows[Shop::shop_item_count] = {
    {1000, true},  {1000, true},  {1000, true},  {1000, true},  {1000, true},  {5000, true},
    {3000, true},  {3000, false}, {3000, false}, {3000, false}, {3000, false}, {3000, false},
    {3000, false}, {12000, false}, {5000, false}, {5000, false},
};
// The same nine ids carry sale type 1 in model/skill.cpp; keep the two lists in step.
constexpr int32_t shop_skill_ids[Shop::shop_skill_count] = {75, 76, 77, 78, 79, 80, 81, 82, 39};

}  // namespace

bool Shop::verify_coin_yn() { return coin_verify == double(core::verify_code(coin_num)); }
bool Shop::verify_gem_yn() { return core::verify_ok(gem_num, gem_num_verify); }
bool Shop::verify_shop_pearl_num_yn() {
    return core::verify_ok(shop_pearl_num, shop_pearl_num_verify);
}

// The check comes before the change, because a fresh code written over an altered amount would
// make it pass. Near the cap, 999999999990 + 50 is stored as 999999999999.
void Shop::add_coin(double amount) {
    if (!verify_coin_yn()) {
        Func::hero_zeros();
        return;
    }
    // A not-a-number amount (a damaged store collected into the purse) would leave the coins
    // not a number for good: it adds nothing.
    if (std::isnan(amount)) return;
    double sum = coin_num + amount;
    coin_num = sum > coin_cap ? coin_cap : sum;
    coin_verify = core::verify_code(coin_num);
}

void Shop::add_gem(int32_t amount) {
    if (!verify_gem_yn()) {
        Func::hero_zeros();
        return;
    }
    gem_num = saturate(int64_t(gem_num) + amount);
    gem_num_verify = core::verify_code(gem_num);
    // From a new game, +150 makes service_a 1150 and -300 makes flow 1300. The negation is done in
    // 64 bits, since INT32_MIN has no positive 32-bit counterpart.
    if (amount >= 0) service_a = saturate(int64_t(service_a) + amount);
    else flow = saturate(int64_t(flow) - int64_t(amount));
}

void Shop::add_shop_pearl_num(int32_t amount) {
    if (!verify_shop_pearl_num_yn()) {
        Func::hero_zeros();
        return;
    }
    shop_pearl_num = saturate(int64_t(shop_pearl_num) + amount);
    shop_pearl_num_verify = core::verify_code(shop_pearl_num);
}

void Shop::init_vars() {
    coin_num = 1000;
    gem_num = 2000;
    shop_pearl_num = 0;
    // The codes read the amounts, so they follow the three assignments above.
    coin_verify = core::verify_code(coin_num);
    gem_num_verify = core::verify_code(gem_num);
    shop_pearl_num_verify = core::verify_code(shop_pearl_num);
    service_a = tally_start;
    flow = tally_start;
    // Fixed check values of the purse: derived from the new-game purse, never changed in play.
    c_num = core::verify_code(coin_num);
    cc_num = core::verify_code(gem_num);
    // Needs both tallies reset first; the sum is taken in double, here 2000.
    uu_num = core::verify_code(double(service_a) + flow);
    ap_bonus = 0;
    battle_coin_bonus = 0;
    battle_exp_bonus = 0;
    set_base_shop_skill();
    // One flag more than there are skills, so that flag n belongs to row n.
    shop_skill_stat_arr.assign(size_t(shop_skill_count) + 1, 0);
    set_base_shop_item();
    shop_item_stat_arr.assign(size_t(shop_item_count) + 1, 0);
}

void Shop::set_base_shop_skill() {
    std::vector<c_base_shop_skill> arr(size_t(shop_skill_count) + 1);
    for (int32_t i = 1; i <= shop_skill_count; ++i) {
        c_base_shop_skill& row = arr[size_t(i)];
        row.idd = i;
        row.sortt = 2;
        row.price = 10000;
        row.contentt = shop_skill_ids[i - 1];
    }
    base_shop_skill_arr = std::move(arr);
}

void Shop::set_base_shop_item() {
    std::vector<c_base_shop_item> arr(size_t(shop_item_count) + 1);
    for (int32_t i = 1; i <= shop_item_count; ++i) {
        c_base_shop_item& row = arr[size_t(i)];
        row.idd = i;
        // The language arrays are indexed by the id itself, unlike item_rows, which starts at 0.
        row.namee = text_at(Lang::text_shop_item_name_arr, size_t(i));
        row.sortt = 2;
        row.price = item_rows[i - 1].price;
        row.dsc = text_at(Lang::text_shop_item_dsc_arr, size_t(i));
        row.repeat_yn = item_rows[i - 1].repeat_yn;
    }
    base_shop_item_arr = std::move(arr);
}
