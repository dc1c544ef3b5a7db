#pragma once
// The evolution, form and rebirth screens as the hub opens them over the rest page, each opened
// and then drawn against a blank frame of the same run, the evolution and form screens also with
// the info panel a tap on a skill or a form opens. Opening is the constructor, the first frame and
// the first drawn frame (its texts and pictures made then), plus the tap and its frame for a panel;
// drawing is the mean of the frames after it. Runs in the world hub_bench::set_up_world made.
#include <cstdio>
#include <functional>
#include <memory>

#include "bench/hub_screens.h"
#include "hero/game_evo_mc.h"
#include "hero/game_reborn_mc.h"
#include "hero/game_transform_mc.h"
#include "model/glorb.h"
#include "platform/runtime.h"

namespace hero_bench {

using hub_bench::Clock;
using hub_bench::ms_since;

inline void run() {
    auto& stage = plat::Stage::root();
    stage.remove_all_children();
    const int frames = 300;
    const double blank = hub_bench::draw_ms(frames);
    std::printf("\nhero screens (software renderer, 720 x 1280); blank frame %.3f ms; "
                "goals: opening < 27.8 ms, drawing < 2.8 ms and < 10x blank\n", blank);
    // Every form open and already seen: a tap on one stores nothing, so the figures are the
    // screen's own and not the storage's.
    Glorb::glorb_type_open_yn_arr.assign(16, true);
    Glorb::glorb_type_open_new_yn_arr.assign(16, false);

    // tap: a point tapped once the screen is up (a skill's name, a form's cell), none at (0, 0).
    auto measure = [&](const char* what, const std::function<std::shared_ptr<ui::Screen>()>& make,
                       plat::Point tap = {}) {
        stage.remove_all_children();
        stage.add_child(hub_bench::backdrop("bg_rest_2"));
        plat::render_stage_offscreen();  // the backdrop's layer made before the clock starts
        const auto t = Clock::now();
        std::shared_ptr<ui::Screen> held = make();
        stage.add_child(held->root());
        hub_bench::frame();
        if (tap.x > 0) {
            plat::Input::press(tap);
            plat::Input::release(tap);
            hub_bench::frame();
        }
        plat::render_stage_offscreen();
        const double open_ms = ms_since(t);
        const double ms = hub_bench::draw_ms(frames);
        std::printf("  %-40s open %7.3f ms   draw %6.3f ms   %5.1fx blank\n", what, open_ms, ms,
                    blank > 0 ? ms / blank : 0.0);
        held.reset();
        stage.remove_all_children();
    };
    auto evo = [] { return std::make_shared<Game_evo_mc>(); };
    auto form = [] { return std::make_shared<Game_transform_mc>(); };
    measure("evolution", evo);
    measure("evolution with a skill's info panel", evo,
            {Game_evo_mc::margin + 20, Game_evo_mc::rows_y + 20});  // the first skill's name
    measure("forms", form);
    measure("forms with a form's info panel", form,
            {ui::s_width / 2.0 + 160, Game_transform_mc::cells_y + 120});  // the second form
    measure("rebirth", [] { return std::make_shared<Game_reborn_mc>(); });
}

}  // namespace hero_bench
