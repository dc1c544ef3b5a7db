#pragma once
// The evolution tree: the whole evolution table as one chart over a black cover, panned freely
// with a finger. Ten tier bands, each with its four ways side by side and the two skills each
// grants; the hero's tier has its heading in yellow, and the names of tiers more than one past
// the best tier ever reached read "????". A tap on a box (a release after less than 10 px of
// panning) opens that skill's info panel in tap-leave mode, hidden names included.
//
// It reads the hero's tier and best tier once, at opening, and changes and saves nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display.h"
#include "platform/subscription.h"
#include "ui/btn_mc.h"
#include "ui/screen.h"

class Game_skill_tree_mc : public ui::Screen {
public:
    Game_skill_tree_mc();

    // Chart geometry: the two middle ways closer together than the outer pairs.
    static constexpr double chart_w = 1600;
    static constexpr double title_h = 110;
    static constexpr double band_h = 240;
    static constexpr double chart_h = title_h + 10 * band_h;
    static constexpr double column_x[5] = {0, 200, 620, 980, 1400};  // centres of ways 1-4
    static constexpr double box_top[3] = {0, 92, 152};                // slots 1 and 2, in a band
    static constexpr int drag_threshold = 10;

    // The chart's place when the viewer opens: its centre on the stage's centre line, its top
    // on the stage's top.
    static constexpr double home_x = (720 - chart_w) / 2, home_y = 0;

    // The label a box of tier t shows: the skill's name, or "????" for a tier beyond the best
    // tier reached + 1.
    static std::string box_label(int32_t tier, int32_t way, int32_t slot, int32_t max_tier);

    struct Box {
        int32_t tier, way, slot;
        std::shared_ptr<plat::Container> node;
        std::shared_ptr<plat::Text_field> label;
    };

    plat::Container_ptr chart;
    std::vector<std::shared_ptr<plat::Text_field>> headings;  // by tier 1-10, entry 0 empty
    std::vector<Box> boxes;
    std::shared_ptr<Btn_image_mc> btn_x;
    bool draging_yn = false;  // the last release ended a pan of 10 px or more

private:
    void build_chart();
    void show_in_view();
    void press();
    void release();
    void open_box(int32_t tier, int32_t way, int32_t slot);

    plat::Point press_at_;
    plat::Point shown_at_;
    bool boxes_culled_ = false;
    plat::Subscription release_;
};
