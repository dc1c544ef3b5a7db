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

// Whether the page of icon i is open and has drawn itself.
inline bool page_shown(const Game_setting_mc& m, int i) {
    switch (i) {
        case 0: return m.Loading_lang_mc;
        case 1: return m.Loading_music_mc;
        case 2: return m.Loading_author_mc;
        case 3: return m.Loading_resource_mc;
        case 4: return m.Loading_history_mc && m.Loading_history_mc->load_end();
        case 5: return m.Loading_private_mc;
        case 6: return m.Loading_cloud_mc;
        case 7: return m.Loading_tutorial_mc;
    }
    return false;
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

    // The hub over its backdrop, and the menu its settings button opens (the hub's board goes
    // down), as a player meets it. open: the timed step; shown: whether it has drawn itself,
    // checked after each frame (a case that never shows stops the run: it measured nothing).
    auto measure = [&](const char* what, bool menu_beneath, const std::function<void()>& open,
                       const std::function<bool(Game_setting_mc&)>& shown) {
        stage.remove_all_children();
        Game_run_popups::reset_popups();
        Main::msg_on = false;  // a scene of the case before is gone with its player
        auto host = plat::Container::create();
        stage.add_child(hub_bench::backdrop("bg_rest_1"));
        auto hub = std::make_unique<Game_glorb_info_mc>();
        stage.add_child(hub->root());
        stage.add_child(host);
        Game_run_popups::popup_pump.start(host);
        frame();
        const auto menu = [&] { return dynamic_cast<Game_setting_mc*>(hub->child_mc); };
        auto open_menu = [&] {
            const plat::Rect b = hub->btn_setting->bounds();
            const plat::Point at = hub->btn_setting->parent()->local_to_global({b.x + b.w / 2, b.y + b.h / 2});
            tap_at(at.x, at.y);
        };
        if (menu_beneath) {
            open_menu();
            frame();
        }
        plat::render_stage_offscreen();  // what stands beneath made before the clock starts
        const auto t = Clock::now();
        if (menu_beneath)
            open();
        else
            open_menu();
        bool ready = false;
        for (int i = 0; i < 20 && !ready; ++i) {
            frame();
            ready = menu() && shown(*menu());
        }
        plat::render_stage_offscreen();
        const double open_ms = ms_since(t);
        if (!ready) {
            std::printf("  %-40s did not open\n", what);
            std::exit(1);
        }
        const double ms = draw_ms(frames);
        std::printf("  %-40s open %7.3f ms   draw %6.3f ms   %5.1fx blank\n", what, open_ms, ms,
                    blank > 0 ? ms / blank : 0.0);
        Game_run_popups::popup_pump.stop();
        hub.reset();
        stage.remove_all_children();
    };
    auto scene = [](int n) {
        return [n](Game_setting_mc&) {
            const auto& m = Game_run_popups::Msg_many;
            return m->msg_on == 2 && m->msg_num == n;
        };
    };
    measure("menu over the hub", false, [] {}, [](Game_setting_mc&) { return true; });
    Main::new_event_arr[1] = 0;
    measure("menu with tutorial scene 1", false, [] {}, scene(1));
    Main::new_event_arr.assign(18, 1);
    const struct {
        const char* what;
        int icon;  // in Game_setting_mc::icon_arr
    } pages[] = {
        {"language page over the menu", 0}, {"volume page", 1},  {"contact page", 2},
        {"credits page", 3},                {"update history page", 4},
        {"privacy consent popup", 5},       {"cloud page", 6},   {"tutorials page", 7},
    };
    auto tap_icon = [](int i) {
        const auto& icon = Game_setting_mc::icon_arr[size_t(i)];
        tap_at(icon.x + 55, Main::lower_y + icon.y + 55);
    };
    for (const auto& p : pages) {
        const int i = p.icon;
        measure(p.what, true, [&] { tap_icon(i); }, [i](Game_setting_mc& m) { return page_shown(m, i); });
    }
    Main::new_event_arr[13] = 0;
    measure("tutorials page with tutorial scene 13", true, [&] { tap_icon(7); }, scene(13));
}

}  // namespace settings_bench
