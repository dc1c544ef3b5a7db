#pragma once
// The hero screens on the test stage, in English, with the pictures the game loads at start-up,
// the run's popups on a running pump above them, a game clock on server time and an ad service
// that has a video loaded.
#include <gtest/gtest.h>

#include <memory>

#include "core/main.h"
#include "model/game_time.h"
#include "online/ad_mc.h"
#include "platform/display.h"
#include "tests/support/fake_ads.h"
#include "tests/support/stage.h"
#include "ui/game_run_popups.h"

class Hero_screen_test : public test_support::Stage_test {
protected:
    Hero_screen_test() : Stage_test(2) {}
    static void SetUpTestSuite() { test_support::load_start_pictures(); }
    void SetUp() override {
        Stage_test::SetUp();
        stage.add(page);
        stage.add(host);
        Game_run_popups::popup_pump.start(host);
        set_clock(clock_start);
        Main::platform = 2;
        ads = &test_support::install_fake_ads();
        Game_run_ads::Loading_ad = std::make_unique<Ad_mc>();
        Game_run_ads::Loading_ad->init_admob();
        ads->loaded();
        stage.step();
    }
    // Every scene seen and the hub open, as after the first minutes of play.
    static void played() {
        Main::new_event_arr.assign(18, 1);
        Main::sp_event_arr[1] = 1;
    }
    // The game clock at t (seconds of server time plus 8 hours).
    static void set_clock(double t) {
        Game_time::login_time = t;
        Game_time::game_pass_sec = 0;
    }
    static int64_t today() { return Game_time::game_day(Game_time::login_time + Game_time::game_pass_sec); }
    template <class T, class... A>
    std::unique_ptr<T> open(A&&... a) {
        auto s = std::make_unique<T>(std::forward<A>(a)...);
        page->add_child(s->root());
        return s;
    }
    int scene_playing() const {
        const auto& m = Game_run_popups::Msg_many;
        return m && (m->msg_on == 1 || m->msg_on == 2) ? m->msg_num : 0;
    }

    // Server time 2023-11-14 22:13:20 UTC: the game clock (UTC + 8) reads 2023-11-15 06:13:20.
    static constexpr double clock_start = 1700028800;
    test_support::Fake_ads* ads = nullptr;
    plat::Container_ptr page = plat::Container::create();
    plat::Container_ptr host = plat::Container::create();
};
