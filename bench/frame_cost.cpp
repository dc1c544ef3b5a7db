// Frame cost of the demonstration screen and of the game's screens drawn headless (software
// renderer on a 720 x 1280 surface, no PNG writing) against a blank frame: the hub's and the
// hero's screens, and a stone inventory of 1,000 stones of a kind.
#include <chrono>
#include <cstdio>

#include "bench/hero_screens.h"
#include "bench/hub_screens.h"
#include "bench/skill_screens.h"
#include "bench/settings_screens.h"
#include "bench/stone_screens.h"
#include "platform/render.h"
#include "tests/display/demo_screen.h"

namespace {

double ms_per_frame(int frames) {
    plat::render_stage_offscreen();  // warm the texture caches
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) plat::render_stage_offscreen();
    auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(t1 - t0).count() / frames;
}

}  // namespace

int main() {
    const int frames = 300;
    plat::Stage::root().remove_all_children();
    double blank = ms_per_frame(frames);

    demo::Screen screen = demo::build_screen();
    plat::Stage::root().add_child(screen.root);
    double demo_ms = ms_per_frame(frames);

    // Scrolling moves the list every frame; its textures stay cached.
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        screen.content->y = -(i % 360);
        plat::render_stage_offscreen();
    }
    double scroll_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / frames;

    std::printf("blank frame:         %8.3f ms\n", blank);
    std::printf("demonstration frame: %8.3f ms\n", demo_ms);
    std::printf("scrolling list frame:%8.3f ms\n", scroll_ms);
    std::printf("ratio demo / blank:  %8.1f\n", blank > 0 ? demo_ms / blank : 0.0);
    std::printf("frame budget at 36 fps: %.1f ms\n", 1000.0 / 36);
    hub_bench::run();
    hero_bench::run();
    stone_bench::run();
    skill_bench::run();
    settings_bench::run();
    return 0;
}
