// The ability-point screen: steps and their caps, what OK commits and saves, what the close X
// drops, and a setter whose check fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data.h"
#include "core/text.h"
#include "core/verify.h"
#include "hero/game_ap_mc.h"
#include "hero_fixture.h"
#include "model/game_run_flags.h"
#include "model/glorb.h"
#include "model/shop.h"
#include "tests/support/world.h"

namespace {

using Strings = std::vector<std::string>;

// Keeps the screen under test in ap, so a test drives it through stage taps and then compares two
// places: the pending counts on the screen (hp_num, atk_num, def_num) and the hero's own values in
// Glorb::glorb, which change only at OK. A test calls open_ap before plus, since plus reads the
// buttons of the screen held in ap.
class Ap_test : public Hero_screen_test {
protected:
    void SetUp() override {
        Hero_screen_test::SetUp();
        played();
    }
    void TearDown() override {
        // The screen goes first, while everything the base fixture set up for it still stands.
        ap.reset();
        Hero_screen_test::TearDown();
    }
    // Stores the points together with their matching check value, as the setters refuse a value
    // whose check does not fit. On a second call the new screen is built before the assignment
    // destroys the old one.
    Game_ap_mc& open_ap(int32_t points) {
        Glorb::glorb.ap = points;
        Glorb::glorb.ap_verify = core::verify_code(points);
        ap = open<Game_ap_mc>();
        return *ap;
    }
    // The "+" beside stat 1 (HP), 2 (ATK) or 3 (DEF).
    bool plus(int stat) {
        const auto& b = stat == 1 ? ap->btn_hp : stat == 2 ? ap->btn_atk : ap->btn_def;
        return stage.tap(b.get());
    }
    std::unique_ptr<Game_ap_mc> ap;
};

// A tap places the smaller of the step and the points left, and is refused only when none are
// left. With 7 points at x10 the first tap on ATK places all 7, which shows 300 + 7 * 5 = 335, and
// the next tap gets sud_forbid. With 250 at x100 the third tap places the last 50, so HP shows
// 3000 + 250 * 50 = 15500.
TEST_F(Ap_test, StepsPlaceTheStepOrWhatIsLeft) {
    const struct {
        const char* name;
        int32_t points;
        const char* step;  // the block label tapped first, "" for x1
        std::vector<int> taps;
        int32_t hp, atk, def;
        Strings sounds;
        Strings lines;
    } cases[] = {
        {"no points: every + refused", 0, "", {1, 2, 3}, 0, 0, 0,
         {"sud_forbid", "sud_forbid", "sud_forbid"}, {"AP: 0", "HP: 3000", "ATK: 300", "DEF: 300"}},
        {"7 at x10 on ATK, then nothing left", 7, "x10", {2, 1}, 0, 7, 0,
         {"sud_system", "sud_happen", "sud_forbid"}, {"AP: 0", "ATK: 335", "HP: 3000"}},
        {"250 at x100 on HP: 100, 200, 250", 250, "x100", {1, 1, 1}, 250, 0, 0,
         {"sud_system", "sud_happen", "sud_happen", "sud_happen"}, {"AP: 0", "HP: 15500"}},
        {"x1 on each", 5, "", {1, 2, 3, 3}, 1, 1, 2,
         {"sud_happen", "sud_happen", "sud_happen", "sud_happen"},
         {"AP: 1", "HP: 3050", "ATK: 305", "DEF: 310"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open_ap(c.points);
        // Reading the effects also empties the list, so sounds from the opening don't count. The
        // tap on a step label does count: it is the leading sud_system in the table.
        stage.effects();
        if (*c.step) {
            ASSERT_TRUE(stage.tap_text(c.step));
        }
        for (int s : c.taps) ASSERT_TRUE(plus(s));
        EXPECT_EQ(ap->hp_num, c.hp);
        EXPECT_EQ(ap->atk_num, c.atk);
        EXPECT_EQ(ap->def_num, c.def);
        EXPECT_EQ(stage.effects(), c.sounds);
        for (const auto& l : c.lines) EXPECT_TRUE(stage.text(l)) << l << testing::PrintToString(stage.texts());
    }
}

TEST_F(Ap_test, ChangingTheStepKeepsWhatIsPendingAndMovesTheYellowLabel) {
    open_ap(300);
    auto colour = [&](const char* label) {
        // The colour sits on the Text_mc that wraps the found text node. The label has to be on
        // the stage, because the result of the lookup is used without a null check.
        const auto* t = dynamic_cast<const Text_mc*>(stage.text(label)->parent());
        return t ? t->textformat.color : 0u;
    };
    const uint32_t yellow = Text::textfo24_yel.color, white = Text::textfo24_whi.color;
    EXPECT_EQ(colour("x1"), yellow) << "every opening starts at x1";
    EXPECT_EQ(colour("x100"), white);
    ASSERT_TRUE(plus(3));
    ASSERT_TRUE(stage.tap_text("x100"));
    EXPECT_EQ(ap->def_num, 1);
    EXPECT_EQ(ap->ap_multi, 100);
    EXPECT_EQ(colour("x100"), yellow);
    EXPECT_EQ(colour("x1"), white);
    EXPECT_TRUE(stage.text("DEF: 305")) << "the pending point shows on the new board";
    ASSERT_TRUE(plus(3));
    // The new step adds to what is pending: 1 + 100, well within the 300 points.
    EXPECT_EQ(ap->def_num, 101);
}

TEST_F(Ap_test, OkCommitsTheBaseValuesSavesAndFlagsTheBattle) {
    open_ap(12);
    // A value below the maximum, so that a commit which also refilled the HP would show.
    Glorb::glorb.hp = 1234;
    ASSERT_TRUE(stage.tap_text("x10"));
    ASSERT_TRUE(plus(1));  // 10 on HP
    ASSERT_TRUE(stage.tap_text("x1"));
    ASSERT_TRUE(plus(2));
    ASSERT_TRUE(plus(3));
    // Cleared after the setup taps, so the log and the flush count below belong to OK alone.
    test_support::slot().clear_log();
    stage.effects();
    ASSERT_TRUE(stage.tap_text("OK"));
    EXPECT_EQ(ap->fun_on, 2);
    EXPECT_EQ(stage.effects(), Strings{"sud_manyhappen"});
    const auto& g = Glorb::glorb;
    // 10 points at 50 HP each on top of 3000. The single points on ATK and DEF add 5 each, and 10
    // + 1 + 1 uses up all 12.
    EXPECT_EQ(g.max_hp, 3500);
    EXPECT_EQ(g.atk, 305);
    EXPECT_EQ(g.def, 305);
    EXPECT_EQ(g.ap, 0);
    EXPECT_EQ(g.hp, 1234) << "the HP left is not raised";
    EXPECT_TRUE(Game_run_flags::battling_abi_change_yn);
    EXPECT_TRUE(test_support::slot().wrote("glorb"));
    EXPECT_EQ(test_support::slot().flushes, 1);
    EXPECT_FALSE(Data::black_yn);
}

TEST_F(Ap_test, OkWithNothingPendingStillSavesAndCloses) {
    open_ap(0);
    test_support::slot().clear_log();
    ASSERT_TRUE(stage.tap_text("OK"));
    EXPECT_EQ(ap->fun_on, 2);
    EXPECT_TRUE(Game_run_flags::battling_abi_change_yn);
    EXPECT_EQ(test_support::slot().flushes, 1);
}

TEST_F(Ap_test, CloseDropsThePendingPointsAndWritesNothing) {
    open_ap(30);
    ASSERT_TRUE(stage.tap_text("x10"));
    ASSERT_TRUE(plus(2));
    test_support::slot().clear_log();
    stage.effects();
    ASSERT_TRUE(stage.tap_pic("btn_cancel_x_big"));
    EXPECT_EQ(ap->fun_on, 2);
    EXPECT_EQ(stage.effects(), Strings{"sud_cancel"});
    // The taps moved only the screen's pending counts, so there is nothing to undo in the hero.
    EXPECT_EQ(Glorb::glorb.atk, 300);
    EXPECT_EQ(Glorb::glorb.ap, 30);
    EXPECT_EQ(test_support::slot().written, Strings{});
    EXPECT_EQ(test_support::slot().flushes, 0);
    // The next opening starts afresh.
    open_ap(30);
    EXPECT_EQ(ap->ap_multi, 1);
    EXPECT_TRUE(stage.text("AP: 30"));
}

TEST_F(Ap_test, TheLevelUpLineCountsTheShopsBonus) {
    for (const auto& [bonus, line] : {std::pair{0, "Lv Up + 3"}, std::pair{1, "Lv Up + 4"}}) {
        Shop::ap_bonus = bonus;
        open_ap(0);
        EXPECT_TRUE(stage.text(line)) << line;
    }
}

// A damaged ATK check refuses that change alone; the others, the flag, the save and the close go
// ahead.
TEST_F(Ap_test, ASetterWhoseCheckFailsRefusesOnlyItsOwnChange) {
    open_ap(3);
    ASSERT_TRUE(plus(1));
    ASSERT_TRUE(plus(2));
    ASSERT_TRUE(plus(3));
    // Flipping one bit after the taps leaves atk at 300 with a check that no longer fits, so the
    // mismatch is met when OK commits.
    Glorb::glorb.atk_verify ^= 1;
    ASSERT_TRUE(stage.tap_text("OK"));
    EXPECT_EQ(ap->fun_on, 2);
    EXPECT_EQ(Glorb::glorb.max_hp, 3050);
    EXPECT_EQ(Glorb::glorb.atk, 300);
    EXPECT_EQ(Glorb::glorb.def, 305);
    // The point meant for ATK is spent as well, although atk itself stays at 300.
    EXPECT_EQ(Glorb::glorb.ap, 0);
    EXPECT_TRUE(Data::black_yn);
    EXPECT_TRUE(Game_run_flags::battling_abi_change_yn);
}

// A damaged save's huge AP never wraps the lines or the committed worth.
TEST_F(Ap_test, HugePointsShowAndCommitWithoutWrapping) {
    open_ap(2000000000);
    ASSERT_TRUE(stage.tap_text("x100"));
    ASSERT_TRUE(plus(1));
    EXPECT_TRUE(stage.text("HP: 8000"));
    // Set directly to stand 100 short of the total, which taps of 100 would take millions of steps
    // to reach. The next tap makes it 2,000,000,000 points, worth 100,000,000,000 HP plus the base
    // 3000, far beyond 32 bits.
    ap->hp_num = 1999999900;
    ASSERT_TRUE(plus(1));
    EXPECT_TRUE(stage.text("HP: 100000003000")) << testing::PrintToString(stage.texts());
    EXPECT_TRUE(stage.text("AP: 0"));
    ASSERT_TRUE(stage.tap_text("OK"));
    // The line shows the full sum, but the committed value stops at the largest int32_t.
    EXPECT_EQ(Glorb::glorb.max_hp, 2147483647);
    EXPECT_EQ(Glorb::glorb.ap, 0);
}

}  // namespace
