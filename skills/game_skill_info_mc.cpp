/*
 * Lays out the view of a skill from top to bottom, each block placed by the measured height of the
 * one before, and then looks after its own end. There are two ways out, a tap in tap-leave mode
 * and removal from the stage in either mode, and both go through leave_active_2, which sets fun_on
 * to 2. That value also marks the teardown as done. An id of 0 or less builds no content, so code
 * that touches the panel tests it first.
 */
#include "skills/game_skill_info_mc.h"

#include <algorithm>
#include <string>

#include "core/field_text.h"
#include "core/func.h"
#include "core/lang.h"
#include "core/sud.h"
#include "core/text.h"
#include "model/skill.h"
#include "ui/layout.h"
#include "ui/text_mc.h"
#include "ui/wrapped_text.h"

Game_skill_info_mc::Game_skill_info_mc(int32_t skill_id, int32_t gem_price, bool tap_leave)
    : tap_leave_yn(tap_leave) {
    if (tap_leave_yn) {
        cover = cover_stage(0.6);
        board = plat::Bitmap::create("board_upper");
        root()->add_child(board);
    }
    if (skill_id > 0) build_content(skill_id, gem_price);

    if (tap_leave_yn) {
        // A press outside the content is never a drag: the last drag's verdict is dropped.
        keep(root()->on_press([this](plat::Pointer_event&) {
            // Without this, a drag followed by a tap on the bare board would still read as a drag
            // in the tap handler, and the view would stay open.
            if (panel && !panel->pressed()) panel->draging_yn = false;
        }));
        on_tap(*root(), [this] {
            if (panel && panel->draging_yn) return;
            Sud::cancel_sound.play(Sud::vocontrol_sound_tran);
            leave_active_2();
            hold_taps();
        });
    }
    removed_ = root()->on_removed_from_stage([this] { leave_active(); });
}

void Game_skill_info_mc::build_content(int32_t skill_id, int32_t gem_price) {
    const c_base_skill& row = Skill::row(skill_id);
    panel = ui::Drag_panel::create({.clip_w = ui::s_width, .clip_h = bottom_y, .threshold = 10});
    const auto& content = panel->content();

    auto star = plat::Bitmap::create("star");
    star->x = margin;
    star->y = margin;
    content->add_child(star);
    // The star count also picks the text format, so it must be a valid index of both textfo32_star
    // and textfo36_star.
    auto count = Text_mc::create(star->width(), std::to_string(row.star), Text::textfo32_star[row.star],
                                 false, "CENTER", 1);
    count->x = star->x;
    count->y = star->y + std::floor((star->height() - count->height()) / 2);
    content->add_child(count);

    const double name_x = star->x + star->width() + 16;
    // The name wraps in what the star leaves of the row: beside a star 60 px wide it starts at 40
    // + 60 + 16 = 116 and gets 720 - 40 - 116 = 564 px.
    auto name = ui::wrapped_text(row.namee, Text::textfo36_star[row.star], ui::s_width - margin - name_x);
    name->x = name_x;
    // Centred by the font size, not by the full height, so a name of several lines keeps its first
    // line level with the star and grows downwards.
    name->y = star->y + std::floor((star->height() - Text::textfo36_star[row.star].size) / 2) - 2;
    content->add_child(name);

    const double text_w = ui::s_width - 2 * margin;
    // A wrapped name can end below the star, so the lower of the two edges decides where the
    // description starts.
    double y = std::max(star->y + star->height(), name->y + name->height()) + 20;
    auto dsc = ui::wrapped_text(row.dsc, Text::textfo32_whi, text_w);
    dsc->x = margin;
    dsc->y = y;
    content->add_child(dsc);
    y += dsc->height() + 16;

    if (row.num > 0 && (row.num_type == 1 || row.num_type == 2)) {
        auto effect = ui::wrapped_text(
            Lang::text_effect + ": " + core::real_text(row.num) + (row.num_type == 2 ? "%" : ""),
            Text::textfo32_whi, text_w);
        effect->x = margin;
        effect->y = y;
        content->add_child(effect);
        y += effect->height() + 16;
    }
    // The default price of 0 leaves this line out.
    if (gem_price > 0) {
        auto gem = plat::Bitmap::create("gem");
        gem->x = margin;
        gem->y = y;
        content->add_child(gem);
        auto price = Text_mc::create(0, Func::adj_number(gem_price), Text::textfo32_whi, true);
        price->x = gem->x + gem->width() + 10;
        price->y = gem->y + std::floor((gem->height() - price->height()) / 2);
        content->add_child(price);
    }

    for (const auto& c : content->children()) ui::no_taps(c);
    panel->build();
    // The arrow stands over the content's lower edge, not under the clip: the lower board
    // begins right there.
    panel->hint_arrow->x = ui::centre_x(panel->hint_arrow->width());
    panel->hint_arrow->y = bottom_y - 25;
    root()->add_child(panel);
}

void Game_skill_info_mc::leave_active_2() {
    // Dropped before anything else, so that a later removal of the root does not start the
    // teardown again.
    removed_.reset();
    if (panel) panel->end_press();
    root()->remove_all_children();
    fun_on = 2;
    check_open_yn = false;
}

void Game_skill_info_mc::leave_active() {
    // After a tap has torn the view down, fun_on is already 2 and the removal that follows has
    // nothing left to do.
    if (fun_on == 2) return;
    leave_active_2();
}

void Game_skill_info_mc::clear_vars() {
    cover.reset();
    board.reset();
    panel.reset();
}
