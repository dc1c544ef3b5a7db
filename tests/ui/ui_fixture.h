#pragma once
// A clean stage with the game's text formats and a silent sound log, for the widget tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/sud.h"
#include "core/text.h"
#include "platform/display.h"
#include "platform/runtime.h"
#include "platform/sound.h"

namespace ui_test {

class Stage_test : public ::testing::Test {
protected:
    void SetUp() override {
        clean();
        plat::Sound::init(true);
        Text::set_text();
        Sud::set_sud();
    }
    void TearDown() override {
        clean();
        plat::Sound::shutdown();
    }
    static void clean() {
        plat::Input::reset();
        plat::Frame_clock::reset();
        plat::Stage::root().remove_all_children();
    }
    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) plat::Frame_clock::tick();
    }
    // A press and release at one stage point.
    static void tap(double x, double y) {
        plat::Input::press({x, y});
        plat::Input::release({x, y});
    }
    // Press at (x, y), move by dy in `moves` equal steps with a frame after each, release.
    static void drag(double x, double y, double dy, int moves = 4) {
        plat::Input::press({x, y});
        for (int i = 1; i <= moves; ++i) {
            plat::Input::move({x, y + dy * i / moves});
            step();
        }
        plat::Input::release({x, y + dy});
    }
    // Symbols of the effects played since the last call.
    static std::vector<std::string> sounds() {
        std::vector<std::string> out;
        for (auto& p : plat::Sound::take_effects()) out.push_back(p.symbol);
        return out;
    }
};

inline bool same_format(const plat::Text_format& a, const plat::Text_format& b) {
    return a.family == b.family && a.size == b.size && a.color == b.color && a.bold == b.bold;
}

}  // namespace ui_test
