#pragma once
// The skill lists, the evolution tree and the two gem shops, each opened over the page it stands
// on and then drawn with its first row selected, against a blank frame of the same run: opening
// is the constructor, the first frame and the first drawn frame (its texts and pictures made
// then); drawing is the mean of the frames after the selection.
#include <cstdio>
#include <functional>
#include <memory>

#include "bench/hub_screens.h"
#include "model/evo.h"
#include "model/glorb.h"
#include "model/shop.h"
#include "platform/render.h"
#include "platform/runtime.h"
#include "skills/game_shop_item_mc.h"
#include "skills/game_shop_skill_mc.h"
#include "skills/game_skill_list_mc.h"
#include "skills/game_skill_tree_mc.h"

namespace skill_bench {

using hub_bench::Clock;
using hub_bench::frame;
using hub_bench::ms_since;

// A hero with a full page of evolution skills, seven tiers into the tree, and four shop skills,
// three of them on; five more on offer and no gems, so a tap on Buy would change nothing.
inline void set_up_hero() {
    auto& skills = Glorb::glorb.skill_arr;
    auto learn = [&](int32_t id, bool on) {
        c_skill s;
        s.idd = id;
        s.active_yn = on;
        s.new_yn = id % 3 == 0;
        skills.push_back(s);
        skills.back().verifyy = Glorb::get_skills_verify(int32_t(skills.size() - 1));
    };
    for (int32_t t = 1; t <= 7; ++t)
        for (int32_t s = 1; s <= 2; ++s) learn(Evo::way_skill(t, 1 + t % 4, s), true);
    for (int32_t id : {75, 76, 77, 78}) learn(id, id <= 77);
    Glorb::glorb.tier = Glorb::glorb.max_tier = 7;
    Shop::gem_num = 0;
}

inline void run() {
    hub_bench::set_up_world();
    set_up_hero();
    auto& stage = plat::Stage::root();
    stage.remove_all_children();
    const int frames = 300;
    const double blank = hub_bench::draw_ms(frames);
    std::printf("\nskill screens and gem shops (software renderer, 720 x 1280); blank frame %.3f ms; "
                "goals: opening < 27.8 ms, drawing < 2.8 ms and < 10x blank\n", blank);
    struct Case {
        const char* what;
        const char* page;
        std::function<std::unique_ptr<ui::Screen>()> make;
        plat::Point first_row;  // x < 0: nothing to select
    };
    const Case cases[] = {
        {"evolution-skill list, a skill selected", "bg_rest_1", [] { return std::make_unique<Game_skill_1_mc>(); }, {100, 830}},
        {"bought-skill list, a skill selected", "bg_rest_1", [] { return std::make_unique<Game_skill_2_mc>(); }, {100, 830}},
        {"evolution tree", "bg_rest_1", [] { return std::make_unique<Game_skill_tree_mc>(); }, {-1, -1}},
        {"gem shop of items, an item selected", "bg_battle_1", [] { return std::make_unique<Game_shop_item_mc>(); }, {100, 836}},
        {"gem shop of skills, a skill selected", "bg_battle_1", [] { return std::make_unique<Game_shop_skill_mc>(); }, {100, 836}},
    };
    bool met = true;
    for (const Case& c : cases) {
        stage.remove_all_children();
        stage.add_child(hub_bench::backdrop(c.page));
        plat::render_stage_offscreen();  // the backdrop's layer made before the clock starts
        const auto t = Clock::now();
        auto s = c.make();
        stage.add_child(s->root());
        frame();
        plat::render_stage_offscreen();
        const double open_ms = ms_since(t);
        if (c.first_row.x >= 0) {
            plat::Input::press(c.first_row);
            plat::Input::release(c.first_row);
        }
        const double ms = hub_bench::draw_ms(frames);
        const double ratio = blank > 0 ? ms / blank : 0.0;
        met = met && open_ms < 1000.0 / 36 && ms < 2.8 && ratio < 10;
        std::printf("  %-40s open %7.3f ms   draw %6.3f ms   %5.1fx blank\n", c.what, open_ms, ms, ratio);
        s.reset();
        stage.remove_all_children();
    }
    std::printf("  goals %s\n", met ? "met" : "NOT met");
}

}  // namespace skill_bench
