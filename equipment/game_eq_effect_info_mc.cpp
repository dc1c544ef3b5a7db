/*
 * Builds the popup once, in its constructor: a cover and a board, and over them a drag panel
 * holding name, description and value stacked from top to bottom. Presses and taps are watched on
 * the root, and the panel's drag state decides whether a release closes the popup. A closing tap
 * ends the press, plays the sound and calls finish, in that order.
 */
#include "equipment/game_eq_effect_info_mc.h"

#include <cmath>

#include "core/field_text.h"
#include "core/lang.h"
#include "core/sud.h"
#include "core/text.h"
#include "ui/layout.h"
#include "ui/text_mc.h"
#include "ui/wrapped_text.h"

std::string Game_eq_effect_info_mc::value_text(double v) {
    // NaN and the infinities are caught here, before real_text sees them.
    return std::isfinite(v) ? core::real_text(v) : "0";
}

Game_eq_effect_info_mc::Game_eq_effect_info_mc(int32_t effect_id, double effect_value) {
    cover = cover_stage(0.6);
    board = plat::Bitmap::create("board_upper");
    board->y = board_y;
    root()->add_child(board);

    // The test for at least 1 comes first, so a negative id never reaches the cast to size_t,
    // where it would become huge. Both lists are measured because the id indexes each of them.
    const bool known = effect_id >= 1 && size_t(effect_id) < Lang::text_eq_effect_name_arr.size() &&
                       size_t(effect_id) < Lang::text_eq_effect_dsc_arr.size();
    const std::string name = known ? Lang::text_eq_effect_name_arr[size_t(effect_id)] : "";
    const std::string dsc = known ? Lang::text_eq_effect_dsc_arr[size_t(effect_id)] : "";

    panel = ui::Drag_panel::create({.clip_w = ui::s_width, .clip_h = clip_h, .threshold = 10});
    // The panel starts at the board's top, so positions inside its content count from the board,
    // not from the stage.
    panel->y = board_y;
    const auto& content = panel->content();
    const double text_w = ui::s_width - 2 * margin;
    // The running top of the next text. Each block adds its measured height plus 16, so a name or
    // description that wraps pushes the rest down.
    double y = margin;
    auto name_text = Text_mc::create(text_w, name, Text::textfo36_whi, false, "", 1);
    name_text->change_line();
    name_text->x = margin;
    name_text->y = y;
    content->add_child(name_text);
    y += name_text->height() + 16;
    auto dsc_text = ui::wrapped_text(dsc, Text::textfo32_whi, text_w);
    dsc_text->x = margin;
    dsc_text->y = y;
    content->add_child(dsc_text);
    y += dsc_text->height() + 16;
    auto value = ui::wrapped_text(Lang::text_effect + ": " + value_text(effect_value) + "%",
                                  Text::textfo32_whi, text_w);
    value->x = margin;
    value->y = y;
    content->add_child(value);
    for (const auto& c : content->children()) ui::no_taps(c);
    panel->build();
    // Its centre 25 px above the clip's bottom, over the board's lower edge.
    panel->hint_arrow->x = ui::centre_x(panel->hint_arrow->width());
    // With an arrow 40 px high this gives 700 - 25 - 20 = 655, which puts its centre at 675.
    panel->hint_arrow->y = clip_h - 25 - std::floor(panel->hint_arrow->height() / 2);
    root()->add_child(panel);

    // A press beside the content is never a drag: the last drag's verdict is dropped.
    keep(root()->on_press([this](plat::Pointer_event&) {
        if (panel && !panel->pressed()) panel->draging_yn = false;
    }));
    on_tap(*root(), [this] {
        // The release that ends a drag also arrives here and must not close the popup.
        if (panel->draging_yn) return;
        panel->end_press();
        Sud::cancel_sound.play(Sud::vocontrol_sound_tran);
        finish();
    });
}

void Game_eq_effect_info_mc::clear_vars() {
    cover.reset();
    board.reset();
    panel.reset();
}
