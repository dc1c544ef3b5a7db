// The info panel's effect chips, the effect popup they open, and stones from damaged saves.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/data.h"
#include "eq_fixture.h"
#include "equipment/game_eq_effect_info_mc.h"

namespace {

using namespace eq_test;
using Strings = std::vector<std::string>;

class Effect_test : public Eq_test {
protected:
    // The kind-1 inventory on one selected stone.
    std::unique_ptr<Game_eq_mc> open_on(const c_eq& s) {
        const Kind& k = kinds()[0];
        fill(k, 0);
        k.list->push_back(s);
        auto screen = open(k);
        tap_cell(*screen, 1);
        stage.effects();
        return screen;
    }
    static Strings chip_texts(const Game_eq_mc& s) {
        Strings out;
        for (const auto& c : s.chip_arr)
            for (const auto& n : c.node->children())
                if (auto* t = dynamic_cast<const Text_mc*>(n.get())) out.push_back(t->str);
        return out;
    }
    static std::string long_text() {
        std::string s;
        for (int i = 0; i < 40; ++i) s += "A line of the description that wraps. ";
        return s;
    }
};

TEST_F(Effect_test, ChipTextsNameTheEffectAndItsLevel) {
    struct Case {
        int32_t id, lv;
        std::string text;  // "" no chip
    };
    const Case cases[] = {
        {2, 10, Lang::text_eq_effect_name_arr[2] + " X"},
        {5, 1, Lang::text_eq_effect_name_arr[5] + " I"},
        {9, 4, Lang::text_eq_effect_name_arr[9] + " IV"},
        {16, 8, Lang::text_eq_effect_name_arr[16] + " VIII"},
        {7, 0, Lang::text_eq_effect_name_arr[7]},  // a level outside 1 to 10: no numeral
        {7, 11, Lang::text_eq_effect_name_arr[7]},
        {0, 3, ""},  // an id outside 1 to 16: no chip
        {17, 3, ""},
        {-1, 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " at " + std::to_string(c.lv));
        EXPECT_EQ(Game_eq_mc::chip_text(c.id, c.lv), c.text);
    }
    // On the panel, in index order, the unknown ones left out.
    auto s = open_on(stone(1, 2, 5, {{2, 10, 20}, {0, 3, 1}, {9, 4, 0.4}, {99, 1, 1}}));
    EXPECT_EQ(chip_texts(*s), (Strings{cases[0].text, cases[2].text}));
    EXPECT_EQ(s->chip_arr[1].k, 3u);
}

TEST_F(Effect_test, ChipsFlowFromFortyAndANewRowStartsAtTwenty) {
    // Names of chosen lengths: short ones share a row; one that passes the right limit starts a
    // row at x 20, 50 px lower, and so does a first chip that cannot fit at x 40.
    const std::string wide(26, 'W');
    struct Case {
        const char* what;
        std::vector<std::string> names;
        std::vector<double> ys;
        std::vector<bool> at_20;  // starts a row at x 20 (else it follows, or the first at 40)
    };
    const Case cases[] = {
        {"three short", {"Aa", "Bb", "Cc"}, {150, 150, 150}, {false, false, false}},
        {"the third wraps", {"Critical Damage", "Critical Rate", "Action Speed"}, {150, 150, 200},
         {false, false, true}},
        {"each wraps", {wide.substr(0, 12), wide.substr(0, 12), wide.substr(0, 12)}, {150, 200, 250},
         {false, true, true}},
        {"the first is too wide for x 40", {wide, "Aa"}, {200, 250}, {true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::tuple<int32_t, int32_t, double>> effects;
        for (size_t i = 0; i < c.names.size(); ++i) {
            Lang::text_eq_effect_name_arr[i + 1] = c.names[i];
            effects.push_back({int32_t(i + 1), 0, 1});
        }
        auto s = open_on(stone(1, 2, 5, effects));
        ASSERT_EQ(s->chip_arr.size(), c.names.size());
        const double limit = ui::s_width - s->btn_x->width() - 10;
        for (size_t i = 0; i < c.names.size(); ++i) {
            const auto& chip = *s->chip_arr[i].node;
            EXPECT_EQ(chip.y, c.ys[i]) << i;
            EXPECT_EQ(chip.children()[0]->height(), Game_eq_mc::chip_h) << i;  // its box
            if (c.at_20[i]) EXPECT_EQ(chip.x, 20) << i;
            else if (i == 0) EXPECT_EQ(chip.x, 40);
            else {
                const auto& before = *s->chip_arr[i - 1].node;
                EXPECT_EQ(chip.x, before.x + before.children()[0]->width() + 4) << i;
            }
            if (!(i == 0 && c.at_20[i]) && chip.x + chip.children()[0]->width() > limit)
                ADD_FAILURE() << "chip " << i << " passes the right limit";
        }
    }
}

TEST_F(Effect_test, AChipOpensThePopupWithItsOwnValue) {
    struct Case {
        size_t chip;
        std::string value_line;
    };
    for (const Case& c : {Case{0, "Effect: 10%"}, Case{1, "Effect: 0.6%"}}) {
        SCOPED_TRACE(c.value_line);
        c_eq st = stone(1, 2, 5, {{5, 10, 10}, {6, 3, 0.6}});
        st.num = 999;
        auto s = open_on(st);
        ASSERT_TRUE(stage.tap(s->chip_arr[c.chip].node.get()));
        EXPECT_EQ(stage.effects(), Strings{"sud_ok"});
        EXPECT_FALSE(s->check_open_yn);
        const int32_t id = st.effect_arr[c.chip + 1];
        EXPECT_TRUE(stage.text(Lang::text_eq_effect_name_arr[size_t(id)]));
        EXPECT_TRUE(stage.text(Lang::text_eq_effect_dsc_arr[size_t(id)]));
        EXPECT_TRUE(stage.text(c.value_line)) << testing::PrintToString(stage.texts());
        // The inventory under it takes no tap.
        EXPECT_FALSE(stage.reachable(s->btn_sell.get()));
        // A tap on the panel itself closes it; a second one before the next frame does nothing.
        stage.tap_at({360, 500});
        EXPECT_EQ(stage.effects(), Strings{"sud_cancel"});
        ASSERT_TRUE(stage.tap(s->btn_lock.get()));
        EXPECT_TRUE(stage.effects().empty());
        EXPECT_FALSE((*kinds()[0].list)[1].lock_yn);
        stage.step(1);
        EXPECT_TRUE(s->check_open_yn);
        EXPECT_FALSE(stage.text(c.value_line));
        EXPECT_TRUE(written().empty());  // the popup saves nothing
    }
}

TEST_F(Effect_test, ThePopupsValueLine) {
    struct Case {
        double v;
        std::string text;
    };
    const Case cases[] = {
        {10, "10"}, {0.6, "0.6"}, {0, "0"}, {2.25, "2.25"}, {1234567, "1234567"},
        {std::nan(""), "0"}, {std::numeric_limits<double>::infinity(), "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(Game_eq_effect_info_mc::value_text(c.v), c.text) << c.text;
    // Every value with "%", whatever the effect; an unknown id shows the value alone.
    for (int32_t id : {1, 15, 0, 40}) {
        Game_eq_effect_info_mc p(id, 3);
        stage.add(p.root());
        EXPECT_TRUE(stage.text(Lang::text_effect + ": 3%")) << id;
        EXPECT_EQ(stage.text(Lang::text_eq_effect_name_arr[1]) != nullptr, id == 1);
        EXPECT_FALSE(p.panel->scrollable());
        EXPECT_FALSE(p.panel->hint_arrow->visible);
        stage.tap_at({360, 1200});  // the cover closes it too
        EXPECT_EQ(p.fun_on, 2);
    }
}

TEST_F(Effect_test, ATallPopupScrollsAndADragOfTenPixelsDoesNotCloseIt) {
    Lang::text_eq_effect_dsc_arr[3] = long_text() + long_text();
    struct Case {
        double moved;
        bool closes;
    };
    for (const Case& c : {Case{9, true}, Case{10, false}, Case{-12, false}}) {
        SCOPED_TRACE(c.moved);
        auto p = std::make_unique<Game_eq_effect_info_mc>(3, 4);
        stage.add(p->root());
        ASSERT_TRUE(p->panel->scrollable());
        EXPECT_TRUE(p->panel->hint_arrow->visible);
        stage.effects();
        if (c.moved < 0) {  // first up, then back down by more than 10
            stage.drag({360, 700}, {360, 600}, 4);
            stage.drag({360, 600}, {360, 600 - c.moved}, 4);
        } else {
            stage.drag({360, 700}, {360, 700 - c.moved}, 3);
        }
        EXPECT_EQ(p->fun_on, c.closes ? 2 : 1);
        if (!c.closes) {
            stage.tap_at({360, 100});  // a later tap on the cover closes it
            EXPECT_EQ(p->fun_on, 2);
        }
        EXPECT_EQ(stage.effects(), Strings{"sud_cancel"});
        p.reset();
    }
    // Dragged to its end the arrow goes; back down it returns.
    auto p = std::make_unique<Game_eq_effect_info_mc>(3, 4);
    stage.add(p->root());
    stage.drag({360, 900}, {360, -3000}, 8);
    EXPECT_EQ(p->panel->content()->y, p->panel->end_top());
    EXPECT_FALSE(p->panel->hint_arrow->visible);
    stage.drag({360, 400}, {360, 500}, 4);
    EXPECT_TRUE(p->panel->hint_arrow->visible);
}

TEST_F(Effect_test, ATallInfoPanelScrollsAndADragOverAChipOpensNothing) {
    // A damaged save's stone with 60 effects: far more rows than the clip holds.
    std::vector<std::tuple<int32_t, int32_t, double>> many;
    for (int i = 0; i < 60; ++i) many.push_back({i % 16 + 1, i % 10 + 1, double(i)});
    auto s = open_on(stone(1, 2, 5, many));
    ASSERT_TRUE(s->info_panel->scrollable());
    EXPECT_TRUE(s->info_panel->hint_arrow->visible);
    const auto& chip = s->chip_arr[2].node;
    const plat::Point on = chip->local_to_global({10, 20});
    struct Case {
        double moved;
        bool opens;
    };
    for (const Case& c : {Case{12, false}, Case{4, true}}) {
        SCOPED_TRACE(c.moved);
        s->info_panel->build();  // back at its resting place
        stage.drag({on.x, on.y + c.moved}, on, 3);
        EXPECT_EQ(stage.text(Lang::text_eq_effect_dsc_arr[3]) != nullptr, c.opens);
        if (c.opens) {
            stage.tap_at({360, 100});
            stage.step(1);
        }
    }
    EXPECT_TRUE(s->check_open_yn);
}

TEST_F(Effect_test, ADamagedSavesStonesStillShowOpenAndSell) {
    // A list as a damaged save or cloud copy could hold it, read back through the save.
    c_eq bad = stone(1, 5, -7, {{5, 3, 3}});
    bad.pic = 9;
    bad.effect_arr = {0, 0, 5, 99, -3, 6, 11};
    bad.effect_lv_arr = {0, 4, 42, 2};       // shorter than the ids
    bad.effect_num_arr = {0, 1, 2};          // shorter still
    c_eq nan_pic = stone(1, 6, 3, {{2, 2, 1}});
    nan_pic.pic = std::nan("");
    c_eq empty = stone(1, 7, 0);
    empty.effect_arr.clear();  // not even the placeholder entry
    empty.effect_lv_arr.clear();
    empty.effect_num_arr.clear();
    empty.pic = -2;
    plat::Value_array list{Eq::eq_1_arr[0].to_value(), bad.to_value(), nan_pic.to_value(),
                           empty.to_value(), plat::Value("not a stone")};  // read as an empty stone
    Data::save_game_all(0);
    test_support::slot().set("eq_1", plat::Value(list));
    Data::load_game(0);
    ASSERT_EQ(Eq::eq_1_arr.size(), 5u);

    const Kind& k = kinds()[0];
    auto s = open(k);
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(marks(*s, c), Strings{"eq_1_1"}) << "cell " << c;
    EXPECT_EQ(levels(*s)[0], "Lv -7");
    tap_cell(*s, 1);
    EXPECT_EQ(chip_texts(*s), (Strings{Lang::text_eq_effect_name_arr[5], Lang::text_eq_effect_name_arr[6],
                                       Lang::text_eq_effect_name_arr[11]}));
    // A chip past the end of the values shows 0.
    ASSERT_TRUE(stage.tap(s->chip_arr[1].node.get()));
    EXPECT_TRUE(stage.text(Lang::text_effect + ": 0%"));
    stage.tap_at({360, 100});
    stage.step(1);
    for (int c : {2, 3, 4}) {
        tap_cell(*s, c);
        EXPECT_TRUE(s->sp_info) << "cell " << c;
    }
    EXPECT_TRUE(s->chip_arr.empty());
    // Each sells for 20 like any other.
    const double coins = Shop::coin_num;
    for (int i = 0; i < 4; ++i) {
        tap_cell(*s, 1);
        ASSERT_TRUE(stage.tap(s->btn_sell.get()));
    }
    EXPECT_EQ(Eq::eq_1_arr.size(), 1u);
    EXPECT_EQ(Shop::coin_num, coins + 80);
}

TEST_F(Effect_test, LabelsAndChipsFollowTheLanguageWhileTheNameKeepsItsOwn) {
    for (int lang : {1, 2}) {
        SCOPED_TRACE(lang);
        test_support::reset_world(lang);
        test_support::load_start_pictures();
        Main::new_event_arr[10] = 1;
        auto s = open_on(stone(1, 2, 5, {{1, 2, 2}}));
        EXPECT_EQ(s->name_text->str, "Stone 2");
        EXPECT_EQ(chip_texts(*s), Strings{Lang::text_eq_effect_name_arr[1] + " II"});
        EXPECT_EQ(s->btn_equip->info_text->text(), Lang::text_equip_arms);
        EXPECT_TRUE(stage.text(Lang::text_sell_all));
        EXPECT_NE(Lang::text_equip_arms, "");
        s.reset();
    }
}

}  // namespace
