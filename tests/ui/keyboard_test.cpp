// The on-screen keyboard: its limit, both cases, the back key, OK and X, and masking by the
// caller's flag.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/lang.h"
#include "ui/game_run_popups.h"
#include "ui/input_keyboard_mc.h"
#include "ui_fixture.h"

namespace {

using namespace plat;
using Kb = Input_keyboard_mc;

// Gives the index into the keyboard's keys: digits 0 to 9, letters 10 to 35, signs 36 to 39. Both
// cases of a letter share a key, so 'c' and 'C' both give 12, and the case typed depends on the
// keyboard's state. Any character not listed ends up as 39, the key of '@'.
int key_of(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return 10 + (c - 'a');
    if (c >= 'A' && c <= 'Z') return 10 + (c - 'A');
    switch (c) {
    case '-': return 36;
    case '_': return 37;
    case '.': return 38;
    default: return 39;  // '@'
    }
}

// Puts a page on the stage first and the keyboard above it, then works the keyboard by taps at
// stage positions, so whatever lies on top at that point gets the tap. The tests read the result
// from the keyboard's own fields and from the sounds played.
class Keyboard_test : public ui_test::Stage_test {
protected:
    // A page beneath the keyboard that counts the taps it gets.
    std::shared_ptr<Shape> page = Shape::create();
    int page_taps = 0;
    Subscription page_tap;
    std::unique_ptr<Kb> kb;

    void SetUp() override {
        Stage_test::SetUp();
        // A known text, so that the popup's message can be compared whatever language is loaded.
        Lang::text_input_be_none = "Nothing has been typed.";
        Game_run_popups::reset_popups();
        page->add_rect(0, 0, 720, 1280, 0x223344);
        Stage::root().add_child(page);
        page_tap = page->on_tap([this](Pointer_event&) { ++page_taps; });
    }
    // Undoes the set-up in reverse: the keyboard goes first, then the popups, then the stage of
    // the base class.
    void TearDown() override {
        kb.reset();
        Game_run_popups::reset_popups();
        Stage_test::TearDown();
    }
    Kb& open(int32_t limit = 12, bool mask = false, std::string initial = "") {
        // A second call replaces the keyboard, so a reference from an earlier call must not be
        // used after it.
        kb = std::make_unique<Kb>("Enter your e-mail", std::move(initial), limit, mask);
        Stage::root().add_child(kb->root());
        // Reading the sounds also empties the list, so a test sees only what its own presses play.
        sounds();
        return *kb;
    }
    static void tap_on(const Node& n) {
        Rect b = n.bounds();
        // The bounds are in the parent's coordinates, so the node needs a parent to convert the
        // centre to the stage.
        Point p = n.parent()->local_to_global({b.x + b.w / 2, b.y + b.h / 2});
        tap(p.x, p.y);
    }
    void press(int key) { tap_on(*kb->keys[size_t(key)].box); }
    // Does not press the case key itself: "B3" gives "b3" unless the keyboard is already in
    // capitals.
    void type(const std::string& s) {
        for (char c : s) press(key_of(c));
    }
    // The line as shown, which can be masked or begin with the start text. What the keyboard
    // returns is input_str.
    std::string line() const { return kb->input_text->text(); }
};

TEST_F(Keyboard_test, LayoutOnTheBoard) {
    Kb& k = open();
    EXPECT_EQ(k.board->x, 50);
    EXPECT_EQ(k.board->y, 400);
    // Keys stand on a grid of 80 px that begins 60 px below the board, so column 9 of row 6 lies
    // at x 640 and 460 px below the board.
    const double bottom = k.board->y + k.board->height();
    // Corners of the grid: "0" at column 1 row 1, "Aa" at column 9 row 6.
    EXPECT_EQ(k.keys[0].box->x, 0);
    EXPECT_EQ(k.keys[0].box->y, bottom + 60);
    EXPECT_EQ(k.keys[Kb::key_case].box->x, 8 * 80);
    EXPECT_EQ(k.keys[Kb::key_case].box->y, bottom + 60 + 5 * 80);
    EXPECT_EQ(k.keys[key_of('p')].box->x, 8 * 80);  // p closes row 5 after "."
    EXPECT_EQ(k.keys[key_of('.')].box->x, 7 * 80);
    // No key may leave the stage of 720 by 1280 px, and no label may be wider than its key.
    for (const auto& key : k.keys) {
        Rect b = key.box->bounds();
        EXPECT_LE(b.x + b.w, 720);
        EXPECT_LE(b.y + b.h, 1280);
        EXPECT_LE(key.label->text_width(), b.w) << key.label->text();
    }
    EXPECT_EQ(line(), "");
    EXPECT_EQ(k.input_mode, 1);
    EXPECT_EQ(k.keys[10].label->text(), "a");
}

TEST_F(Keyboard_test, LimitRefusesOneMoreUntilABackKey) {
    const struct {
        int32_t limit;
    } cases[] = {{12}, {50}, {1}};
    // A limit of 1 is the edge case: the back key empties the line before the new character goes
    // in.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        Kb& k = open(c.limit);
        for (int i = 0; i < c.limit; ++i) press(key_of('a'));
        EXPECT_EQ(sounds(), std::vector<std::string>(size_t(c.limit), "sud_system"));
        EXPECT_EQ(k.now_char, c.limit);
        // The refused press must change neither the count nor the last stored character, which is
        // why a different letter is used.
        press(key_of('b'));
        EXPECT_EQ(sounds(), std::vector<std::string>{"sud_forbid"});
        EXPECT_EQ(k.now_char, c.limit);
        EXPECT_EQ(k.input_code_arr.back(), "a");
        press(Kb::key_back);
        press(key_of('b'));
        EXPECT_EQ(sounds(), (std::vector<std::string>{"sud_cancel", "sud_system"}));
        EXPECT_EQ(k.now_char, c.limit);
        EXPECT_EQ(k.input_code_arr.back(), "b");
        // Fifty characters may be wider than the entry line, so the test looks at the width and
        // the last character instead of the whole text.
        EXPECT_LE(k.input_text->text_width(), Kb::entry_width) << "the entry line stays on it";
        EXPECT_EQ(line().substr(line().size() - 1), "b") << "the newest character shows";
    }
}

TEST_F(Keyboard_test, CaseKeyChangesTheKeysNotWhatWasTyped) {
    Kb& k = open(50);
    type("ab");
    press(Kb::key_case);
    EXPECT_EQ(k.keys[10].label->text(), "A");
    // The same key as for a small c, now giving "C". Digits and signs are the same in both cases.
    type("c-_.@09");
    EXPECT_EQ(line(), "abC-_.@09");
    press(Kb::key_case);
    EXPECT_EQ(k.keys[10].label->text(), "a");
    type("d-_.@09");
    // Two letters, the case key, seven characters, the case key again and seven more make 18
    // presses, each with the same sound.
    EXPECT_EQ(sounds(), std::vector<std::string>(18, "sud_system"));
    tap_on(*k.btn_ok);
    // fun_on 2 means the keyboard has closed, and check_vars tells how: 1 after OK, 0 after X.
    EXPECT_EQ(k.fun_on, 2);
    EXPECT_EQ(k.check_vars, 1);
    EXPECT_EQ(k.input_str, "abC-_.@09d-_.@09");
}

TEST_F(Keyboard_test, BackKeyOnEmptyIsRefused) {
    Kb& k = open();
    press(Kb::key_back);
    EXPECT_EQ(sounds(), std::vector<std::string>{"sud_forbid"});
    EXPECT_EQ(k.now_char, 0);
    type("xy");
    press(Kb::key_back);
    press(Kb::key_back);
    // The third press finds nothing left to remove, so two removals are followed by one refusal.
    press(Kb::key_back);
    EXPECT_EQ(sounds(),
              (std::vector<std::string>{"sud_system", "sud_system", "sud_cancel", "sud_cancel",
                                        "sud_forbid"}));
    EXPECT_EQ(line(), "");
}

TEST_F(Keyboard_test, OkOnEmptyAsksForTextAndStaysOpen) {
    Kb& k = open();
    tap_on(*k.btn_ok);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"sud_ok", "sud_system"}));  // OK, then the popup
    EXPECT_EQ(k.fun_on, 1);
    EXPECT_EQ(k.check_vars, 0);
    // The message is only asked for at this point. No pump runs in this test, so it does not cover
    // the keys and the typing below still reaches them.
    ASSERT_EQ(Game_run_popups::Msg_free->msg_on, 1);
    EXPECT_EQ(Game_run_popups::Msg_free->layers().back().text->text(), Lang::text_input_be_none);
    type("q");
    EXPECT_EQ(line(), "q");
}

TEST_F(Keyboard_test, XReturnsNothingOfWhatWasTyped) {
    Kb& k = open();
    type("secret");
    tap_on(*k.btn_x);
    EXPECT_EQ(sounds().back(), "sud_cancel");
    EXPECT_EQ(k.fun_on, 2);
    EXPECT_EQ(k.check_vars, 0);
    // The keyboard object outlives its closing because the fixture owns it, so its fields can
    // still be read here.
    EXPECT_EQ(k.input_str, "");
    EXPECT_EQ(k.root()->num_children(), 0);
    EXPECT_EQ(k.root()->parent(), nullptr);
}

TEST_F(Keyboard_test, CoverKeepsTapsFromThePageBeneath) {
    Kb& k = open();
    tap(360, 200);      // above the board
    tap(360, 660 + 30);  // between the board and the keys
    EXPECT_EQ(page_taps, 0);
    EXPECT_EQ(k.now_char, 0);
    EXPECT_TRUE(sounds().empty());
}

TEST_F(Keyboard_test, MaskingFollowsTheCallersFlagOnly) {
    // The prompt plays no part: an empty prompt (a language file that failed) still masks, and a
    // password prompt's text without the flag does not.
    const struct {
        const char* prompt;
        bool mask;
        const char* shown;
        const char* after_back;
    } cases[] = {
        {"", true, "***", "**"},
        {"Enter your password", true, "***", "**"},
        {"Enter your password", false, "aB3", "aB"},
    };
    // The keyboard is built directly because the prompt differs from case to case and open uses a
    // fixed one.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.prompt) + (c.mask ? " masked" : " clear"));
        kb = std::make_unique<Kb>(c.prompt, "", 12, c.mask);
        Stage::root().add_child(kb->root());
        type("a");
        press(Kb::key_case);
        type("B3");
        EXPECT_EQ(line(), c.shown);
        press(Kb::key_back);
        EXPECT_EQ(line(), c.after_back);
        type("4");
        tap_on(*kb->btn_ok);
        // Masking touches the shown line only. "aB3" less its last character plus "4" is returned
        // as "aB4" in all three cases.
        EXPECT_EQ(kb->input_str, "aB4");
        EXPECT_EQ(kb->check_vars, 1);
    }
}

TEST_F(Keyboard_test, InitialTextGoesAtTheFirstBackKeyAndIsNotReturned) {
    Kb& k = open(3, false, "old@");
    type("ab");
    EXPECT_EQ(line(), "old@ab");
    // The limit of 3 takes "c" and refuses "d".
    type("cd");  // the start text does not count against the limit
    EXPECT_EQ(k.now_char, 3);
    press(Kb::key_back);
    // One press removes both the "c" and the whole start text: "old@abc" becomes "ab".
    EXPECT_EQ(line(), "ab");
    tap_on(*k.btn_ok);
    EXPECT_EQ(k.input_str, "ab");
}

}  // namespace
