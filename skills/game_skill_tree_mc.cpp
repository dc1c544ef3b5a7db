/*
 * The chart is built at opening as one container, so a pan changes nothing but its x and y, and a
 * check on each frame hides the boxes that have left the stage. A press starts the drag and the
 * release measures how far the chart has gone. The verdict is kept in draging_yn, which the tap
 * handler of a box reads, so the release has to be handled before the tap. Boxes are placed in
 * chart coordinates; adding the chart's own position gives their place on the stage.
 */
#include "skills/game_skill_tree_mc.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/lang.h"
#include "core/sud.h"
#include "core/text.h"
#include "model/evo.h"
#include "model/glorb.h"
#include "model/skill.h"
#include "platform/runtime.h"
#include "skills/game_skill_info_mc.h"
#include "ui/layout.h"
#include "ui/text_mc.h"

namespace {

constexpr double line_w = 4;
constexpr uint32_t line_colour = 0xFFFFFF;
constexpr double label_margin = 8;

}  // namespace

std::string Game_skill_tree_mc::box_label(int32_t tier, int32_t way, int32_t slot, int32_t max_tier) {
    if (int64_t(tier) > int64_t(max_tier) + 1) return "????";
    return Skill::row(Evo::way_skill(tier, way, slot)).namee;
}

Game_skill_tree_mc::Game_skill_tree_mc() {
    cover_stage(1.0);
    chart = plat::Container::create();
    chart->x = home_x;
    chart->y = home_y;
    root()->add_child(chart);
    build_chart();
    keep(chart->on_press([this](plat::Pointer_event&) { press(); }));
    // Run once here so that boxes off the stage are hidden from the start; the frame handler then
    // follows the pans.
    show_in_view();
    every_frame([this] { show_in_view(); });

    btn_x = Btn_image_mc::create("btn_cancel_x_big");
    btn_x->x = 20;
    btn_x->y = ui::s_height - 20 - btn_x->height();
    root()->add_child(btn_x);
    on_tap(btn_x, [this] {
        Sud::cancel_sound.play(Sud::vocontrol_sound_tran);
        // The drag is otherwise ended only by the release handler, so once that is dropped a
        // running drag must be stopped here, before the chart is taken off.
        release_.reset();
        if (plat::dragging()) plat::stop_drag();
        root()->remove_all_children();
        finish();
    });
}

void Game_skill_tree_mc::build_chart() {
    // Under everything: a press anywhere on the chart takes hold of it.
    auto hit = plat::Shape::create();
    // With alpha 0 the rectangle is not seen, yet it gives the gaps between the boxes something to
    // press.
    hit->add_rect(0, 0, chart_w, chart_h, 0x000000, 0);
    chart->add_child(hit);

    auto title = ui::no_taps(Text_mc::create(chart_w, Lang::text_evo_tree, Text::textfo48_whi, false, "CENTER", 1));
    title->y = std::floor((title_h - title->height()) / 2);
    chart->add_child(title);

    const int32_t tier = Glorb::glorb.tier, max_tier = Glorb::glorb.max_tier;
    // One shape holds the lines of all tiers; added before the headings and boxes, it lies beneath
    // them.
    auto lines = ui::no_taps(plat::Shape::create());
    chart->add_child(lines);
    headings.assign(size_t(Evo::max_tier) + 1, nullptr);
    for (int32_t t = 1; t <= Evo::max_tier; ++t) {
        // Bands stack below the title: tier 3 begins at 110 + 2 * 240 = 590.
        const double top = title_h + (t - 1) * band_h;
        auto heading = plat::Text_field::create();
        heading->set_format(t == tier ? Text::textfo32_yel : Text::textfo32_whi);
        heading->set_text(Lang::text_evolve_times + " " + std::to_string(t));
        heading->set_auto_size(plat::Text_field::Auto_size::left);
        // The width follows from the text through auto size, so centring has to wait until the
        // text is set.
        heading->x = std::floor((chart_w - heading->width()) / 2);
        heading->y = top + 4;
        ui::no_taps(heading);
        chart->add_child(heading);
        headings[size_t(t)] = heading;

        // Heading down to a rail across the four ways, and the rail down to each way's boxes.
        const double rail_y = top + 66;
        // The stem fills what the heading leaves above the rail: a heading 40 px high, set 4 px
        // into the band, leaves 66 - 4 - 40 = 22 px.
        lines->add_rect(chart_w / 2 - line_w / 2, heading->y + heading->height(), line_w,
                        rail_y - heading->y - heading->height(), line_colour);
        // The extra line_w lets the rail cover the full thickness of the outer lines: it starts at
        // 200 - 2 = 198 and runs 1400 - 200 + 4 = 1204 px, to 1402.
        lines->add_rect(column_x[1] - line_w / 2, rail_y, column_x[4] - column_x[1] + line_w, line_w, line_colour);
        for (int32_t w = 1; w <= Evo::way_count; ++w)
            lines->add_rect(column_x[w] - line_w / 2, rail_y, line_w, top + box_top[1] - rail_y, line_colour);

        for (int32_t w = 1; w <= Evo::way_count; ++w)
            for (int32_t s = 1; s <= 2; ++s) {
                Box b{t, w, s, plat::Container::create(), plat::Text_field::create()};
                auto pic = plat::Bitmap::create("tree_use");
                // On the black of the cover, each box is kept as one opaque picture.
                auto black = plat::Shape::create();
                black->add_rect(0, 0, pic->width(), pic->height(), 0x000000);
                b.node->add_child(black);
                b.node->add_child(pic);
                b.node->cache_as_bitmap = true;
                b.node->x = std::floor(column_x[w] - pic->width() / 2);
                b.node->y = top + box_top[s];
                // One line, cut at the box's width; centred when it fits.
                b.label->set_format(Text::textfo28_whi);
                b.label->set_text(box_label(t, w, s, max_tier));
                const double room = pic->width() - 2 * label_margin;
                b.label->set_width(room);
                b.label->set_height(std::min(pic->height(), b.label->text_height() + 4));
                // The text's width is known only once format and text are set, so the format is
                // applied a second time with the alignment that suits it. A name wider than the
                // room keeps the format's own alignment.
                plat::Text_format f = Text::textfo28_whi;
                if (b.label->text_width() <= room) f.align = plat::Text_format::Align::center;
                b.label->set_format(f);
                b.label->x = label_margin;
                // Inside the box: the kept picture is the box's own rectangle.
                b.label->y = std::max(0.0, std::floor((pic->height() - b.label->field_height()) / 2));
                ui::no_taps(b.label);
                b.node->add_child(b.label);
                chart->add_child(b.node);
                boxes.push_back(b);
            }
    }
    // The handlers copy tier, way and slot, so they do not depend on the Box records staying where
    // they are.
    for (const Box& b : boxes)
        on_tap(b.node, [this, t = b.tier, w = b.way, s = b.slot] { open_box(t, w, s); });
}

// Only the boxes on the stage are drawn: most of the chart lies outside it.
void Game_skill_tree_mc::show_in_view() {
    // While the chart stands where it was last checked there is nothing to do. The flag makes the
    // first pass go through whatever shown_at_ holds by then.
    if (chart->x == shown_at_.x && chart->y == shown_at_.y && !boxes.empty() && boxes_culled_) return;
    shown_at_ = {chart->x, chart->y};
    boxes_culled_ = true;
    for (const Box& b : boxes) {
        // A box is hidden only when it lies wholly outside. At opening the chart's x is (720 -
        // 1600) / 2 = -440, so way 2, centred at 620, stands at 180 on the stage, while way 1,
        // centred at 200, has its centre at -240.
        const double x = chart->x + b.node->x, y = chart->y + b.node->y;
        b.node->visible = x + b.node->width() > 0 && x < ui::s_width && y + b.node->height() > 0 && y < ui::s_height;
    }
}

void Game_skill_tree_mc::press() {
    // No pan starts under an open info panel, nor once fun_on has left 1.
    if (fun_on != 1 || child_open()) return;
    press_at_ = {chart->x, chart->y};
    // Cleared at each press, or the verdict of an earlier pan would swallow the next tap on a box.
    draging_yn = false;
    // Free on both axes, without bounds: the chart may even leave the stage.
    plat::start_drag(*chart, plat::Rect{-1e7, -1e7, 2e7, 2e7});
    // Listens to the input as a whole, not to the chart, so the pan ends wherever the finger is
    // lifted; the subscription lasts only as long as the press.
    release_ = plat::Input::on_release([this](plat::Pointer_event&) { release(); });
}

void Game_skill_tree_mc::release() {
    if (plat::dragging()) plat::stop_drag();
    // Each axis is tested alone, between the start and end places: 9 px across and 9 px down is
    // still a tap, 10 px on one axis is a pan, and a pan brought back to its start counts as a
    // tap.
    draging_yn = std::fabs(chart->x - press_at_.x) >= drag_threshold ||
                 std::fabs(chart->y - press_at_.y) >= drag_threshold;
    release_.reset();
}

void Game_skill_tree_mc::open_box(int32_t tier, int32_t way, int32_t slot) {
    if (draging_yn) return;  // the end of a pan opens nothing
    Sud::ok_sound.play(Sud::vocontrol_sound_tran);
    // The 0 leaves out the price line, and true asks for the mode in which the panel closes itself
    // on a tap.
    open_child<Game_skill_info_mc>(*root(), Evo::way_skill(tier, way, slot), 0, true,
                                   [](Game_skill_info_mc&) {});
}
