#include "settings/game_setting_tutorial_mc.h"

#include <algorithm>
#include <cmath>

#include "core/data.h"
#include "core/lang.h"
#include "core/main.h"
#include "core/sud.h"
#include "core/text.h"
#include "ui/game_run_popups.h"
#include "ui/layout.h"

namespace {

constexpr double side = 40;          // the board's margin left and right
constexpr double column_w = 320;     // an item: tick box, gap, label
constexpr double square_gap = 16;
constexpr double header_top = 34;    // from the panel's top, inside the board's rim

}  // namespace

bool Game_setting_tutorial_mc::seen(int32_t item) {
    if (item < 1 || item > per_page_num) return false;
    const size_t scene = size_t(reshow_newbie_no_arr[size_t(item)]);
    return scene < Main::new_event_arr.size() && Main::new_event_arr[scene] > 0;
}

Game_setting_tutorial_mc::Game_setting_tutorial_mc() : Lower_board_page({.cover = false}) {
    const double bw = board->width(), bh = board->height();
    // From 4 px below the board's top to 26 px above its bottom, the board's whole width.
    panel = ui::Drag_panel::create({.clip_w = bw, .clip_h = bh - 30, .threshold = 10, .rest_top = -4});
    panel->x = board->x;
    panel->y = board->y + 4;
    // Its top 5 px below the clip, 25 px above the board's bottom.
    panel->hint_arrow->y = bh - 25 - 4;
    auto& c = *panel->content();

    // The header keeps clear of the close X at the board's top right corner.
    const double header_w = btn_x->x - board->x - side - 16;
    header = ui::no_taps(Text_mc::create(header_w, Lang::text_reshow_newbie, Text::textfo32_whi));
    header->change_line();
    header->x = side;
    header->y = header_top;
    c.add_child(header);

    const double rows_top =
        std::max(row_h, std::ceil(header->y + header->info_text->field_height() + 16));
    for (int32_t i = 1; i <= per_page_num; ++i) {
        Item it;
        it.box = plat::Container::create();
        const int32_t r = (i - 1) / 2;
        it.box->x = side + ((i - 1) % 2) * (bw - 2 * side) / 2;
        it.box->y = rows_top + r * row_h;
        auto area = plat::Shape::create();
        area->add_rect(0, 0, column_w, row_h - 8, 0x000000, 0);
        it.box->add_child(area);
        it.square = plat::Bitmap::create("choice_square");
        it.square->y = std::round((row_h - 8 - it.square->height()) / 2);
        it.box->add_child(it.square);
        const std::string& text =
            size_t(i) < Lang::text_reshow_arr.size() ? Lang::text_reshow_arr[size_t(i)] : "";
        const double label_x = it.square->width() + square_gap;
        it.label = ui::no_taps(Text_mc::create(column_w - label_x, text,
                                               seen(i) ? Text::textfo28_whi : Text::textfo28_glay));
        it.label->x = label_x;
        it.label->y = std::round((row_h - 8 - it.label->info_text->field_height()) / 2);
        it.box->add_child(it.label);
        c.add_child(it.box);
        on_tap(it.box, panel->unless_dragged([this, i] { tick(i); }));
        items.push_back(std::move(it));
    }
    panel->build();
    sp_board->add_child(panel);

    if (Main::new_event_arr.size() > 13 && Main::new_event_arr[13] == 0 && !Main::msg_on) {
        Main::msg_on = true;
        // Seen from now on, even when the scene is left unfinished.
        Main::new_event_arr[13] = 1;
        Game_run_popups::Msg_many->show_message(13);
    }
}

void Game_setting_tutorial_mc::tick(int32_t item) {
    if (!seen(item)) return;  // grey: silent, unchanged
    Sud::system_sound.play(Sud::vocontrol_sound_tran);
    bool& on = reshow_newbie_arr[size_t(item)];
    on = !on;
    Item& it = items[size_t(item) - 1];
    auto square = plat::Bitmap::create(on ? "choice_square_2" : "choice_square");
    square->x = it.square->x;
    square->y = it.square->y;
    it.box->add_child_at(square, it.box->child_index(it.square.get()));
    it.box->remove_child(it.square);
    it.square = square;
}

void Game_setting_tutorial_mc::on_close() {
    Sud::cancel_sound.play(Sud::vocontrol_sound_tran);
    root()->remove_all_children();
    bool reset = false;
    for (int32_t i = 1; i <= per_page_num; ++i) {
        if (!reshow_newbie_arr[size_t(i)]) continue;
        const size_t scene = size_t(reshow_newbie_no_arr[size_t(i)]);
        if (scene < Main::new_event_arr.size()) Main::new_event_arr[scene] = 0;
        reset = true;
    }
    // Stored now, so the tutorials come again even if the game ends before a scene does.
    if (reset) {
        Data::save_game_new_event(Data::now_data);
        Data::save_game_flush(Data::now_data);
    }
    finish();
}
