#pragma once
// A clean stage with the game's text formats, for the widget tests.
#include <gtest/gtest.h>

#include "core/text.h"
#include "platform/display.h"
#include "platform/runtime.h"

namespace ui_test {

class Stage_test : public ::testing::Test {
protected:
    void SetUp() override {
        Text::set_text();
        plat::Stage::root().remove_all_children();
    }
    void TearDown() override {
        plat::Input::reset();
        plat::Frame_clock::reset();
        plat::Stage::root().remove_all_children();
    }
    // A press and release at one stage point.
    static void tap(double x, double y) {
        plat::Input::press({x, y});
        plat::Input::release({x, y});
    }
};

inline bool same_format(const plat::Text_format& a, const plat::Text_format& b) {
    return a.family == b.family && a.size == b.size && a.color == b.color && a.bold == b.bold;
}

}  // namespace ui_test
