#pragma once
// A stone inventory of 1,000 ATK stones over the rest page, against a blank frame of the same run:
// opening it (the constructor and its first drawn frame), turning pages to pages never shown,
// and its frames with a page shown and with a stone selected; then the same opening with a
// hundred times as many stones.
#include <chrono>
#include <cstdio>
#include <memory>

#include "bench/hub_screens.h"
#include "core/pic_loaders.h"
#include "equipment/game_eq_1_mc.h"
#include "model/eq.h"
#include "model/glorb.h"
#include "platform/render.h"

namespace stone_bench {

using hub_bench::Clock;
using hub_bench::ms_since;

inline double ms_per_frame(int frames) {
    plat::render_stage_offscreen();  // warm the texture caches
    const auto t0 = Clock::now();
    for (int i = 0; i < frames; ++i) plat::render_stage_offscreen();
    return ms_since(t0) / frames;
}

// What the rest page shows beneath the inventory: its kept backgrounds and the hero.
inline plat::Container_ptr rest_page() {
    auto page = plat::Container::create();
    page->add_child(hub_bench::backdrop("bg_rest_2"));
    auto hero = plat::Bitmap::create(Glorb_pic::pic_arr[1]);
    hero->x = 80;
    hero->y = 455;
    page->add_child(hero);
    return page;
}

inline void run() {
    // The hub's game, with 1,000 ATK stones: one worn, some new, locked or pearl-marked.
    hub_bench::set_up_world();
    Main::new_event_arr[10] = 1;
    Eq::eq_1_arr.resize(1);
    for (int i = 0; i < 1000; ++i) Eq::create_eq_1(1 + i % 500);
    for (size_t i = 1; i < Eq::eq_1_arr.size(); ++i) {
        c_eq& stone = Eq::eq_1_arr.edit(i);
        stone.new_yn = i % 4 == 0;
        stone.lock_yn = i % 5 == 0;
        stone.isekai_yn = i % 7 == 0;
    }
    Glorb::glorb.eq_1 = Eq::eq_1_arr[3].no;

    auto& stage = plat::Stage::root();
    stage.remove_all_children();
    const int frames = 300;
    const double blank = ms_per_frame(frames);
    auto page = rest_page();
    stage.add_child(page);
    const double rest_ms = ms_per_frame(frames);

    // Opening, the first of the run: nothing of the screen made yet (its pictures' textures,
    // its texts, its kept layers).
    auto t0 = Clock::now();
    auto inv = std::make_unique<Game_eq_1_mc>();
    const double build_ms = ms_since(t0);
    stage.add_child(inv->root());
    plat::render_stage_offscreen();
    const double open_ms = ms_since(t0);
    // Page turns with their frames, each to a page never shown before.
    const int turns = 20;
    double turn_ms = 0, turn_worst = 0;
    for (int i = 0; i < turns; ++i) {
        t0 = Clock::now();
        inv->grid->turn(1);
        plat::render_stage_offscreen();
        const double ms = ms_since(t0);
        turn_ms += ms / turns;
        if (ms > turn_worst) turn_worst = ms;
    }
    while (inv->grid->can_left()) inv->grid->turn(-1);
    const double page_ms = ms_per_frame(frames);
    // A stone selected: the info panel over the upper board.
    inv->grid->on_cell(3, inv->grid->entry_of(3));
    const double panel_ms = ms_per_frame(frames);
    stage.remove_child(page);
    const double alone_ms = ms_per_frame(frames);
    stage.add_child_at(page, 0);
    // Closed, the hub's frames for longer than unused textures are kept, and opened again.
    inv.reset();
    for (int i = 0; i < 120; ++i) plat::render_stage_offscreen();
    t0 = Clock::now();
    inv = std::make_unique<Game_eq_1_mc>();
    stage.add_child(inv->root());
    plat::render_stage_offscreen();
    const double again_ms = ms_since(t0);
    // However many stones: a hundred times as many, opened the same way.
    inv.reset();
    for (int i = 0; i < 99000; ++i) Eq::create_eq_1(1 + i % 500);
    for (int i = 0; i < 120; ++i) plat::render_stage_offscreen();
    t0 = Clock::now();
    inv = std::make_unique<Game_eq_1_mc>();
    stage.add_child(inv->root());
    plat::render_stage_offscreen();
    const double many_ms = ms_since(t0);
    t0 = Clock::now();
    inv->grid->turn(1);
    plat::render_stage_offscreen();
    const double many_turn_ms = ms_since(t0);

    const double budget = 1000.0 / 36;
    std::printf("\nstone inventory of 1,000 ATK stones over the rest page; blank frame %.3f ms, the "
                "rest page alone %.3f ms (%.1fx blank)\n", blank, rest_ms, rest_ms / blank);
    std::printf("  opened, first of the run (built %.3f ms), with its frame: %8.3f ms   goal under %.1f ms\n",
                build_ms, open_ms, budget);
    std::printf("  opened again later, with its frame:                   %8.3f ms   goal under %.1f ms\n",
                again_ms, budget);
    std::printf("  page turn with its frame: mean %.3f ms, worst of %d %.3f ms   goal under %.1f ms\n",
                turn_ms, turns, turn_worst, budget);
    std::printf("  with %d stones: opened %.3f ms, a page turned %.3f ms\n", inv->count(), many_ms,
                many_turn_ms);
    std::printf("  frame, page 1:                  %8.3f ms = %5.1fx blank\n", page_ms, page_ms / blank);
    std::printf("  frame, a stone selected:        %8.3f ms = %5.1fx blank   goal under 2.8 ms and 10x blank\n",
                panel_ms, panel_ms / blank);
    std::printf("  the same without the rest page: %8.3f ms = %5.1fx blank\n", alone_ms, alone_ms / blank);
    inv.reset();
    stage.remove_all_children();
}

}  // namespace stone_bench
