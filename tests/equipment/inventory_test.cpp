// The stone inventories: the grid and its pages, selection and the new mark, and every stone
// action with what it saves, on each of the three kinds.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/data.h"
#include "core/verify.h"
#include "eq_fixture.h"
#include "ui/confirm_click.h"
#include "ui/game_run_popups.h"

namespace {

using namespace eq_test;
using Strings = std::vector<std::string>;

// Adds nothing to the fixture: the language is 2, and scene 10 is marked seen so that a first tap
// doesn't start it. Tests that loop over kinds or cases keep one stage, one model and one save
// slot for the whole loop, so each pass has to refill the list and set whatever hero, shop or
// popup state it depends on.
class Inventory_test : public Eq_test {};

TEST_F(Inventory_test, PagesShowFifteenStonesAndTheArrowsActOnlyWhereThereIsAPage) {
    struct Case {
        int stones, right_taps;
        int page;                 // the page shown after the right taps
        int first, shown;         // its first entry and how many cells show a stone
        bool left_acts, right_acts;
    };
    // Rows sit on both sides of a page boundary. With 40 stones one right tap shows entries 16 to
    // 30 on page 2, the one row where both arrows act. The rows with 0 and 15 stones tap right
    // too, and must stay on page 1.
    const Case cases[] = {
        {0, 1, 1, 0, 0, false, false},   // an empty list: 15 empty cells, neither arrow
        {15, 1, 1, 1, 15, false, false}, // exactly one page
        {16, 1, 2, 16, 1, true, false},  // the 16th stone alone in cell 1 of page 2
        {31, 2, 3, 31, 1, true, false},
        {40, 1, 2, 16, 15, true, true},
    };
    for (const Kind& k : kinds())
        for (const Case& c : cases) {
            SCOPED_TRACE("kind " + std::to_string(k.kind) + ", " + std::to_string(c.stones) + " stones");
            fill(k, c.stones);
            auto s = open(k);
            EXPECT_EQ(levels(*s)[0], c.stones ? "Lv 1" : "");  // entry 1, never the placeholder
            // The tap has to land even when there is no further page: an arrow that can't act
            // still takes it, and only the page and the sound show that nothing happened.
            for (int i = 0; i < c.right_taps; ++i) ASSERT_TRUE(stage.tap(s->grid->arrow_r.get()));
            EXPECT_EQ(s->grid->page(), c.page);
            // Reading the effects also empties them, so each check sees just the sounds since the
            // last one. With 31 stones two taps give two sounds; with 15 stones the one tap gives
            // none.
            EXPECT_EQ(stage.effects(), Strings(c.page - 1, "sud_ok"));  // taps that move, only
            // The fixture gives entry i level i, so a level names its entry. For 16 stones on page
            // 2 the first cell wants "Lv 16" and the other 14 stay blank.
            Strings want(Game_eq_mc::per_page, "");
            for (int i = 0; i < c.shown; ++i) want[size_t(i)] = "Lv " + std::to_string(c.first + i);
            EXPECT_EQ(levels(*s), want);
            EXPECT_EQ(s->grid->can_left(), c.left_acts);
            EXPECT_EQ(s->grid->can_right(), c.right_acts);
            // One more tap checks that the arrow really behaves as can_right just reported, for
            // instance moving on to page 3 with 40 stones.
            ASSERT_TRUE(stage.tap(s->grid->arrow_r.get()));
            EXPECT_EQ(stage.effects(), c.right_acts ? Strings{"sud_ok"} : Strings{});
            EXPECT_TRUE(written().empty());  // paging saves nothing
        }
}

TEST_F(Inventory_test, EachMarkOnItsCell) {
    const Kind& k = kinds()[1];
    fill(k, 6);
    auto l = [&](size_t i) -> c_eq& { return k.list->edit(i); };
    l(2).new_yn = true;
    l(3).lock_yn = true;
    l(4).isekai_yn = true;
    // The picture follows pic and not the number of effects: this stone has one effect and still
    // shows eq_2_3.
    l(5).pic = 3;
    l(6).new_yn = l(6).lock_yn = l(6).isekai_yn = true;
    // The hero refers to the equipped stone by serial, not by entry. Serials start at 2, so entry
    // 6 is serial 7.
    Glorb::glorb.eq_2 = l(6).no;
    auto s = open(k);
    // The names come in the order of the cell's children, so this also fixes how the marks are
    // layered: the picture at the bottom, then the equipped mark, the lock and the new mark.
    // "glow" is a property of the picture before it, not a bitmap of its own.
    const std::vector<Strings> want = {
        {"eq_2_1"},
        {"eq_2_1", "mark_new"},
        {"eq_2_1", "lock"},
        {"eq_2_1", "glow"},
        {"eq_2_3"},
        {"eq_2_1", "glow", "mark_eq", "lock", "mark_new"},
    };
    for (int c = 1; c <= 6; ++c) EXPECT_EQ(marks(*s, c), want[size_t(c - 1)]) << "cell " << c;
    EXPECT_TRUE(marks(*s, 7).empty());
    // The lock shows at half its size in the top left corner.
    for (const auto& n : s->grid->cell(3)->children())
        if (auto* b = dynamic_cast<const plat::Bitmap*>(n.get()); b && b->symbol == "lock") {
            EXPECT_EQ(b->scale_x, 0.5);
            EXPECT_LT(b->x, 10);
            EXPECT_LT(b->y, 10);
        }
}

TEST_F(Inventory_test, SelectingAStoneClearsItsNewMarkAndSavesItOnce) {
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.kind);
        fill(k, 3);
        k.list->edit(2).new_yn = true;
        auto s = open(k);
        tap_cell(*s, 2);
        EXPECT_EQ(stage.effects(), Strings{"sud_ok"});
        EXPECT_EQ(marks(*s, 2), (Strings{"eq_" + std::to_string(k.kind) + "_1", "box"}));
        EXPECT_FALSE((*k.list)[2].new_yn);
        // Clearing the new mark writes the list's "_no" key before the list itself, and one flush
        // covers both.
        EXPECT_EQ(written(), (Strings{std::string(k.key) + "_no", k.key}));
        EXPECT_EQ(flushes(), 1);
        // Three stones and the placeholder at entry 0, which is saved with the list. Entry numbers
        // are therefore the same in the slot and in the model.
        ASSERT_EQ(saved_list(k).size(), 4u);
        EXPECT_FALSE(saved_list(k)[2].new_yn);
        ASSERT_TRUE(s->name_text);
        // Cell 2 holds entry 2, whose serial is 3, and the name is made from the serial. Its num
        // is level 2 times 3, so 6.
        EXPECT_EQ(s->name_text->str, "Stone 3");
        EXPECT_EQ(s->value_text->str, k.label + std::to_string((*k.list)[2].num));

        // Another stone moves the box; the first again saves nothing more.
        tap_cell(*s, 1);
        // The new mark went with the first tap, so coming back finds nothing to change. The flush
        // count runs from the opening of the screen and must still be 1.
        tap_cell(*s, 2);
        EXPECT_EQ(s->grid->selected(), 2);
        EXPECT_EQ(flushes(), 1);
        // An empty cell: the sound, and nothing selected or shown.
        tap_cell(*s, 9);
        EXPECT_EQ(stage.effects(), (Strings{"sud_ok", "sud_ok", "sud_ok"}));
        EXPECT_EQ(s->grid->selected(), 0);
        // Entry 0 is the placeholder, which no cell shows, so 0 can stand for no selection.
        EXPECT_EQ(s->select_num, 0);
        EXPECT_FALSE(s->sp_info);
        EXPECT_FALSE(stage.pic("box"));
    }
}

TEST_F(Inventory_test, APageTurnClosesTheSelection) {
    const Kind& k = kinds()[0];
    fill(k, 20);
    auto s = open(k);
    tap_cell(*s, 4);
    ASSERT_TRUE(s->sp_info);
    ASSERT_TRUE(stage.tap(s->grid->arrow_r.get()));
    EXPECT_EQ(s->select_num, 0);
    EXPECT_FALSE(s->sp_info);
    EXPECT_FALSE(stage.pic("box"));
    ASSERT_TRUE(stage.tap(s->grid->arrow_l.get()));
    // Back on page 1 the old selection must not return: cell 4 holds the same stone as before, but
    // its box was dropped with the page turn and not merely hidden.
    EXPECT_FALSE(stage.pic("box"));
}

TEST_F(Inventory_test, SceneTenStartsOnTheFirstCellTapOnlyWhenUnseenAndNoSceneShows) {
    struct Case {
        int32_t seen;
        bool scene_on;
        bool starts;
    };
    for (const Case& c : {Case{0, false, true}, Case{0, true, false}, Case{1, false, false}}) {
        SCOPED_TRACE(std::to_string(c.seen) + (c.scene_on ? " with a scene on" : ""));
        // The popups outlive a case. The first case leaves message 10 started, and without this
        // reset the second would read that as its own scene.
        Game_run_popups::reset_popups();
        Main::new_event_arr[10] = c.seen;
        Main::msg_on = c.scene_on;
        const Kind& k = kinds()[2];
        fill(k, 0);  // an empty cell starts it too
        auto s = open(k);
        tap_cell(*s, 1);
        EXPECT_EQ(Game_run_popups::Msg_many->msg_num == 10, c.starts);
        // The flag is on either because the tap started the scene or because another scene already
        // had it. In the second case the tap must leave it on.
        EXPECT_EQ(Main::msg_on, c.starts || c.scene_on);
        EXPECT_EQ(stage.effects(), Strings{"sud_ok"});  // the tap goes on either way
        EXPECT_TRUE(s->check_open_yn);
        // The flag is static and outlives this screen, so it is put back before another case or
        // test can meet it.
        Main::msg_on = false;
    }
}

TEST_F(Inventory_test, EquipAndUnequipMoveTheKindsOneMarkAndSaveTheHero) {
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.kind);
        fill(k, 3);
        Glorb::glorb.*k.equipped = (*k.list)[1].no;
        auto s = open(k);
        // Looks at the cells afresh on each call, because equipping redraws them. It gathers every
        // marked cell, so a mark left behind on the previous stone would show up as a second
        // number.
        auto equipped_cells = [&] {
            std::vector<int> out;
            for (int c = 1; c <= 3; ++c)
                for (const auto& m : marks(*s, c))
                    if (m == "mark_eq") out.push_back(c);
            return out;
        };
        EXPECT_EQ(equipped_cells(), std::vector<int>{1});
        struct Step {
            int cell;
            const std::string* label_before;
            int32_t serial_after;  // entry's serial, 0 none
            std::vector<int> marked;
        };
        // Each step starts from the state the one before left. The equipped serial goes from 2 to
        // 4, then to 0, then to 3. The table is built after the fill because it reads the serials
        // from the list.
        const Step steps[] = {
            {3, &Lang::text_equip_arms, (*k.list)[3].no, {3}},  // the one before is unequipped
            {3, &Lang::text_unequip_arms, 0, {}},
            {2, &Lang::text_equip_arms, (*k.list)[2].no, {2}},
        };
        for (const Step& st : steps) {
            tap_cell(*s, st.cell);
            ASSERT_TRUE(s->btn_equip);
            EXPECT_EQ(s->btn_equip->info_text->text(), *st.label_before);
            stage.effects();
            test_support::slot().clear_log();
            ASSERT_TRUE(stage.tap(s->btn_equip.get()));
            EXPECT_EQ(stage.effects(), Strings{"sud_happen"});
            EXPECT_EQ(Glorb::glorb.*k.equipped, st.serial_after);
            EXPECT_EQ(saved_glorb().*k.equipped, st.serial_after);
            // Only the hero's record is written. Being equipped is a serial held by the hero, so
            // the stones themselves don't change and their list needs no save.
            EXPECT_EQ(written(), Strings{"glorb"});
            EXPECT_EQ(flushes(), 1);
            EXPECT_EQ(equipped_cells(), st.marked);
            // Rebuilt on the same selection, the label turned.
            EXPECT_EQ(s->grid->selected(), st.cell);
            EXPECT_EQ(s->btn_equip->info_text->text(),
                      st.serial_after ? Lang::text_unequip_arms : Lang::text_equip_arms);
        }
    }
}

TEST_F(Inventory_test, AnEquippedSerialThatMatchesNoStoneIsNoneHere) {
    struct Case {
        const char* what;
        int32_t serial;
        int32_t stone_1_no;
    };
    // In the last two rows the serial does equal the stone's number, and still counts as none. A
    // match alone is not enough: 0 and negative serials never name an equipped stone.
    const Case cases[] = {
        {"no such serial", 99, 2},
        {"serial 0 beside a stone numbered 0", 0, 0},
        {"a negative serial on a stone numbered so", -4, -4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Kind& k = kinds()[0];
        fill(k, 3);
        k.list->edit(1).no = c.stone_1_no;
        Glorb::glorb.eq_1 = c.serial;
        auto s = open(k);
        EXPECT_EQ(s->equipped_entry(), 0u);
        for (int c2 = 1; c2 <= 3; ++c2)
            for (const auto& m : marks(*s, c2)) EXPECT_NE(m, "mark_eq") << "cell " << c2;
        tap_cell(*s, 1);
        EXPECT_EQ(s->btn_equip->info_text->text(), Lang::text_equip_arms);
        // Selling everything shows the same rule from the other side. An equipped stone would be
        // kept, so an empty list proves that the sale did not take the serial for a match either.
        ASSERT_TRUE(stage.tap(s->btn_sell_all.get()));
        EXPECT_TRUE(serials(k).empty());  // nothing was kept as equipped
    }
}

TEST_F(Inventory_test, LockFlipsEachTapAndSavesTheList) {
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.kind);
        fill(k, 2);
        auto s = open(k);
        tap_cell(*s, 2);
        for (bool locked : {true, false}) {
            stage.effects();
            test_support::slot().clear_log();
            ASSERT_TRUE(stage.tap(s->btn_lock.get()));
            EXPECT_EQ(stage.effects(), Strings{"sud_system"});
            EXPECT_EQ((*k.list)[2].lock_yn, locked);
            // at() throws when the saved list is too short, or empty because nothing was saved,
            // where plain indexing would read past its end.
            EXPECT_EQ(saved_list(k).at(2).lock_yn, locked);
            EXPECT_EQ(written(), (Strings{std::string(k.key) + "_no", k.key}));
            EXPECT_EQ(flushes(), 1);
            const Strings m = marks(*s, 2);
            EXPECT_EQ(std::find(m.begin(), m.end(), "lock") != m.end(), locked);
            EXPECT_EQ(s->grid->selected(), 2);
        }
    }
}

TEST_F(Inventory_test, PearlMarkAsksFirstAndSpendsOnePearlOnYes) {
    struct Case {
        const char* what;
        int32_t pearls;
        bool marked_before, tampered;
        int answer;  // 0 no popup, 1 yes, 2 the X
        Strings sounds;
        int32_t pearls_after;
        bool marked_after;
        Strings saved;
    };
    // Saying yes saves the pearl count, its check code and the bonus fields ahead of the stone
    // list, all in one flush, so the spent pearl and the marked stone are stored together. The
    // rows that change nothing must write nothing.
    const Case cases[] = {
        {"yes", 3, false, false, 1, {"sud_ok", "sud_happen"}, 2, true,
         {"shop_pearl_num", "shop_pearl_num_verify", "ap_bonus", "battle_coin_bonus",
          "battle_exp_bonus", "eq_1_no", "eq_1"}},
        {"the X", 3, false, false, 2, {"sud_ok", "sud_cancel"}, 3, false, {}},
        {"no pearl", 0, false, false, 0, {"sud_forbid"}, 0, false, {}},
        {"already marked", 3, true, false, 0, {"sud_forbid"}, 3, true, {}},
        {"a pearl count that fails its check", 3, false, true, 0, {}, 3, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Kind& k = kinds()[0];
        fill(k, 2);
        k.list->edit(1).isekai_yn = c.marked_before;
        Shop::shop_pearl_num = c.pearls;
        // The code is worked out from the count, so setting both gives a valid pair. One added to
        // the code makes the check fail while the count itself still reads 3.
        Shop::shop_pearl_num_verify = core::verify_code(c.pearls) + (c.tampered ? 1 : 0);
        auto s = open(k);
        tap_cell(*s, 1);
        stage.effects();
        test_support::slot().clear_log();
        ASSERT_TRUE(stage.tap(s->btn_pearl.get()));
        // The yes label doubles as the sign that the popup is open. It must be missing when there
        // is no pearl, when the stone is already marked and when the check fails.
        const plat::Node* yes = stage.text(Lang::text_yes);
        EXPECT_EQ(yes != nullptr, c.answer != 0);
        if (c.answer != 0) {
            EXPECT_FALSE(s->check_open_yn);  // busy while it asks
            EXPECT_TRUE(stage.text(Lang::text_use_isekai_pearl_yn));
            // The assertion macros are built so that the else below belongs to this if, and not to
            // an if inside the macro.
            if (c.answer == 1) ASSERT_TRUE(stage.tap(yes));
            else ASSERT_TRUE(stage.tap_pic("cancel_x"));
            stage.step(2);
        }
        EXPECT_FALSE(stage.text(Lang::text_yes));
        EXPECT_EQ(stage.effects(), c.sounds);
        EXPECT_EQ(Shop::shop_pearl_num, c.pearls_after);
        EXPECT_EQ((*k.list)[1].isekai_yn, c.marked_after);
        EXPECT_EQ(written(), c.saved);
        EXPECT_EQ(flushes(), c.saved.empty() ? 0 : 1);
        if (!c.saved.empty()) {
            EXPECT_TRUE(saved_list(k).at(1).isekai_yn);
            EXPECT_EQ(s->pearl_text->str, std::to_string(c.pearls_after));  // the new count shows
            EXPECT_EQ(marks(*s, 1), (Strings{"eq_1_1", "glow", "box"}));
        }
        // The screen takes taps again in every case, the failed check included.
        EXPECT_TRUE(s->check_open_yn);
        ASSERT_TRUE(stage.tap(s->btn_lock.get()));
        EXPECT_EQ(stage.effects(), Strings{"sud_system"});
        ASSERT_TRUE(stage.tap(s->btn_x.get()));
        EXPECT_EQ(s->fun_on, 2);
    }
}

TEST_F(Inventory_test, SellRefusesTheLockedAndTheEquippedAndSellsAnyOther) {
    struct Case {
        const char* what;
        bool locked, equipped, pearl;
        bool sells;
    };
    const Case cases[] = {
        {"plain", false, false, false, true},
        {"pearl-marked", false, false, true, true},
        {"locked", true, false, false, false},
        {"equipped", false, true, false, false},
    };
    for (const Kind& k : kinds())
        for (const Case& c : cases) {
            SCOPED_TRACE("kind " + std::to_string(k.kind) + ", " + c.what);
            fill(k, 3);
            c_eq& target = k.list->edit(2);
            target.lock_yn = c.locked;
            target.isekai_yn = c.pearl;
            // Sets 0 when the case has nothing equipped, or the serial from an earlier case could
            // protect a stone here.
            Glorb::glorb.*k.equipped = c.equipped ? target.no : 0;
            const double coins = Shop::coin_num;
            const std::vector<int32_t> before = serials(k);
            auto s = open(k);
            tap_cell(*s, 2);
            stage.effects();
            test_support::slot().clear_log();
            ASSERT_TRUE(stage.tap(s->btn_sell.get()));
            EXPECT_EQ(stage.effects(), c.sells ? Strings{"sud_money"} : Strings{"sud_forbid"});
            if (!c.sells) {
                EXPECT_EQ(serials(k), before);
                EXPECT_EQ(Shop::coin_num, coins);
                EXPECT_TRUE(written().empty());
                EXPECT_EQ(s->grid->selected(), 2);
                continue;
            }
            EXPECT_EQ(serials(k), (std::vector<int32_t>{before[0], before[2]}));
            // The pay is 20 coins for the plain and the pearl-marked stone alike. It is measured
            // from the purse at the start of the case, since the purse carries over through the
            // loop.
            EXPECT_EQ(Shop::coin_num, coins + 20);
            EXPECT_TRUE(Shop::verify_coin_yn());
            // The purse and its check fields come first and the list after them, with a single
            // flush for all, so the payment and the removal reach storage together.
            EXPECT_EQ(written(), (Strings{"gem_num", "gem_num_verify", "coin_num", "coin_verify",
                                          "service_a", "flow", "c_num", "cc_num",
                                          std::string(k.key) + "_no", k.key}));
            EXPECT_EQ(flushes(), 1);
            EXPECT_EQ(saved_list(k).size(), 3u);
            // The selection is gone and the grid closes the gap.
            EXPECT_EQ(s->select_num, 0);
            EXPECT_FALSE(s->sp_info);
            // Entry 3 has moved up to cell 2 and keeps its own level.
            EXPECT_EQ(levels(*s)[1], "Lv 3");
        }
}

TEST_F(Inventory_test, AStoneSellsOnceItIsUnlockedOrUnequipped) {
    const Kind& k = kinds()[0];
    fill(k, 2);
    k.list->edit(1).lock_yn = true;
    Glorb::glorb.eq_1 = (*k.list)[2].no;
    auto s = open(k);
    // First pass: the locked stone is refused, unlocked and sold. Second pass: the equipped stone,
    // now entry 1, is refused, unequipped and sold.
    for (int cell : {1, 2}) {
        tap_cell(*s, 1);  // after the first sale the other stone is in cell 1
        // Read before the buttons are tapped: the lock tap turns the flag, and the sale puts
        // another stone, or none, at entry 1.
        const bool locked = (*k.list)[1].lock_yn;
        ASSERT_TRUE(stage.tap(s->btn_sell.get()));
        ASSERT_TRUE(stage.tap(locked ? static_cast<plat::Node*>(s->btn_lock.get()) : s->btn_equip.get()));
        ASSERT_TRUE(stage.tap(s->btn_sell.get()));
        EXPECT_EQ(stage.effects(), (Strings{"sud_ok", "sud_forbid", locked ? "sud_system" : "sud_happen",
                                            "sud_money"}))
            << "cell " << cell;
    }
    EXPECT_TRUE(serials(k).empty());
    EXPECT_EQ(Glorb::glorb.eq_1, 0);
}

TEST_F(Inventory_test, SellAllKeepsTheEquippedAndTheLockedAndSellsTheRestPearlsIncluded) {
    struct Stone_flags {
        bool locked, pearl;
    };
    struct Case {
        const char* what;
        std::vector<Stone_flags> stones;  // serials 2, 3, ...
        int32_t equipped;                 // serial, 0 none
        std::vector<int32_t> kept;
    };
    // In the mixture the serials are 2 to 6. Locks keep 3 and 6 and the hero keeps 5, while 2 and
    // the pearl-marked 4 are sold for 40 coins. A pearl mark gives no protection, and a locked
    // stone stays with or without one.
    const Case cases[] = {
        {"a mixture", {{false, false}, {true, false}, {false, true}, {false, false}, {true, true}}, 5, {3, 5, 6}},
        {"every stone kept", {{true, false}, {false, false}}, 3, {2, 3}},
        {"an empty list", {}, 0, {}},
        {"nothing protected", {{false, true}, {false, false}, {false, false}}, 0, {}},
    };
    for (const Kind& k : kinds())
        for (const Case& c : cases) {
            SCOPED_TRACE("kind " + std::to_string(k.kind) + ", " + c.what);
            fill(k, int(c.stones.size()));
            for (size_t i = 0; i < c.stones.size(); ++i) {
                k.list->edit(i + 1).lock_yn = c.stones[i].locked;
                k.list->edit(i + 1).isekai_yn = c.stones[i].pearl;
            }
            Glorb::glorb.*k.equipped = c.equipped;
            const double coins = Shop::coin_num;
            // A copy, since the sale changes the list; a reference would compare the entry with
            // itself.
            const c_eq placeholder = (*k.list)[0];
            auto s = open(k);
            // Opens the info panel so that the sale has a selection to clear. The empty list has
            // none, which also shows that the button works without a selected stone.
            if (!c.stones.empty()) tap_cell(*s, 1);
            stage.effects();
            test_support::slot().clear_log();
            ASSERT_TRUE(stage.tap(s->btn_sell_all.get()));
            EXPECT_EQ(stage.effects(), Strings{"sud_money"});  // also when nothing sells
            EXPECT_EQ(serials(k), c.kept);
            EXPECT_EQ((*k.list)[0], placeholder);
            EXPECT_EQ(Shop::coin_num, coins + 20.0 * double(c.stones.size() - c.kept.size()));
            // The placeholder survives even when every stone is sold, so the saved list never
            // drops below one entry.
            EXPECT_EQ(saved_list(k).size(), c.kept.size() + 1);
            EXPECT_TRUE(test_support::slot().wrote("coin_num"));
            EXPECT_EQ(flushes(), 1);
            EXPECT_EQ(Glorb::glorb.*k.equipped, c.equipped);
            EXPECT_EQ(s->select_num, 0);
            EXPECT_FALSE(s->sp_info);
            EXPECT_TRUE(s->check_open_yn);
        }
}

TEST_F(Inventory_test, SellingTheLastPageEmptyLeavesThatPageShown) {
    const Kind& k = kinds()[1];
    fill(k, 16);
    auto s = open(k);
    ASSERT_TRUE(stage.tap(s->grid->arrow_r.get()));
    tap_cell(*s, 1);
    ASSERT_TRUE(stage.tap(s->btn_sell.get()));
    // The page number is not pulled back when its last stone goes. Page 2 stays up with 15 empty
    // cells, the right arrow does nothing, and the left arrow leads back to a full page 1.
    EXPECT_EQ(s->grid->page(), 2);
    EXPECT_EQ(levels(*s), Strings(15, ""));
    EXPECT_FALSE(s->grid->can_right());
    stage.effects();
    ASSERT_TRUE(stage.tap(s->grid->arrow_r.get()));
    EXPECT_TRUE(stage.effects().empty());
    ASSERT_TRUE(stage.tap(s->grid->arrow_l.get()));
    EXPECT_EQ(s->grid->page(), 1);
    EXPECT_EQ(levels(*s)[14], "Lv 15");
}

TEST_F(Inventory_test, CloseEndsTheScreenWithNothingPending) {
    const Kind& k = kinds()[2];
    fill(k, 3);
    // Makes the selecting tap a saving one as well, so three different changes come before the
    // close: the cleared mark, the lock and the equipped serial.
    k.list->edit(1).new_yn = true;
    auto s = open(k);
    tap_cell(*s, 1);
    ASSERT_TRUE(stage.tap(s->btn_lock.get()));
    ASSERT_TRUE(stage.tap(s->btn_equip.get()));
    const int before = flushes();
    stage.effects();
    ASSERT_TRUE(stage.tap(s->btn_x.get()));
    EXPECT_EQ(stage.effects(), Strings{"sud_cancel"});
    EXPECT_EQ(s->fun_on, 2);
    EXPECT_FALSE(s->check_open_yn);
    // The close takes the root off the stage by itself, while the test still owns the screen
    // object and can read its state.
    EXPECT_FALSE(s->root()->parent());
    EXPECT_EQ(flushes(), before);  // closing saves nothing: each change was saved as it came
    // What storage holds is what the model holds.
    EXPECT_EQ(saved_list(k), *k.list);
    // The equipped serial lives in the hero's record, which the list comparison doesn't cover.
    EXPECT_EQ(saved_glorb().eq_3, Glorb::glorb.eq_3);
    // Taps on the taken-down screen do nothing.
    stage.tap_at({360, 900});
    EXPECT_TRUE(stage.effects().empty());
}

}  // namespace
