// The arena's cost, in one run: battle frames per second without drawing (against 36 a second of
// real time) and kills per CPU second, both with the game's saves going to a real slot; the
// display nodes under the arena after 10 and after 10,000 kills; and drawn battle frames
// (headless software renderer on 720 x 1280) against a blank frame, over frames that show
// floating numbers: the arena over the page's backgrounds, and the battle page as the game
// builds it with its panel, each with the backgrounds drawn picture by picture and kept as one
// layer.
//
// The hero is a new game's: it wins, levels up, loses now and then and climbs again, so the
// figures mix victories (stone drops, experience, flushes), defeats and bosses as play does.
// The stone lists are cut back to 200 a kind whenever they pass it, as a player sells stones.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/headless_start.h"
#include "core/data.h"
#include "core/lang.h"
#include "core/main.h"
#include "core/pic_loaders.h"
#include "core/rng.h"
#include "core/sud.h"
#include "core/text.h"
#include "game/game_battle_mc.h"
#include "game/game_pages.h"
#include "model/enemy.h"
#include "model/eq.h"
#include "model/game_run_flags.h"
#include "platform/files.h"
#include "platform/render.h"
#include "platform/runtime.h"
#include "platform/storage.h"
#include "tests/support/battle_page.h"
#include "ui/game_run_popups.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

double cpu_seconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

int count_nodes(const plat::Node& n) {
    int k = 1;
    if (auto* c = dynamic_cast<const plat::Container*>(&n))
        for (const auto& child : c->children()) k += count_nodes(*child);
    return k;
}

// Floating numbers on the stage: what the sprites show besides their own picture.
int floating_numbers(const plat::Node& n) {
    auto* c = dynamic_cast<const plat::Container*>(&n);
    if (!c) return 0;
    if (dynamic_cast<const Glorb_battle_mc*>(&n) || dynamic_cast<const Enemy_battle_mc*>(&n)) {
        if (c->num_children() == 0) return 0;
        return static_cast<const plat::Container&>(*c->children()[0]).num_children() - 1;
    }
    int k = 0;
    for (const auto& child : c->children()) k += floating_numbers(*child);
    return k;
}

void trim_stones() {
    for (auto* list : {&Eq::eq_1_arr, &Eq::eq_2_arr, &Eq::eq_3_arr})
        if (list->size() > 201) list->resize(101);
}

// One frame as the game runs it, without drawing.
void frame() {
    plat::Files::pump();
    plat::Frame_clock::tick();
}

}  // namespace

int main() {
    const auto dir = bench::start_headless("glorb_battle_bench", 7);
    Glorb_pic{}, Eq_1_pic{}, Eq_2_pic{}, Eq_3_pic{}, Enemy_idle_pic{}, Enemy_attack_pic{};
    Game_run_popups::reset_popups();
    Main::new_event_arr[17] = 1;  // the first-defeat scene seen: nothing pauses the ladder
    Data::save_game_all(0);

    // The battle page beneath the arena: its backgrounds, first drawn as they are, then as one
    // kept layer (the translucent board over its opaque background makes one opaque picture).
    auto& stage = plat::Stage::root();
    auto backgrounds = plat::Container::create();
    test_support::add_battle_backgrounds(*backgrounds);

    // Logic only: 10,000 kills.
    auto arena = std::make_unique<Game_battle_mc>();
    stage.add_child(arena->root());
    const int64_t kill_goal = 10000;
    int nodes_at_10 = 0, nodes_max_early = 0, nodes_max_late = 0;
    int64_t frames = 0;
    const double cpu0 = cpu_seconds();
    const auto t0 = Clock::now();
    while (arena->kills < kill_goal) {
        frame();
        ++frames;
        if (arena->kills >= 1 && arena->kills <= 10)
            nodes_max_early = std::max(nodes_max_early, count_nodes(*arena->root()));
        if (arena->kills >= kill_goal - 10)
            nodes_max_late = std::max(nodes_max_late, count_nodes(*arena->root()));
        if (nodes_at_10 == 0 && arena->kills == 10 && !arena->battle_wait_yn)
            nodes_at_10 = count_nodes(*arena->root());
        if ((frames & 1023) == 0) trim_stones();
    }
    const double logic_ms = ms_since(t0);
    const double logic_cpu = cpu_seconds() - cpu0;
    while (arena->battle_wait_yn) frame();  // the next enemy in place, as at the 10th kill
    const int nodes_at_10000 = count_nodes(*arena->root());
    const double fps_logic = double(frames) / (logic_ms / 1000);
    std::printf("logic only: %lld frames, %lld kills, %lld defeats in %.0f ms (%.2f CPU s)\n",
                (long long)frames, (long long)arena->kills, (long long)arena->defeats, logic_ms,
                logic_cpu);
    std::printf("  battle frames per second:  %10.0f  = %.0fx real time (goal 2000x)\n",
                fps_logic, fps_logic / Main::fps);
    std::printf("  kills per CPU second:      %10.0f\n", double(arena->kills) / logic_cpu);
    std::printf("  display nodes under the arena, fighting: after 10 kills %d, after %lld kills %d\n",
                nodes_at_10, (long long)kill_goal, nodes_at_10000);
    std::printf("  most nodes over kills 1-10: %d, over the last 10: %d\n", nodes_max_early,
                nodes_max_late);
    std::printf("  enemy level now %d, best %d\n", Enemy::enemy_lv, Enemy::enemy_max_lv);
    stage.remove_child(arena->root());
    arena.reset();

    // Drawn frames.
    auto time_frames = [&](int n) {
        plat::render_stage_offscreen();  // warm the caches
        const auto t = Clock::now();
        for (int i = 0; i < n; ++i) plat::render_stage_offscreen();
        return ms_since(t) / n;
    };
    auto mean = [](const std::vector<double>& v) {
        double s = 0;
        for (double x : v) s += x;
        return v.empty() ? 0 : s / double(v.size());
    };
    auto pct = [](std::vector<double> v, double p) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[size_t(double(v.size() - 1) * p)];
    };
    const double blank = time_frames(300);
    std::printf("drawn (software renderer, 720 x 1280): blank frame %.3f ms; frame budget at 36 fps "
                "%.1f ms\n", blank, 1000.0 / Main::fps);
    // Frames of a fight at level 30 (several hits: numbers on both sides) as built by make;
    // the mean and p95 over frames that show a floating number.
    auto fight_frames = [&](const char* what, const std::function<std::shared_ptr<void>()>& make) {
        core::Rng::seed(11);
        Enemy::set_enemy_lv(30);
        Game_run_flags::battle_pause_yn = false;
        std::shared_ptr<void> held = make();
        for (int i = 0; i < 200; ++i) {  // past the slide-in and the first textures
            frame();
            plat::render_stage_offscreen();
        }
        std::vector<double> with_numbers, render_only;
        int64_t drawn = 0;
        double all_ms = 0;
        while (with_numbers.size() < 1500 && drawn < 20000) {
            const auto t = Clock::now();
            frame();
            const auto t_draw = Clock::now();
            plat::render_stage_offscreen();
            const double ms = ms_since(t), draw_ms = ms_since(t_draw);
            all_ms += ms;
            ++drawn;
            if (floating_numbers(stage) > 0) {
                with_numbers.push_back(ms);
                render_only.push_back(draw_ms);
            }
        }
        const double numbers_ms = mean(with_numbers);
        std::printf(" %s:\n", what);
        std::printf("  every frame (%lld):                   %7.3f ms\n", (long long)drawn,
                    all_ms / double(drawn));
        std::printf("  frames with floating numbers:         %7.3f ms mean, %.3f ms p95 (%zu frames; "
                    "drawing alone %.3f ms) (goal < 2.8 ms)\n",
                    numbers_ms, pct(with_numbers, 0.95), with_numbers.size(), mean(render_only));
        std::printf("  ratio to a blank frame:               %7.1f (goal < 15)\n",
                    blank > 0 ? numbers_ms / blank : 0.0);
        held.reset();
        stage.remove_all_children();
    };
    for (bool kept : {false, true}) {
        backgrounds->cache_as_bitmap = kept;
        fight_frames(kept ? "the arena over the page's backgrounds kept as one layer"
                          : "the arena over the page's backgrounds drawn picture by picture",
                     [&] {
                         stage.add_child(backgrounds);
                         auto a = std::make_shared<Game_battle_mc>();
                         stage.add_child(a->root());
                         return std::shared_ptr<void>(a);
                     });
    }
    // The battle page as the game builds it, with its panel; then with its three backgrounds
    // moved into one kept layer.
    Main::new_event_arr[6] = 1;  // the first battle page's scene seen
    for (bool kept : {false, true}) {
        fight_frames(kept ? "the battle page with its panel, backgrounds kept as one layer"
                          : "the battle page with its panel, as built",
                     [&] {
                         auto page = std::make_shared<Game_battle_page_mc>();
                         stage.add_child(page->root());
                         if (kept) {
                             auto layer = plat::Container::create();
                             layer->cache_as_bitmap = true;
                             for (const plat::Node_ptr& n :
                                  {plat::Node_ptr(page->bg_upper), plat::Node_ptr(page->bg_menu),
                                   plat::Node_ptr(page->board_menu)})
                                 layer->add_child(n);
                             page->root()->add_child_at(layer, 0);
                         }
                         return std::shared_ptr<void>(page);
                     });
    }
    stage.remove_all_children();
    std::filesystem::remove_all(dir);
    return 0;
}
