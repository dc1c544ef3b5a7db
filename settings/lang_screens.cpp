/*
 * Lets the player switch language from two screens that share the row builder and the reload
 * steps. A tap on a row reaches choose, which holds taps, starts the load and sets reloading_. The
 * handler run every frame then waits for the loader, clears the flag and calls init_vars_lang
 * before it does anything else. From there the paths part: the chooser rebuilds its board in
 * place, while the settings page saves the choice and finishes.
 */
#include "settings/lang_screens.h"

#include <algorithm>
#include <cmath>

#include "core/data.h"
#include "core/lang.h"
#include "core/main.h"
#include "core/sud.h"
#include "core/text.h"

namespace {

constexpr double square_size = 52;  // choice_square and choice_square_2
constexpr double square_gap = 24;
constexpr double row_h = 90;

// One row per language, ticked on the one in use, each a tap target as wide as the widest row so
// the squares line up and a tap anywhere along the row counts. width: that of the widest row.
std::vector<plat::Container_ptr> make_rows(double& width) {
    // The names are created in a pass of their own because every tap area needs the widest one.
    // Entry 0 of lang_arr is skipped, so names[i - 1] belongs to language i.
    std::vector<std::shared_ptr<Text_mc>> names;
    double name_w = 0;
    for (size_t i = 1; i < Lang::lang_arr.size(); ++i) {
        names.push_back(Text_mc::create(0, Lang::lang_arr[i], Text::textfo40_whi, true));
        name_w = std::max(name_w, names.back()->info_text->field_width());
    }
    std::vector<plat::Container_ptr> rows;
    for (size_t i = 1; i < Lang::lang_arr.size(); ++i) {
        auto row = plat::Container::create();
        auto area = plat::Shape::create();
        // The area reaches 10 px past the row on both sides: with name_w 150 the returned width is
        // 226 and the area runs from -10 to 236.
        area->add_rect(-10, 0, square_size + square_gap + name_w + 20, row_h, 0x000000, 0);
        row->add_child(area);
        auto square = plat::Bitmap::create(int(i) == Lang::which_lang ? "choice_square_2"
                                                                       : "choice_square");
        square->y = (row_h - square_size) / 2;
        row->add_child(square);
        auto& name = names[i - 1];
        name->x = square_size + square_gap;
        name->y = std::round((row_h - name->info_text->field_height()) / 2);
        row->add_child(name);
        rows.push_back(row);
    }
    width = square_size + square_gap + name_w;
    return rows;
}

// which_lang changes here, before the texts have loaded, so callers must wait for reload_done
// before they build anything from the texts.
void start_reload(int n) {
    Sud::system_sound.play(Sud::vocontrol_sound_tran);
    Lang::which_lang = Lang::normalize(n);
    if (Main::Loading_lang) Main::Loading_lang->set_lang(n);
}

// With no loader there is nothing to wait for, so the next frame completes the choice.
bool reload_done() { return !Main::Loading_lang || Main::Loading_lang->fun_on >= 2; }

}  // namespace

// The cover is made once, outside show_board, and take_board_down leaves it in place, so it stays
// up while the board is rebuilt.
Lang_click::Lang_click() {
    cover = cover_stage(0.1);
    show_board();
    every_frame([this] {
        if (!reloading_ || !reload_done()) return;
        // Cleared first, so one choice causes one rebuild and not one every frame.
        reloading_ = false;
        Main::init_vars_lang();
        check_open_yn = true;
        take_board_down();
        show_board();
    });
}

void Lang_click::show_board() {
    auto& r = *root();
    board = plat::Bitmap::create("board_10");
    const double bw = board->width(), bh = board->height();
    board->x = std::floor((Main::s_width - bw) / 2);
    board->y = std::floor((Main::s_height - bh) / 2);
    r.add_child(board);

    title = Text_mc::create(bw - 40, Lang::text_choose_lang, Text::textfo40_whi, false, "CENTER");
    title->change_line();
    title->x = board->x + 20;
    title->y = board->y + 40;
    r.add_child(title);

    double rows_w = 0;
    rows = make_rows(rows_w);
    const double rows_x = board->x + std::floor((bw - rows_w) / 2);
    // The rows in the middle of the board's space below the title.
    const double space_top = title->y + title->get_text_high() + 20;
    const double rows_h = double(rows.size()) * row_h + double(rows.size() - 1) * 20;
    // Centres the rows between space_top and 20 px above the board's bottom. With space_top 450, a
    // bottom edge at 1000 and two rows (rows_h 200), 330 px are left over, so the rows start at
    // 450 + 165 = 615.
    const double rows_y = std::floor(space_top + (board->y + bh - 20 - space_top - rows_h) / 2);
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i]->x = rows_x;
        rows[i]->y = rows_y + double(i) * (row_h + 20);
        r.add_child(rows[i]);
        const int n = int(i) + 1;
        on_tap(rows[i], [this, n] { choose(n); });
    }

    btn_x = plat::Bitmap::create("cancel_x");
    btn_x->x = board->x + bw - 50;
    btn_x->y = board->y - 30;
    r.add_child(btn_x);
    on_tap(btn_x, [this] {
        Sud::cancel_sound.play(Sud::vocontrol_sound_tran);
        take_board_down();
        root()->remove_child(cover);
        finish();
    });
}

void Lang_click::take_board_down() {
    auto& r = *root();
    for (const plat::Node_ptr& n : {plat::Node_ptr(board), plat::Node_ptr(title), plat::Node_ptr(btn_x)})
        r.remove_child(n);
    for (const auto& row : rows) r.remove_child(row);
    rows.clear();
}

// Only starts the load. The rebuild waits for the frame handler, so the tapped row is not taken
// down inside its own tap.
void Lang_click::choose(int n) {
    hold_taps();
    start_reload(n);
    reloading_ = true;
}

Game_setting_lang_mc::Game_setting_lang_mc() : Lower_board_page({.cover = false}) {
    auto& c = *sp_board;
    title = Text_mc::create(0, Lang::text_choose_lang, Text::textfo36_whi, true);
    title->x = board->x + 40;
    title->y = board->y + 40;
    c.add_child(title);

    double rows_w = 0;
    rows = make_rows(rows_w);
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i]->x = board->x + 60;
        rows[i]->y = board->y + 130 + double(i) * (row_h + 20);
        c.add_child(rows[i]);
        const int n = int(i) + 1;
        on_tap(rows[i], [this, n] { choose(n); });
    }
    every_frame([this] {
        if (!reloading_ || !reload_done()) return;
        reloading_ = false;
        Main::init_vars_lang();
        check_open_yn = true;
        // Saved only once the load is done, and flushed before finish hands control back.
        Data::save_game_lang(Data::now_data);
        Data::save_game_flush(Data::now_data);
        Sud::cancel_sound.play(Sud::vocontrol_sound_tran);
        finish();
    });
}

void Game_setting_lang_mc::choose(int n) {
    hold_taps();
    start_reload(n);
    reloading_ = true;
}

void Game_setting_lang_mc::clear_vars() {
    board = nullptr;
    title = nullptr;
    rows.clear();
    btn_x = nullptr;
}
