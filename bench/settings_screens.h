#pragma once
// The settings menu over the resting hub and each of its pages opened from its icon, then drawn,
// against a blank frame of the same run. Opening is the tap on the icon (or the menu's
// constructor), the frames until the page has drawn itself (the update history reads its file
// first) and that first drawn frame; drawing is the mean of the frames after it.
#include <cstdio>
#include <functional>
#include <memory>

#include "bench/hub_screens.h"
#include "core/main.h"
#include "hero/game_glorb_info_mc.h"
#include "model/game_time.h"
#include "platform/render.h"
#include "platform/runtime.h"
#include "settings/game_setting_history_mc.h"
#include "settings/game_setting_mc.h"
#include "ui/game_run_popups.h"

namespace settings_bench {

using hub_bench::Clock;
using hub_bench::draw_ms;
using hub_bench::frame;
using hub_bench::ms_since;

inline void tap_at(double x, double y) {
    plat::Input::press({x, y});
    plat::Input::release({x, y});
}

inline void run() {
    // The hub's game, with the consent given so the cloud icon opens its page.
    hub_bench::set_up_world();
    Game_time::ad_time_arr.assign(10, 0.0);
    Game_time::ad_time_arr[9] = 1;
    auto& stage = plat::Stage::root();
    stage.remove_all_children();
    const int frames = 300;
    const double blank = draw_ms(frames);
    std::printf("\nsettings (software renderer, 720 x 1280); blank frame %.3f ms; "
                "goals: opening < 27.8 ms, drawing < 2.8 ms and < 10x blank\n", blank);

    auto host = plat::Container::create();
    // open: the timed step; shown: whether it has drawn itself (checked after each frame).
    auto measure = [&](const char* what, bool menu_beneath, const std::function<void(Game_setting_mc*)>& open,
                       const std::function<bool(Game_setting_mc*)>& shown) {
        stage.remove_all_children();
        stage.add_child(hub_bench::backdrop("bg_rest_1"));
        auto hub = std::make_unique<Game_glorb_info_mc>();
        stage.add_child(hub->root());
        std::unique_ptr<Game_setting_mc> menu;
        if (menu_beneath) {
            menu = std::make_unique<Game_setting_mc>();
            stage.add_child(menu->root());
        }
        stage.add_child(host);
        Game_run_popups::popup_pump.start(host);
        frame();
        plat::render_stage_offscreen();  // what stands beneath made before the clock starts
        const auto t = Clock::now();
        if (!menu_beneath) {
            menu = std::make_unique<Game_setting_mc>();
            stage.add_child_at(menu->root(), 2);
        }
        open(menu.get());
        for (int i = 0; i < 20; ++i) {
            frame();
            if (shown(menu.get())) break;
        }
        plat::render_stage_offscreen();
        const double open_ms = ms_since(t);
        const double ms = draw_ms(frames);
        std::printf("  %-40s open %7.3f ms   draw %6.3f ms   %5.1fx blank\n", what, open_ms, ms,
                    blank > 0 ? ms / blank : 0.0);
        Game_run_popups::popup_pump.stop();
        menu.reset();
        hub.reset();
        stage.remove_all_children();
    };
    auto always = [](Game_setting_mc*) { return true; };
    measure("menu over the hub", false, [](Game_setting_mc*) {}, always);
    Main::new_event_arr[1] = 0;
    measure("menu with tutorial scene 1", false, [](Game_setting_mc*) {},
            [](Game_setting_mc*) { return Game_run_popups::Msg_many->msg_on == 2; });
    Main::new_event_arr.assign(18, 1);
    const struct {
        const char* what;
        int icon;  // in Game_setting_mc::icon_arr
    } pages[] = {
        {"language page over the menu", 0},   {"volume page", 1},
        {"contact page", 2},                  {"credits page", 3},
        {"update history page", 4},           {"privacy consent popup", 5},
        {"cloud page", 6},                    {"tutorials page", 7},
    };
    for (const auto& p : pages) {
        const auto& icon = Game_setting_mc::icon_arr[size_t(p.icon)];
        measure(p.what, true,
                [&](Game_setting_mc*) { tap_at(icon.x + 55, Main::lower_y + icon.y + 55); },
                [](Game_setting_mc* m) {
                    return !m->Loading_history_mc || m->Loading_history_mc->load_end();
                });
    }
    Main::new_event_arr[13] = 0;
    measure("tutorials page with tutorial scene 13", true,
            [](Game_setting_mc*) {
                const auto& icon = Game_setting_mc::icon_arr[7];
                tap_at(icon.x + 55, Main::lower_y + icon.y + 55);
            },
            [](Game_setting_mc*) { return Game_run_popups::Msg_many->msg_on == 2; });
}

}  // namespace settings_bench
