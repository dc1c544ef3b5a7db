#pragma once
// The settings on the test stage: the menu or a page over a rest page stand-in, the run's popups
// on a running pump above them, in the language a test asks for (English unless it asks).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/main.h"
#include "platform/device.h"
#include "platform/display.h"
#include "tests/support/stage.h"
#include "tests/support/world.h"
#include "ui/game_run_popups.h"

class Settings_test : public test_support::Stage_test {
protected:
    Settings_test() : Stage_test(2) {}
    static void SetUpTestSuite() { test_support::load_start_pictures(); }
    void SetUp() override {
        Stage_test::SetUp();
        lay_out();
    }
    // A clean world in language lang (1 Traditional Chinese, 2 English), as SetUp leaves it.
    void restart(int lang) {
        test_support::reset_world(lang);
        page = plat::Container::create();
        host = plat::Container::create();
        lay_out();
    }
    // Every scene seen, as after the first minutes of play.
    static void played() { Main::new_event_arr.assign(18, 1); }

    template <class T>
    std::unique_ptr<T> open() {
        auto s = std::make_unique<T>();
        page->add_child(s->root());
        return s;
    }
    // The scene the player is in, 0 for none.
    static int scene_playing() {
        const auto& m = Game_run_popups::Msg_many;
        return m && (m->msg_on == 1 || m->msg_on == 2) ? m->msg_num : 0;
    }
    // Taps through the scene that plays to its end.
    void finish_scene() {
        stage.step();
        for (int i = 0; i < 40 && scene_playing(); ++i) {
            stage.tap_at({360, 300});
            stage.step();
        }
    }
    static std::vector<std::string> opened() { return plat::Device::take_opened_urls(); }

    plat::Container_ptr page = plat::Container::create();  // where the hub would stand
    plat::Container_ptr host = plat::Container::create();  // the popups, over everything

private:
    void lay_out() {
        stage.add(page);
        stage.add(host);
        Game_run_popups::popup_pump.start(host);
        stage.step();
    }
};
