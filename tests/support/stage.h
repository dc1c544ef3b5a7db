#pragma once
// An in-process stage for screen tests: finds what a player can see, taps and drags it as a
// player would, runs frames and reads the sounds played.
//
//   class Example_test : public test_support::Stage_test {};
//   TEST_F(Example_test, CloseEndsTheScreen) {
//       Game_example_mc screen;
//       stage.add(screen.root());
//       ASSERT_TRUE(stage.tap_pic("btn_cancel_x_big"));
//       EXPECT_EQ(stage.effects(), (std::vector<std::string>{"sud_cancel"}));
//   }
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display.h"
#include "platform/sound.h"
#include "tests/support/world.h"

namespace test_support {

class Test_stage {
public:
    // Adds a node on top of the stage.
    void add(const plat::Node_ptr& node);

    // The first drawn node (back to front) that matches, reachable or not; nullptr when none.
    // Drawn: itself and every ancestor visible, alpha above 0, on the stage, not clipped away.
    const plat::Node* text(std::string_view exact) const;
    const plat::Node* text_containing(std::string_view part) const;
    const plat::Node* pic(std::string_view symbol) const;
    const plat::Node* named(std::string_view name) const;

    // Whether a tap can reach the node: some point of its drawn box is hit on it or inside it
    // (texts and pictures: or on what lies beneath them, as a label's button backing).
    bool reachable(const plat::Node* node) const;

    // Taps the node where it is reached; false, tapping nothing, when it is not drawn or not
    // reachable.
    bool tap(const plat::Node* node);
    bool tap_text(std::string_view exact) { return tap(text(exact)); }
    bool tap_text_containing(std::string_view part) { return tap(text_containing(part)); }
    bool tap_pic(std::string_view symbol) { return tap(pic(symbol)); }
    bool tap_named(std::string_view name) { return tap(named(name)); }
    void tap_at(plat::Point p);

    // Press at from, move toward to in `frames` equal steps with a frame after each, release at to.
    void drag(plat::Point from, plat::Point to, int frames);

    // Runs frames as the game loop does: file reads and server answers first, then the clock.
    void step(int frames = 1);

    // Runs frames until pred holds, at most max; whether it held.
    bool run_until(const std::function<bool()>& pred, int max = 2000);

    // Drawn texts in drawing order, an unreachable one behind "# ": for failure messages.
    std::vector<std::string> texts() const;

    // Effects played since the last call, by symbol, oldest first; and the tune playing now.
    std::vector<std::string> effects();
    std::vector<plat::Sound::Played> effects_with_volume();
    std::string music() const;
};

// Loads the pictures the game loads at start-up that are not loaded yet: the hero's, the
// equipment's, the enemies' and the guide's.
void load_start_pictures();

// A fixture whose every test starts in a clean world (reset_world with language `lang`) and
// leaves one behind.
class Stage_test : public ::testing::Test {
protected:
    explicit Stage_test(int lang = 0) : lang_(lang) {}
    void SetUp() override { reset_world(lang_); }
    void TearDown() override { reset_world(0); }
    bool run_until(const std::function<bool()>& pred, int max = 2000) {
        return stage.run_until(pred, max);
    }
    Test_stage stage;

private:
    int lang_;
};

}  // namespace test_support
