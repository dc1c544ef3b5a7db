// The coin widget's amounts and the currency bar's redraw on its dirty flags.
#include <gtest/gtest.h>

#include "core/text.h"
#include "game/game_run.h"
#include "model/shop.h"
#include "platform/runtime.h"
#include "ui/coin_mc.h"
#include "ui_fixture.h"

using namespace plat;

namespace {

class Coin_test : public ui_test::Stage_test {
protected:
    // The totals are statics of Shop and would carry over from one test to the next. The base
    // setup runs first, so the zeros stand whatever it leaves there.
    void SetUp() override {
        Stage_test::SetUp();
        Shop::coin_num = 0;
        Shop::gem_num = 0;
    }
};

const std::string& coins(const Game_bottom_menu_mc& bar) {
    return bar.coin_mc->money_label->info_text->text();
}
const std::string& gems(const Game_bottom_menu_mc& bar) {
    return bar.gem_label->info_text->text();
}

TEST_F(Coin_test, AmountsInThousandsGroupsAndDashesBelowZero) {
    const struct {
        double amount;
        const char* shown;
    } cases[] = {
        {-1, "--"},       {-0.5, "--"},          {0, "0"},
        {999, "999"},     {1000, "1,000"},       {1234.99, "1,234"},
        {1000050, "1,000,050"},                  {999999999999.0, "999,999,999,999"},
    };
    // Every amount goes in both ways, through create and through change_money, and both must show
    // the same text. Fractions are cut, not rounded: 1234.99 gives "1,234". The sign counts before
    // the cut, since -0.5 gives "--" and not "0".
    for (const auto& c : cases) {
        auto w = Coin_mc::create(360, c.amount, Text::textfo32_whi);
        EXPECT_EQ(w->money_label->info_text->text(), c.shown) << c.amount;
        // Starts from 5, an amount that is not in the table, so the text read below can only come
        // from change_money.
        auto again = Coin_mc::create(360, 5, Text::textfo32_whi);
        again->change_money(c.amount);
        EXPECT_EQ(again->money_label->info_text->text(), c.shown) << c.amount;
    }
}

TEST_F(Coin_test, LabelBesideTheCoinAsWideAsItsText) {
    const struct {
        const Text_format* format;
        double y;
    } cases[] = {{&Text::textfo32_whi, -5}, {&Text::textfo30_whi, -3}, {&Text::textfo28_whi, 0},
                 {&Text::textfo32_yel, 0}};
    // The label's height goes by the format passed in: textfo32_whi lifts it by 5, while
    // textfo32_yel leaves it at 0.
    for (const auto& c : cases) {
        auto w = Coin_mc::create(520, 20, *c.format);
        EXPECT_EQ(w->coin_pic->x, 0);
        EXPECT_EQ(w->money_label->x, 40);
        EXPECT_EQ(w->money_label->y, c.y) << c.format->size;
        const auto& f = *w->money_label->info_text;
        // Nine digits are far wider than the 20 shown at creation, and the field has to grow with
        // them. f was bound before the change, so change_money must rewrite the same text object.
        w->change_money(123456789);
        EXPECT_DOUBLE_EQ(f.field_width(), f.text_width() + 6) << "the width argument has no effect";
    }
}

TEST_F(Coin_test, NewBarShowsTheTotalsAndWritesTheCoinsAgainOnItsFirstFrame) {
    Shop::coin_num = 1234567;
    Shop::gem_num = 4321;
    auto bar = Game_bottom_menu_mc::create();
    Stage::root().add_child(bar);
    EXPECT_EQ(bar->fun_on, 1);
    EXPECT_EQ(coins(*bar), "1,234,567");
    EXPECT_EQ(gems(*bar), "4,321");
    // The test has not raised this flag itself. It is what makes the first tick write the coins
    // again, so 7 replaces 1,234,567.
    EXPECT_TRUE(Game_run::coin_change_yn);
    Shop::coin_num = 7;  // changed before the first frame without a flag: still written
    Frame_clock::tick();
    EXPECT_FALSE(Game_run::coin_change_yn);
    EXPECT_EQ(coins(*bar), "7");
}

TEST_F(Coin_test, BarRedrawsATotalOnlyOnItsFlagAndClearsIt) {
    auto bar = Game_bottom_menu_mc::create();
    Stage::root().add_child(bar);
    // Uses up the coin flag that a new bar starts with. Without this tick the next one would
    // redraw the coins, and the check for no redraw would fail.
    Frame_clock::tick();

    Shop::coin_num = 5000;
    Shop::gem_num = 60;
    Frame_clock::tick();
    EXPECT_EQ(coins(*bar), "0") << "no flag, no redraw";
    EXPECT_EQ(gems(*bar), "0");

    // Only the gem flag goes up: the coins must stay at "0" although the total is already 5000,
    // which shows that neither flag triggers the other's label.
    Game_run::gem_change_yn = true;
    Frame_clock::tick();
    EXPECT_EQ(coins(*bar), "0");
    EXPECT_EQ(gems(*bar), "60");
    EXPECT_FALSE(Game_run::gem_change_yn);

    Shop::gem_num = 1000;
    Game_run::coin_change_yn = Game_run::gem_change_yn = true;
    Frame_clock::tick();  // both in one frame
    EXPECT_EQ(coins(*bar), "5,000");
    EXPECT_EQ(gems(*bar), "1,000");
    EXPECT_FALSE(Game_run::coin_change_yn || Game_run::gem_change_yn);
}

TEST_F(Coin_test, BarTakenOffTheStageStopsAtOnce) {
    const struct {
        const char* how;
        bool whole_holder;  // the holder's own display leaves, the bar with it
    } cases[] = {{"bar removed", false}, {"holder removed", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        auto holder = Container::create();
        Stage::root().add_child(holder);
        auto bar = Game_bottom_menu_mc::create();
        holder->add_child(bar);
        Frame_clock::tick();
        // In the second case the bar keeps its parent and only the holder is detached, so the bar
        // has to react to leaving the stage, not just to its own removal.
        if (c.whole_holder)
            Stage::root().remove_child(holder);
        else
            holder->remove_child(bar);
        // Checked before any tick: the stop happens within the removal itself.
        EXPECT_EQ(bar->fun_on, 2);
        EXPECT_EQ(bar->num_children(), 0);
        Game_run::coin_change_yn = Game_run::gem_change_yn = true;
        Frame_clock::tick();
        EXPECT_TRUE(Game_run::coin_change_yn && Game_run::gem_change_yn)
            << "a change made with no bar showing waits for the next bar";
        bar->clear_vars();
        // The flags are static, so they are lowered here before the next case or test sees them.
        Game_run::coin_change_yn = Game_run::gem_change_yn = false;
    }
}

}  // namespace
