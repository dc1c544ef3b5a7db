#pragma once
// The game loop's screens on the test stage, in English, with the pictures the game loads at
// start-up and the run's popups on a running pump above them.
#include <gtest/gtest.h>

#include <memory>

#include "core/main.h"
#include "platform/display.h"
#include "tests/support/stage.h"
#include "ui/game_run_popups.h"

class Loop_test : public test_support::Stage_test {
protected:
    Loop_test() : Stage_test(2) {}
    static void SetUpTestSuite() { test_support::load_start_pictures(); }
    void SetUp() override {
        Stage_test::SetUp();
        Main::new_event_arr.assign(18, 1);  // every scene seen: nothing covers the screens
        Main::sp_event_arr[1] = 1;          // the hub's buttons open
        stage.add(page);
        stage.add(host);
        Game_run_popups::popup_pump.start(host);
    }
    template <class T, class... A>
    std::unique_ptr<T> open(A&&... a) {
        auto s = std::make_unique<T>(std::forward<A>(a)...);
        page->add_child(s->root());
        return s;
    }

    plat::Container_ptr page = plat::Container::create();
    plat::Container_ptr host = plat::Container::create();
};
