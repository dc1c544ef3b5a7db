#pragma once
// The kit's tests: a clean world (reset_world) with the in-process stage, sounds on a silent
// mixer, and the short-hands the widget and panel tests share.
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/runtime.h"
#include "platform/sound.h"
#include "tests/support/stage.h"

namespace ui_test {

class Stage_test : public test_support::Stage_test {
protected:
    using test_support::Stage_test::Stage_test;
    void SetUp() override {
        test_support::Stage_test::SetUp();
        plat::Sound::init(true);
    }
    void TearDown() override {
        test_support::Stage_test::TearDown();
        plat::Sound::shutdown();
    }
    static void clean() {
        plat::Input::reset();
        plat::Frame_clock::reset();
        plat::Stage::root().remove_all_children();
    }
    // The stage keeps no state of its own, so these work from helpers without the fixture too.
    static void step(int frames = 1) { test_support::Test_stage{}.step(frames); }
    // A press and release at one stage point.
    static void tap(double x, double y) { test_support::Test_stage{}.tap_at({x, y}); }
    // Press at (x, y), move by dy in `moves` equal steps with a frame after each, release.
    static void drag(double x, double y, double dy, int moves = 4) {
        test_support::Test_stage{}.drag({x, y}, {x, y + dy}, moves);
    }
    // Symbols of the effects played since the last call.
    static std::vector<std::string> sounds() { return test_support::Test_stage{}.effects(); }
};

inline bool same_format(const plat::Text_format& a, const plat::Text_format& b) {
    return a.family == b.family && a.size == b.size && a.color == b.color && a.bold == b.bold;
}

}  // namespace ui_test
