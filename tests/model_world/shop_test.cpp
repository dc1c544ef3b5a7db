/*
 * Checks the purse with its check values, and the item and skill tables, starting from a new game.
 * Balances change through the add functions, which compare the stored check value first and renew
 * it afterwards; a direct write therefore needs a matching code, or the next addition is refused
 * and Data::black_yn goes up. The item table takes its texts from Lang and can be rebuilt without
 * touching the bought flags kept beside it.
 */
#include "fixture.h"

#include <climits>
#include <cmath>

#include "core/verify.h"

using Shop_test = Model_test;

TEST_F(Shop_test, NewGamePurseAndFlags) {
    EXPECT_EQ(Shop::coin_num, 1000);
    EXPECT_EQ(Shop::gem_num, 2000);
    EXPECT_EQ(Shop::shop_pearl_num, 0);
    EXPECT_EQ(Shop::service_a, 1000);
    EXPECT_EQ(Shop::flow, 1000);
    EXPECT_EQ(Shop::ap_bonus + Shop::battle_coin_bonus + Shop::battle_exp_bonus, 0);
    EXPECT_TRUE(Shop::verify_coin_yn());
    EXPECT_TRUE(Shop::verify_gem_yn());
    EXPECT_TRUE(Shop::verify_shop_pearl_num_yn());
    // 17 entries serve 16 items and 10 serve 9 skills, because row 0 is a blank and an id is its
    // own index.
    EXPECT_EQ(Shop::shop_item_stat_arr, std::vector<int32_t>(17, 0));
    EXPECT_EQ(Shop::shop_skill_stat_arr, std::vector<int32_t>(10, 0));
}

TEST_F(Shop_test, CoinCeiling) {
    struct Case {
        double start, amount, result;
    };
    // The ceiling is 999,999,999,999: adding 999 to 999,999,999,000 lands on it exactly, and
    // adding 1000 is cut by one.
    const Case cases[] = {
        {1000, 500, 1500},
        {1000, -1500, -500},  // no lower limit: callers test the balance
        {999999999000.0, 999, 999999999999.0},
        {999999999000.0, 1000, 999999999999.0},
        {999999999000.0, 1e15, 999999999999.0},
        {999999999999.0, -20, 999999999979.0},  // taken off in full at the ceiling
        {5e9, 5e9, 1e10},                        // far past 2^31 without wrapping
        {1000, NAN, 1000},                       // a damaged store collected adds nothing
    };
    for (const Case& c : cases) {
        Shop::coin_num = c.start;
        // Without the matching code add_coin would take the start value for tampering and leave it
        // alone.
        Shop::coin_verify = core::verify_code(c.start);
        Shop::add_coin(c.amount);
        EXPECT_EQ(Shop::coin_num, c.result) << c.start << " + " << c.amount;
        EXPECT_TRUE(Shop::verify_coin_yn());
    }
}

TEST_F(Shop_test, GemTallies) {
    struct Case {
        int amount, gems, gained, spent;
    };
    // Both tallies start at 1000. Gains add to service_a and spending adds to flow as a positive
    // amount, so -3000 leaves 2000 - 3000 = -1000 gems and a flow of 1000 + 3000 = 4000.
    const Case cases[] = {
        {150, 2150, 1150, 1000}, {-1000, 1000, 1000, 2000}, {0, 2000, 1000, 1000},
        {-3000, -1000, 1000, 4000},
    };
    for (const Case& c : cases) {
        Shop::init_vars();
        Shop::add_gem(c.amount);
        EXPECT_EQ(Shop::gem_num, c.gems) << c.amount;
        EXPECT_EQ(Shop::service_a, c.gained) << c.amount;
        EXPECT_EQ(Shop::flow, c.spent) << c.amount;
        EXPECT_TRUE(Shop::verify_gem_yn());
    }
    // The last row left -1000 gems, so the first addition reaches INT_MAX - 1000 and only the
    // second would overflow.
    Shop::add_gem(INT_MAX);
    Shop::add_gem(INT_MAX);
    EXPECT_EQ(Shop::gem_num, INT_MAX);  // saturates instead of wrapping negative
}

TEST_F(Shop_test, Pearls) {
    Shop::add_shop_pearl_num(1);
    Shop::add_shop_pearl_num(1);
    // Each step has to renew the check value, or the one after it would be refused and the result
    // would not be 1.
    Shop::add_shop_pearl_num(-1);
    EXPECT_EQ(Shop::shop_pearl_num, 1);
    EXPECT_TRUE(Shop::verify_shop_pearl_num_yn());
}

TEST_F(Shop_test, TamperedPurseTripsAndChangesNothing) {
    Shop::gem_num = 99999;  // edited behind the check's back
    Shop::add_gem(-100);
    EXPECT_EQ(Shop::gem_num, 99999);
    EXPECT_EQ(Shop::flow, 1000);  // tallies untouched too
    EXPECT_TRUE(Data::black_yn);

    // The flag must come down before each next currency, or its check would pass on the earlier
    // trip.
    Data::black_yn = false;
    Shop::coin_num = 5e9;
    Shop::add_coin(10);
    EXPECT_EQ(Shop::coin_num, 5e9);
    EXPECT_TRUE(Data::black_yn);

    Data::black_yn = false;
    Shop::shop_pearl_num = 40;
    Shop::add_shop_pearl_num(-1);
    EXPECT_EQ(Shop::shop_pearl_num, 40);
    EXPECT_TRUE(Data::black_yn);
}

TEST_F(Shop_test, ItemTable) {
    struct Row {
        int row, price;
        bool repeat;
    };
    // The repeat flag is separate from the price: rows 7 and 8 both cost 3000, but only row 7 can
    // be bought again.
    const Row rows[] = {
        {1, 1000, true},  {5, 1000, true},   {6, 5000, true},   {7, 3000, true},
        {8, 3000, false}, {13, 3000, false}, {14, 12000, false}, {15, 5000, false},
        {16, 5000, false},
    };
    // Stops the test here if the table is short, before the loop indexes row 16.
    ASSERT_EQ(Shop::base_shop_item_arr.size(), 17u);
    for (const Row& r : rows) {
        const c_base_shop_item& it = Shop::base_shop_item_arr[r.row];
        EXPECT_EQ(it.idd, r.row);
        EXPECT_EQ(it.price, r.price) << r.row;
        EXPECT_EQ(it.repeat_yn, r.repeat) << r.row;
        EXPECT_EQ(it.sortt, 2);
        EXPECT_EQ(it.namee, "item " + std::to_string(r.row));
        EXPECT_EQ(it.dsc, "about item " + std::to_string(r.row));
    }
    EXPECT_EQ(Shop::base_shop_item_arr[0], c_base_shop_item{});
}

TEST_F(Shop_test, SkillTable) {
    ASSERT_EQ(Shop::base_shop_skill_arr.size(), 10u);
    EXPECT_EQ(Shop::base_shop_skill_arr[0], c_base_shop_skill{});
    // Rows 1 to 8 run from 75 to 82, but row 9 breaks the run with 39, so the id cannot be worked
    // out from the row number.
    const int ids[] = {0, 75, 76, 77, 78, 79, 80, 81, 82, 39};
    for (int r = 1; r <= 9; ++r) {
        EXPECT_EQ(Shop::base_shop_skill_arr[r].idd, r);
        EXPECT_EQ(Shop::base_shop_skill_arr[r].sortt, 2);
        EXPECT_EQ(Shop::base_shop_skill_arr[r].price, 10000);
        EXPECT_EQ(Shop::base_shop_skill_arr[r].contentt, ids[r]);
    }
}

TEST_F(Shop_test, LanguageSwitchRenamesItemsAndKeepsBoughtFlags) {
    // One single-purchase item and one repeatable item are marked, to see that both flags survive
    // the rebuild of the table.
    Shop::shop_item_stat_arr[14] = 1;
    Shop::shop_item_stat_arr[1] = 1;
    Lang::text_shop_item_name_arr[10] = "new name";
    Lang::text_shop_item_dsc_arr[10] = "new text";
    Shop::set_base_shop_item();
    EXPECT_EQ(Shop::base_shop_item_arr[10].namee, "new name");
    EXPECT_EQ(Shop::base_shop_item_arr[10].dsc, "new text");
    EXPECT_EQ(Shop::shop_item_stat_arr[14], 1);
    EXPECT_EQ(Shop::shop_item_stat_arr[1], 1);
    // A language table shorter than the shop leaves the missing texts empty.
    Lang::text_shop_item_name_arr.resize(5);
    // Five names cover rows 0 to 4, so row 4 keeps its text while row 16 lies past the end and
    // must not be read.
    Shop::set_base_shop_item();
    EXPECT_EQ(Shop::base_shop_item_arr[16].namee, "");
    EXPECT_EQ(Shop::base_shop_item_arr[4].namee, "item 4");
}
