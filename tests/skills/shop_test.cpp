// The gem shop: its menu, every item's price and effect with what it saves, the refusals, the
// balance that never goes below 0 and the double tap that buys once, the item info panel, and
// the shop of skills.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/func.h"
#include "core/lang.h"
#include "core/text.h"
#include "core/verify.h"
#include "game/game_glorb_info_battle_mc.h"
#include "game/game_run.h"
#include "model/enemy.h"
#include "model/eq.h"
#include "model/game_run_flags.h"
#include "model/glorb.h"
#include "model/idle.h"
#include "model/shop.h"
#include "model/skill.h"
#include "skills/game_item_info_mc.h"
#include "skills/game_shop_item_mc.h"
#include "skills/game_shop_mc.h"
#include "skills/game_shop_skill_mc.h"
#include "skills/game_skill_list_mc.h"
#include "skills_fixture.h"
#include "tests/support/world.h"

namespace {

using test_support::slot;

void set_level(int32_t& lv, int32_t& check, int32_t v) {
    lv = v;
    check = core::verify_code(v);
}

class Item_shop_test : public Skills_test {
protected:
    void SetUp() override {
        Skills_test::SetUp();
        ready();
    }
    // Output levels above 0 and the hero below its cap: nothing refuses for those reasons.
    static void ready() {
        set_level(Idle::coin_produce_lv, Idle::coin_produce_lv_verify, 1);
        set_level(Idle::exp_produce_lv, Idle::exp_produce_lv_verify, 1);
    }
    // Selects row r (turning to its page) and taps Buy; then lets Buy answer again.
    void buy(Game_shop_item_mc& shop, int32_t r) {
        select(shop, r);
        ASSERT_TRUE(stage.tap_text(Lang::text_purchase));
        stage.step(Game_shop_item_mc::buy_pause_frames);
    }
    void select(Game_shop_item_mc& shop, int32_t r) {
        const int on = (r - 1) / 10 + 1;
        // An arrow that stops turning the page fails here instead of tapping for ever.
        for (int turns = 0; shop.grid->page() != on; ++turns) {
            ASSERT_LT(turns, 4) << "page " << shop.grid->page() << " stays, row " << r;
            ASSERT_TRUE(stage.tap_pic(shop.grid->page() < on ? "arrow_r_m" : "arrow_l_m"));
        }
        ASSERT_TRUE(tap_cell(*shop.grid, (r - 1) % 10 + 1)) << testing::PrintToString(stage.texts());
        stage.effects();
    }
    // Texts of the tap-to-close popups, bottom first.
    static std::vector<std::string> popups() {
        std::vector<std::string> out;
        for (const auto& l : Game_run_popups::Msg_free_x->layers()) out.push_back(l.text->text());
        return out;
    }
};

// Every row's price: with exactly the price it sells and leaves 0; with one gem less it is
// refused with the forbid sound. A repeatable row sells again; a once-only row then refuses.
TEST_F(Item_shop_test, EveryPriceRepeatableAndOnceOnly) {
    const struct {
        int32_t row, price;
        bool repeat;
    } rows[] = {{1, 1000, true},   {2, 1000, true},   {3, 1000, true},   {4, 1000, true},
                {5, 1000, true},   {6, 5000, true},   {7, 3000, true},   {8, 3000, false},
                {9, 3000, false},  {10, 3000, false}, {11, 3000, false}, {12, 3000, false},
                {13, 3000, false}, {14, 12000, false}, {15, 5000, false}, {16, 5000, false}};
    for (const auto& c : rows) {
        SCOPED_TRACE(c.row);
        reset_world_keeping_stage();
        ready();
        auto shop = open<Game_shop_item_mc>();
        EXPECT_EQ(Shop::base_shop_item_arr[size_t(c.row)].price, c.price);

        set_gems(c.price - 1);
        buy(*shop, c.row);
        EXPECT_EQ(stage.effects(), std::vector<std::string>{"sud_forbid"});
        EXPECT_EQ(Shop::gem_num, c.price - 1);
        EXPECT_EQ(Game_shop_item_mc::bought(c.row), 0);

        set_gems(c.price);
        const int before = flushes();
        buy(*shop, c.row);
        EXPECT_EQ(stage.effects(), std::vector<std::string>{"sud_manyhappen"});
        EXPECT_EQ(Shop::gem_num, 0);
        EXPECT_EQ(Game_shop_item_mc::bought(c.row), 1);
        EXPECT_EQ(flushes(), before + 1);
        ASSERT_TRUE(slot(0).get("gem_num") && slot(0).get("shop_item_stat_arr"));
        EXPECT_EQ(slot(0).get("gem_num")->as_int(), 0);
        EXPECT_EQ(slot(0).get("shop_item_stat_arr")->array()[size_t(c.row)].as_int(), 1);

        set_gems(c.price);
        buy(*shop, c.row);
        stage.step();
        EXPECT_EQ(Shop::gem_num, c.repeat ? 0 : c.price);
        EXPECT_EQ(popups(), c.repeat ? std::vector<std::string>{}
                                     : std::vector<std::string>{Lang::text_no_more_buy});
    }
}

TEST_F(Item_shop_test, EachRowsEffectAndItsWriter) {
    const int32_t L = 10;  // output level of the packs: 5000 an hour, 20000 a pack
    const struct {
        int32_t row;
        const char* key;  // what the row writes besides the gems and the flags
    } rows[] = {{1, "coin_num"}, {3, "eq_1"}, {4, "eq_2"}, {5, "eq_3"},
                {6, "shop_pearl_num"}, {7, "glorb"}, {8, "glorb"}, {14, "ap_bonus"},
                {15, "battle_coin_bonus"}, {16, "battle_exp_bonus"}};
    for (const auto& c : rows) {
        SCOPED_TRACE(c.row);
        reset_world_keeping_stage();
        set_level(Idle::coin_produce_lv, Idle::coin_produce_lv_verify, L);
        Enemy::set_enemy_lv(37);
        Glorb::add_atk(50);  // 10 AP spent on ATK
        Glorb::set_ap(2);
        set_gems(20000);
        const double coins = Shop::coin_num;
        const size_t stones[4] = {0, Eq::eq_1_arr.size(), Eq::eq_2_arr.size(), Eq::eq_3_arr.size()};
        auto shop = open<Game_shop_item_mc>();
        slot(0).clear_log();
        buy(*shop, c.row);
        EXPECT_EQ(stage.effects(), std::vector<std::string>{"sud_manyhappen"});
        EXPECT_TRUE(slot(0).wrote(c.key));
        EXPECT_TRUE(slot(0).wrote("gem_num") && slot(0).wrote("shop_item_stat_arr"));
        EXPECT_EQ(slot(0).flushes, 1);
        EXPECT_TRUE(stage.text(Func::adj_number(Shop::gem_num))) << "the bar follows";
        EXPECT_EQ(Shop::coin_num, coins + (c.row == 1 ? 20000 : 0));
        for (int32_t k = 1; k <= 3; ++k) {
            const auto& list = *Eq::eq_arr(k);
            EXPECT_EQ(list.size(), stones[k] + (c.row == k + 2 ? 10 : 0));
            if (c.row == k + 2)
                for (size_t i = stones[k]; i < list.size(); ++i) {
                    EXPECT_EQ(list[i].lv, 37);
                    EXPECT_TRUE(list[i].new_yn);
                }
        }
        EXPECT_EQ(Shop::shop_pearl_num, c.row == 6 ? 1 : 0);
        EXPECT_EQ(Glorb::glorb.atk, c.row == 7 ? 300 : 350);
        EXPECT_EQ(Glorb::glorb.ap, c.row == 7 ? 12 : 2);
        EXPECT_EQ(Glorb::glorb.max_skill_2, c.row == 8 ? 4 : 3);
        EXPECT_EQ(Shop::ap_bonus, c.row == 14 ? 1 : 0);
        EXPECT_EQ(Shop::battle_coin_bonus, c.row == 15 ? 40 : 0);
        EXPECT_EQ(Shop::battle_exp_bonus, c.row == 16 ? 40 : 0);
        if (std::string(c.key) == "glorb") {
            EXPECT_EQ(saved_hero(), Glorb::glorb);
        }
    }
}

// The experience pack applies every level-up its experience pays for, at once.
TEST_F(Item_shop_test, TheExperiencePackLevelsUp) {
    const struct {
        const char* name;
        int32_t lv, max_lv, L, ap_bonus;
        int32_t lv_after;
        double exp_after;
        int32_t ap_after;
    } cases[] = {
        // 20,000 experience from level 1: 200 + 800 + 1,800 + 3,200 + 5,000 + 7,200 to level 7.
        {"several levels", 1, 40, 10, 0, 7, 1800, 18},
        {"an AP more per level", 1, 40, 10, 1, 7, 1800, 24},
        {"too little for a level", 39, 40, 10, 0, 39, 20000, 0},
        // 320,000 covers the 304,200 of level 39; the rest is dropped at the cap.
        {"to the cap, the rest dropped", 39, 40, 40, 0, 40, 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_world_keeping_stage();
        set_level(Idle::exp_produce_lv, Idle::exp_produce_lv_verify, c.L);
        Glorb::set_lv(c.lv);
        Glorb::add_max_lv(c.max_lv - Glorb::glorb.max_lv);
        Shop::ap_bonus = c.ap_bonus;
        Game_run_flags::abi_text_change_yn = false;
        auto shop = open<Game_shop_item_mc>();
        buy(*shop, 2);
        EXPECT_EQ(Glorb::glorb.lv, c.lv_after);
        EXPECT_EQ(Glorb::glorb.expp, c.exp_after);
        EXPECT_EQ(Glorb::glorb.ap, c.ap_after);
        EXPECT_EQ(Game_run_flags::abi_text_change_yn, c.lv_after > c.lv);
        EXPECT_EQ(saved_hero(), Glorb::glorb);
    }
}

TEST_F(Item_shop_test, RefusalsShowTheirReasonAndSpendNothing) {
    const struct {
        const char* name;
        int32_t row, coin_lv, exp_lv;
        bool at_cap, bought;
        std::vector<std::string> popups;  // bottom first
    } cases[] = {
        {"coins without output", 1, 0, 1, false, false, {Lang::text_no_production_now}},
        {"coins at the cap are fine", 1, 1, 1, true, false, {}},
        {"experience without output", 2, 1, 0, false, false, {Lang::text_no_production_now}},
        {"experience at the cap", 2, 1, 1, true, false, {Lang::text_max_lv_exp_notice}},
        {"both: the cap on top", 2, 0, 0, true, false,
         {Lang::text_no_production_now, Lang::text_max_lv_exp_notice}},
        {"a slot bought before", 9, 1, 1, false, true, {Lang::text_no_more_buy}},
        {"a repeatable row bought before", 6, 1, 1, false, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_world_keeping_stage();
        set_level(Idle::coin_produce_lv, Idle::coin_produce_lv_verify, c.coin_lv);
        set_level(Idle::exp_produce_lv, Idle::exp_produce_lv_verify, c.exp_lv);
        if (c.at_cap) Glorb::set_lv(Glorb::glorb.max_lv);
        if (c.bought) Shop::shop_item_stat_arr[size_t(c.row)] = 1;
        set_gems(50000);
        auto shop = open<Game_shop_item_mc>();
        const int before = flushes();
        buy(*shop, c.row);
        stage.step();
        EXPECT_EQ(popups(), c.popups);
        const bool sold = c.popups.empty();
        EXPECT_EQ(Shop::gem_num, sold ? 50000 - Shop::base_shop_item_arr[size_t(c.row)].price : 50000);
        EXPECT_EQ(flushes(), before + (sold ? 1 : 0));
        if (!sold) {
            EXPECT_EQ(stage.effects(), std::vector<std::string>{"sud_system"}) << "the popup's own sound only";
            // The popups close one tap each, the top first; the shop is there again.
            for (size_t i = c.popups.size(); i-- > 0;) {
                ASSERT_TRUE(stage.tap_text(c.popups[i]));
                stage.step();
            }
            EXPECT_TRUE(popups().empty());
            EXPECT_TRUE(stage.tap_text(Lang::text_purchase));
        }
    }
}

// Whatever the taps, the balance only drops by what was bought and never below 0; a double tap
// on Buy buys once.
TEST_F(Item_shop_test, TheBalanceNeverGoesBelowZeroAndADoubleTapBuysOnce) {
    const struct {
        const char* name;
        int32_t gems;
        std::vector<std::pair<int32_t, int>> taps;  // row to select (0: keep), frames after the Buy
        int32_t gems_after;
    } cases[] = {
        {"two taps in one frame", 2000, {{1, 0}, {0, 0}}, 1000},
        {"a double tap, five frames apart", 2000, {{1, 5}, {0, 5}}, 1000},
        {"two taps a second apart", 2000, {{1, 36}, {0, 36}}, 0},
        {"until the gems run out", 2500, {{1, 36}, {0, 36}, {0, 36}, {0, 36}}, 500},
        {"a double tap on a once-only row", 6500, {{8, 2}, {0, 2}}, 3500},
        {"a cheap row, then a dearer one", 12500, {{1, 36}, {14, 36}}, 11500},
        {"from one row to another quickly", 5000, {{3, 2}, {4, 2}}, 4000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_world_keeping_stage();
        ready();
        set_gems(c.gems);
        auto shop = open<Game_shop_item_mc>();
        for (const auto& [row, frames] : c.taps) {
            if (row) select(*shop, row);
            stage.tap_text(Lang::text_purchase);
            EXPECT_GE(Shop::gem_num, 0);
            stage.step(frames);
        }
        EXPECT_EQ(Shop::gem_num, c.gems_after);
        ASSERT_TRUE(slot(0).get("gem_num"));
        EXPECT_EQ(slot(0).get("gem_num")->as_int(), c.gems_after);
    }
}

// Bought flags from a damaged save or an older copy, shorter than the tables: rows past their
// end read as not bought, and a purchase there grows the list instead of writing past it.
TEST_F(Item_shop_test, ShortBoughtFlagListsReadAsNotBought) {
    Shop::shop_item_stat_arr = {0, 1};
    Shop::shop_skill_stat_arr = {0};
    set_gems(22000);
    {
        auto shop = open<Game_shop_item_mc>();
        buy(*shop, 16);
        EXPECT_EQ(Shop::gem_num, 17000);
        ASSERT_EQ(Shop::shop_item_stat_arr.size(), 17u);
        EXPECT_EQ(Shop::shop_item_stat_arr[16], 1);
        EXPECT_EQ(Shop::shop_item_stat_arr[1], 1) << "what was there stays";
    }
    auto skills = open<Game_shop_skill_mc>();
    EXPECT_EQ(skills->offers.size(), 10u) << "all nine on offer";
    ASSERT_TRUE(tap_cell(*skills->grid, 9));
    ASSERT_TRUE(stage.tap_text(Lang::text_purchase));
    ASSERT_EQ(Shop::shop_skill_stat_arr.size(), 10u);
    EXPECT_EQ(Shop::shop_skill_stat_arr[9], 1);
    EXPECT_EQ(Shop::gem_num, 7000);
}

TEST_F(Item_shop_test, PagesOfTenAndWhatAPageChangeClears) {
    set_gems(0);
    auto shop = open<Game_shop_item_mc>();
    ASSERT_TRUE(stage.tap_pic("arrow_l_m"));
    EXPECT_TRUE(stage.effects().empty());
    select(*shop, 10);
    EXPECT_TRUE(stage.text(Shop::base_shop_item_arr[10].namee));
    EXPECT_TRUE(stage.text(Shop::base_shop_item_arr[10].dsc)) << "row 10's own panel";
    ASSERT_TRUE(stage.tap_pic("arrow_r_m"));
    EXPECT_EQ(stage.effects(), std::vector<std::string>{"sud_ok"});
    EXPECT_FALSE(shop->panel);
    EXPECT_FALSE(stage.text(Lang::text_purchase));
    EXPECT_EQ(shop->selected_row, 0);
    for (int cell = 7; cell <= 10; ++cell) EXPECT_FALSE(tap_cell(*shop->grid, cell));
    ASSERT_TRUE(stage.tap_pic("arrow_r_m"));
    EXPECT_TRUE(stage.effects().empty()) << "no page 3";
    ASSERT_TRUE(stage.tap_pic("arrow_l_m"));
    EXPECT_EQ(shop->grid->selected(), 0) << "page 1 again, nothing selected";
}

TEST_F(Item_shop_test, ABoughtOnceOnlyRowTurnsYellowAndStaysSelected) {
    set_gems(3000);
    auto shop = open<Game_shop_item_mc>();
    buy(*shop, 11);
    EXPECT_EQ(shop->grid->selected(), 1);
    EXPECT_TRUE(shop->panel);
    const Text_mc* name = nullptr;
    for (const auto& n : shop->grid->cell(1)->children())
        if (auto* t = dynamic_cast<const Text_mc*>(n.get())) name = t;
    ASSERT_TRUE(name);
    EXPECT_EQ(name->textformat.color, Text::textfo28_yel.color);
    // A repeatable row stays white however often it is bought.
    set_gems(3000);
    buy(*shop, 7);
    for (const auto& n : shop->grid->cell(7)->children()) {
        if (auto* t = dynamic_cast<const Text_mc*>(n.get())) {
            EXPECT_EQ(t->textformat.color, Text::textfo28_whi.color);
        }
    }
}

// The slots bought in the shop are what the bought-skill list lets be switched on.
TEST_F(Item_shop_test, BoughtSlotsTakeEffectInTheList) {
    learn({75, 76, 77, 78, 79, 80, 81, 82, 39, 76}, false, false);
    set_gems(18000);
    {
        auto shop = open<Game_shop_item_mc>();
        for (int32_t r = 8; r <= 13; ++r) buy(*shop, r);
        EXPECT_EQ(Glorb::glorb.max_skill_2, 9);
    }
    auto list = open<Game_skill_2_mc>();
    for (int cell = 1; cell <= 10; ++cell) {
        ASSERT_TRUE(tap_cell(*list->grid, cell));
        stage.tap_text(Lang::text_skill_launch);
    }
    EXPECT_EQ(Game_skill_list_mc::count_active(), 9);
    EXPECT_TRUE(stage.text("9/9"));
}

TEST_F(Skills_test, TheItemPanelShowsNameDescriptionOutputAndPrice) {
    const struct {
        int32_t item, coin_lv, exp_lv, price;
        std::vector<std::string> tail;  // after name and description
        bool gem;
    } cases[] = {
        {1, 0, 5, 1000, {"0/" + Lang::text_idle_hour, "+0", "1,000"}, true},
        {1, 10, 5, 1000, {"5000/" + Lang::text_idle_hour, "+20000", "1,000"}, true},
        {2, 10, 200, 0, {"2000000/" + Lang::text_idle_hour, "+8000000"}, false},
        {10, 10, 5, 3000, {"3,000"}, true},
        {14, 10, 5, 12000, {"12,000"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        Idle::coin_produce_lv = c.coin_lv;
        Idle::exp_produce_lv = c.exp_lv;
        Game_item_info_mc p(c.item, c.price);
        stage.add(p.root());
        const auto& row = Shop::base_shop_item_arr[size_t(c.item)];
        std::vector<std::string> want{row.namee, row.dsc};
        want.insert(want.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(stage.texts(), want);
        EXPECT_EQ(stage.pic("gem") != nullptr, c.gem);
        EXPECT_FALSE(p.panel->scrollable());
    }
    Game_item_info_mc none(0, 1000);
    stage.add(none.root());
    EXPECT_TRUE(stage.texts().empty());
    plat::Stage::root().remove_child(none.root());
    EXPECT_EQ(none.fun_on, 2);
}

TEST_F(Skills_test, ALongItemDescriptionScrollsWithItsArrow) {
    std::string longer;
    for (int i = 0; i < 40; ++i) longer += "A line of the description that wraps. ";
    Shop::base_shop_item_arr[1].dsc = longer;
    Game_item_info_mc p(1, 1000);
    stage.add(p.root());
    ASSERT_TRUE(p.panel->scrollable());
    EXPECT_TRUE(p.panel->hint_arrow->visible);
    EXPECT_EQ(p.panel->hint_arrow->y, 675);
    stage.drag({360, 600}, {360, -3000}, 8);
    EXPECT_EQ(p.panel->content()->y, p.panel->end_top());
    EXPECT_FALSE(p.panel->hint_arrow->visible);
    EXPECT_TRUE(stage.text("1,000")) << "the price moved into view with the rest";
    stage.drag({360, 300}, {360, 400}, 4);
    EXPECT_TRUE(p.panel->hint_arrow->visible);
}

class Skill_shop_test : public Skills_test {
protected:
    std::vector<std::string> offered(const Game_shop_skill_mc& shop) {
        std::vector<std::string> out;
        for (int c = 1; c <= 14; ++c)
            for (const auto& n : shop.grid->cell(c)->children())
                if (auto* t = dynamic_cast<const Text_mc*>(n.get())) out.push_back(t->str);
        return out;
    }
    static std::vector<std::string> names(const std::vector<int32_t>& ids) {
        std::vector<std::string> out;
        for (int32_t id : ids) out.push_back(Skill::row(id).namee);
        return out;
    }
};

TEST_F(Skill_shop_test, NineOffersOnOnePageAndABuyMovesTheRestUp) {
    set_gems(25000);
    auto shop = open<Game_shop_skill_mc>();
    EXPECT_EQ(offered(*shop), names({75, 76, 77, 78, 79, 80, 81, 82, 39}));
    for (int c = 10; c <= 14; ++c) EXPECT_FALSE(tap_cell(*shop->grid, c));
    ASSERT_TRUE(tap_cell(*shop->grid, 1));
    EXPECT_EQ(stage.effects(), std::vector<std::string>{"sud_ok"});
    EXPECT_TRUE(stage.text("10,000")) << "the price under the description";
    slot(0).clear_log();
    ASSERT_TRUE(stage.tap_text(Lang::text_purchase));
    EXPECT_EQ(stage.effects(), std::vector<std::string>{"sud_manyhappen"});
    EXPECT_EQ(offered(*shop), names({76, 77, 78, 79, 80, 81, 82, 39}));
    EXPECT_EQ(shop->grid->selected(), 0);
    EXPECT_FALSE(shop->panel);
    EXPECT_FALSE(stage.text(Lang::text_purchase));
    EXPECT_EQ(Shop::gem_num, 15000);
    EXPECT_TRUE(stage.text("15,000")) << "the new bar";
    EXPECT_EQ(Shop::shop_skill_stat_arr[1], 1);
    const c_skill& s = Glorb::glorb.skill_arr.back();
    EXPECT_EQ(s.idd, 75);
    EXPECT_FALSE(s.active_yn);
    EXPECT_TRUE(s.new_yn);
    EXPECT_TRUE(Glorb::verify_skill_yn(int32_t(Glorb::glorb.skill_arr.size() - 1)));
    for (const char* key : {"gem_num", "glorb", "shop_skill_stat_arr"}) EXPECT_TRUE(slot(0).wrote(key)) << key;
    EXPECT_EQ(slot(0).flushes, 1);
    EXPECT_EQ(saved_hero(), Glorb::glorb);
}

TEST_F(Skill_shop_test, TenThousandGemsBuyOneSkill) {
    const struct {
        int32_t gems;
        bool sold;
    } cases[] = {{10000, true}, {9999, false}, {0, false}, {-5, false}, {20000, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gems);
        reset_world_keeping_stage();
        set_gems(c.gems);
        auto shop = open<Game_shop_skill_mc>();
        ASSERT_TRUE(tap_cell(*shop->grid, 9));  // skill 39
        stage.effects();
        const int before = flushes();
        ASSERT_TRUE(stage.tap_text(Lang::text_purchase));
        EXPECT_EQ(stage.effects(), std::vector<std::string>{c.sold ? "sud_manyhappen" : "sud_forbid"});
        EXPECT_EQ(Shop::gem_num, c.sold ? c.gems - 10000 : c.gems);
        EXPECT_EQ(Game_shop_skill_mc::holds(39), c.sold);
        EXPECT_EQ(flushes(), before + (c.sold ? 1 : 0));
        EXPECT_EQ(shop->panel != nullptr, !c.sold) << "a refusal keeps the panel";
    }
}

TEST_F(Skill_shop_test, AHeldSkillIsBoughtAndNeverChargedFor) {
    learn({80}, false, false);  // held before its row was ever bought (an older save, a copy)
    set_gems(100000);
    auto shop = open<Game_shop_skill_mc>();
    EXPECT_EQ(offered(*shop), names({75, 76, 77, 78, 79, 81, 82, 39}));
    // Buying everything on offer charges for eight and adds no second 80. Each buy takes its
    // offer away, so the ninth round finds the grid empty; one that finds an offer still there
    // fails at once instead of buying for ever.
    for (int round = 1; tap_cell(*shop->grid, 1); ++round) {
        ASSERT_LE(round, 8) << "an offer stays after eight buys: "
                            << testing::PrintToString(offered(*shop)) << ", gems " << Shop::gem_num;
        ASSERT_TRUE(stage.tap_text(Lang::text_purchase));
        stage.tap_text(Lang::text_purchase);  // a double tap: the button is gone
    }
    EXPECT_EQ(Shop::gem_num, 100000 - 8 * 10000);
    EXPECT_EQ(std::count_if(Glorb::glorb.skill_arr.begin(), Glorb::glorb.skill_arr.end(),
                            [](const c_skill& s) { return s.idd == 80; }),
              1);
    EXPECT_TRUE(offered(*shop).empty());
    shop.reset();
    shop = open<Game_shop_skill_mc>();
    EXPECT_TRUE(offered(*shop).empty()) << "reopened: still empty";
}

TEST_F(Skill_shop_test, ABoughtSkillStaysOutOfTheShopAfterARebirth) {
    set_gems(10000);
    {
        auto shop = open<Game_shop_skill_mc>();
        ASSERT_TRUE(tap_cell(*shop->grid, 2));
        ASSERT_TRUE(stage.tap_text(Lang::text_purchase));
    }
    Glorb::reborn();
    auto shop = open<Game_shop_skill_mc>();
    EXPECT_EQ(offered(*shop), names({75, 77, 78, 79, 80, 81, 82, 39}));
    shop.reset();
    auto list = open<Game_skill_2_mc>();
    EXPECT_TRUE(stage.text(Skill::row(76).namee)) << "in the bought-skill list";
    EXPECT_TRUE(stage.pic("mark_new"));
    EXPECT_TRUE(stage.text("0/3")) << "switched off";
}

// The shop menu from the battle panel: the battle waits through the menu and its shops, and the
// panel's figures and bar show the purchases once the menu has closed.
TEST_F(Skills_test, TheBattlePanelsShopButtonOpensTheMenu) {
    test_support::load_start_pictures();
    set_level(Idle::coin_produce_lv, Idle::coin_produce_lv_verify, 1);
    set_level(Idle::exp_produce_lv, Idle::exp_produce_lv_verify, 1);
    set_gems(4000);
    auto panel = open<Game_glorb_info_battle_mc>();
    ASSERT_TRUE(stage.tap_text(Lang::text_shop));
    stage.step();
    EXPECT_TRUE(Game_run::battle_pause_yn);
    EXPECT_FALSE(stage.pic("gem")) << "the menu shows no currency bar";
    ASSERT_TRUE(stage.tap_text(Lang::text_other));
    stage.step();
    ASSERT_TRUE(stage.tap_text(Shop::base_shop_item_arr[2].namee));  // the experience pack
    ASSERT_TRUE(stage.tap_text(Lang::text_purchase));
    ASSERT_TRUE(stage.tap_pic("btn_cancel_x_big"));
    stage.step();
    EXPECT_TRUE(stage.text(Lang::text_skill_2)) << "back to the menu";
    EXPECT_TRUE(stage.text(Lang::text_other));
    EXPECT_TRUE(Game_run::battle_pause_yn) << "still paused";
    ASSERT_TRUE(stage.tap_text(Lang::text_skill_2));
    stage.step();
    ASSERT_TRUE(stage.tap_pic("btn_cancel_x_big"));
    stage.step();
    stage.effects();
    ASSERT_TRUE(stage.tap_pic("btn_cancel_x_big"));
    stage.step();
    EXPECT_EQ(stage.effects(), std::vector<std::string>{"sud_cancel"});
    EXPECT_FALSE(Game_run::battle_pause_yn);
    EXPECT_TRUE(stage.text("3,000")) << "the panel's bar";
    EXPECT_TRUE(stage.text("Exp: 0/800")) << "a level from 200 experience: " << testing::PrintToString(stage.texts());
    EXPECT_TRUE(stage.text("Lv: 2/40"));
}

}  // namespace
