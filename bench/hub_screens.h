#pragma once
// The resting hub and the screens of its share (ability points, idle income, the sign-in
// calendar), each opened over the page it stands on and then drawn, against a blank frame of the
// same run: opening is the constructor, the first frame and the first drawn frame (its texts and
// pictures made then); drawing is the mean of the frames after it. Last, the hub's frame as a
// calendar that stood over it for ten seconds closes.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "bench/headless_start.h"
#include "core/data.h"
#include "core/lang.h"
#include "core/main.h"
#include "core/pic_loaders.h"
#include "core/rng.h"
#include "core/sud.h"
#include "core/text.h"
#include "core/verify.h"
#include "hero/game_ap_mc.h"
#include "hero/game_glorb_info_mc.h"
#include "hero/game_idle_mc.h"
#include "model/game_time.h"
#include "model/eq.h"
#include "model/glorb.h"
#include "model/idle.h"
#include "online/login_mc.h"
#include "platform/files.h"
#include "platform/render.h"
#include "platform/runtime.h"
#include "platform/storage.h"
#include "ui/game_run_popups.h"

namespace hub_bench {

using Clock = std::chrono::steady_clock;

inline double ms_since(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

inline void frame() {
    plat::Files::pump();
    plat::Frame_clock::tick();
}

inline double draw_ms(int frames) {
    plat::render_stage_offscreen();
    const auto t = Clock::now();
    for (int i = 0; i < frames; ++i) {
        frame();
        plat::render_stage_offscreen();
    }
    return ms_since(t) / frames;
}

// A page's three backgrounds as one kept layer, as the pages lay them.
inline plat::Container_ptr backdrop(const char* upper) {
    auto layer = plat::Container::create();
    layer->cache_as_bitmap = true;
    auto top = plat::Bitmap::create(upper);
    auto menu = plat::Bitmap::create("bg_menu");
    auto board = plat::Bitmap::create("board_menu");
    menu->y = board->y = Main::lower_y;
    layer->add_child(top);
    layer->add_child(menu);
    layer->add_child(board);
    return layer;
}

// A game some way in: the hub open, every scene seen, a stone of each kind worn, idle levels
// bought, a rewarded video loaded, the calendar due.
inline void set_up_world() {
    bench::start_headless("glorb_hub_bench", 7);
    Glorb_pic{}, Eq_1_pic{}, Eq_2_pic{}, Eq_3_pic{}, Devil_girl_pic{};
    Game_run_popups::reset_popups();
    Main::new_event_arr.assign(18, 1);
    Main::sp_event_arr[1] = 1;
    Eq::create_eq_1(30);
    Eq::create_eq_2(30);
    Eq::create_eq_3(30);
    Glorb::glorb.eq_1 = Eq::eq_1_arr.back().no;
    Glorb::glorb.eq_2 = Eq::eq_2_arr.back().no;
    Glorb::glorb.eq_3 = Eq::eq_3_arr.back().no;
    Glorb::glorb_type_open_yn_arr[2] = true;
    Game_time::login_time = 1700028800;
    Game_time::game_pass_sec = 0;
    Main::ad_ready_yn = true;
    Data::save_game_all(0);
}

inline void run() {
    set_up_world();
    auto& stage = plat::Stage::root();
    stage.remove_all_children();
    const int frames = 300;
    const double blank = draw_ms(frames);
    std::printf("\nhub screens (software renderer, 720 x 1280); blank frame %.3f ms; "
                "goals: opening < 27.8 ms, drawing < 2.8 ms and < 10x blank\n", blank);

    // under: what stands beneath the screen, made before the clock starts.
    auto measure = [&](const char* what, const char* page, const std::function<std::shared_ptr<void>()>& make,
                       const std::function<std::shared_ptr<void>()>& under = {}) {
        stage.remove_all_children();
        if (page) stage.add_child(backdrop(page));
        std::shared_ptr<void> beneath = under ? under() : nullptr;
        plat::render_stage_offscreen();  // the backdrop's layer made before the clock starts
        const auto t = Clock::now();
        std::shared_ptr<void> held = make();
        frame();
        plat::render_stage_offscreen();
        const double open_ms = ms_since(t);
        const double ms = draw_ms(frames);
        std::printf("  %-40s open %7.3f ms   draw %6.3f ms   %5.1fx blank\n", what, open_ms, ms,
                    blank > 0 ? ms / blank : 0.0);
        held.reset();
        beneath.reset();
        stage.remove_all_children();
    };
    auto screen = [&](auto s) {
        plat::Stage::root().add_child(s->root());
        return std::shared_ptr<void>(s);
    };
    measure("hub, chest and calendar badge", "bg_rest_1", [&] { return screen(std::make_shared<Game_glorb_info_mc>()); });
    measure("ability points over the rest page", "bg_rest_1", [&] { return screen(std::make_shared<Game_ap_mc>()); });
    Idle::coin_produce_lv = 10;
    Idle::coin_produce_lv_verify = core::verify_code(10);
    measure("idle income over the battle page", "bg_battle_1", [&] { return screen(std::make_shared<Game_idle_mc>()); });
    measure("idle income with its info panel", "bg_battle_1", [&] {
        auto s = std::make_shared<Game_idle_mc>();
        plat::Stage::root().add_child(s->root());
        s->grid->on_cell(1, 1);
        return std::shared_ptr<void>(s);
    });
    measure("sign-in calendar over the hub", "bg_rest_1", [&] { return screen(std::make_shared<Login_mc>()); },
            [&] { return screen(std::make_shared<Game_glorb_info_mc>()); });

    // The hub beneath stands still behind the calendar's cover and is drawn from one kept
    // picture; ten seconds later the calendar closes and the hub is drawn again.
    stage.add_child(backdrop("bg_rest_1"));
    auto hub = screen(std::make_shared<Game_glorb_info_mc>());
    draw_ms(10);
    auto calendar = std::make_shared<Login_mc>();
    stage.add_child(calendar->root());
    draw_ms(360);
    calendar->finish();
    const auto t = Clock::now();
    frame();
    plat::render_stage_offscreen();
    std::printf("  %-40s frame %6.3f ms   goal under 27.8 ms\n", "hub, as a calendar open 10 s closes", ms_since(t));
    calendar.reset();
    hub.reset();
    stage.remove_all_children();
}

}  // namespace hub_bench
