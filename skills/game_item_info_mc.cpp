/*
 * Lays out one shop item in a drag panel, from top to bottom, and works out what a pack yields
 * from the idle levels. pack_level decides whether an item is a pack, and the amount and both
 * lines go through it, so they agree with each other. Taking root off the stage runs leave_active,
 * which ends the screen.
 */
#include "skills/game_item_info_mc.h"

#include <algorithm>
#include <cmath>

#include "core/func.h"
#include "core/lang.h"
#include "core/num.h"
#include "core/text.h"
#include "model/idle.h"
#include "model/shop.h"
#include "ui/layout.h"
#include "ui/text_mc.h"
#include "ui/wrapped_text.h"

namespace {

std::string plain(double v) { return std::to_string(core::to_int64(v)); }

}  // namespace

int32_t Game_item_info_mc::pack_level(int32_t item) {
    if (item == 1) return Idle::coin_produce_lv;
    if (item == 2) return Idle::exp_produce_lv;
    return -1;
}

double Game_item_info_mc::pack_amount(int32_t item) {
    const int32_t lv = pack_level(item);
    // An item that is no pack gives 0 without asking for a rate. An hourly rate of 450 makes a
    // pack of 1800.
    return lv < 0 ? 0 : Idle::rate_per_hour(lv) * 4;
}

std::string Game_item_info_mc::hour_line(int32_t item) {
    const int32_t lv = pack_level(item);
    return lv < 0 ? "" : plain(Idle::rate_per_hour(lv)) + "/" + Lang::text_idle_hour;
}

std::string Game_item_info_mc::pack_line(int32_t item) {
    return pack_level(item) < 0 ? "" : "+" + plain(pack_amount(item));
}

Game_item_info_mc::Game_item_info_mc(int32_t item, int32_t price) {
    // Item 0 and numbers past the table build nothing, but the removal hook below is set all the
    // same, so the screen still ends normally.
    if (item >= 1 && size_t(item) < Shop::base_shop_item_arr.size()) build_content(item, price);
    removed_ = root()->on_removed_from_stage([this] { leave_active(); });
}

void Game_item_info_mc::build_content(int32_t item, int32_t price) {
    const c_base_shop_item& row = Shop::base_shop_item_arr[size_t(item)];
    panel = ui::Drag_panel::create({.clip_w = ui::s_width, .clip_h = bottom_y, .threshold = 10});
    const auto& content = panel->content();
    const double text_w = ui::s_width - 2 * margin;

    auto name = Text_mc::create(text_w, row.namee, Text::textfo36_whi, false, "", 1);
    name->change_line();
    name->x = margin;
    name->y = margin;
    content->add_child(name);
    double y = name->y + name->height() + 20;

    auto paragraph = [&](const std::string& s) {
        auto t = ui::wrapped_text(s, Text::textfo32_whi, text_w);
        t->x = margin;
        t->y = y;
        content->add_child(t);
        y += t->height() + 16;
    };
    paragraph(row.dsc);
    // Level 0 still counts as a pack, so its two lines appear even while nothing is produced.
    if (pack_level(item) >= 0) {
        paragraph(hour_line(item));
        paragraph(pack_line(item));
    }
    if (price > 0) {
        auto gem = plat::Bitmap::create("gem");
        gem->x = margin;
        gem->y = y;
        content->add_child(gem);
        auto figure = Text_mc::create(0, Func::adj_number(price), Text::textfo32_whi, true);
        figure->x = gem->x + gem->width() + 10;
        figure->y = gem->y + std::floor((gem->height() - figure->height()) / 2);
        content->add_child(figure);
    }

    // Must follow the last add_child, since it reaches only the children present now.
    for (const auto& c : content->children()) ui::no_taps(c);
    panel->build();
    // Over the content's lower edge: the lower board begins right below the clip.
    panel->hint_arrow->x = ui::centre_x(panel->hint_arrow->width());
    panel->hint_arrow->y = bottom_y - 25;
    root()->add_child(panel);
}

// Runs its work once: the fun_on test stops a second call. The press is ended while the panel is
// still on root.
void Game_item_info_mc::leave_active() {
    if (fun_on == 2) return;
    removed_.reset();
    if (panel) panel->end_press();
    root()->remove_all_children();
    fun_on = 2;
    check_open_yn = false;
}
