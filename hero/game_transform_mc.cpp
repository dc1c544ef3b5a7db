/*
 * Shows the forms in a two-cell grid on the lower board and, for the tapped one, an info panel
 * above it. A tap goes through choose_cell, which drops the old panel, notes the form in
 * check_form_, clears its new mark and opens a fresh panel. The panel's OK carries no form of its
 * own: choose_form reads check_form_ again. A page change or a tap on an empty cell therefore
 * clears both the panel and check_form_.
 */
#include "hero/game_transform_mc.h"

#include <cmath>
#include <string>

#include "core/data.h"
#include "core/lang.h"
#include "core/main.h"
#include "core/pic_loaders.h"
#include "core/sud.h"
#include "core/text.h"
#include "model/game_run_flags.h"
#include "model/glorb.h"
#include "ui/game_run_popups.h"
#include "ui/layout.h"

namespace {

// A form outside the array reads as false, so with a short array it counts as locked and not new.
// The sign test comes first because a negative n cast to size_t would become a huge index.
bool flag_of(const std::vector<bool>& flags, int n) { return n >= 0 && size_t(n) < flags.size() && flags[size_t(n)]; }
bool unlocked(int n) { return flag_of(Glorb::glorb_type_open_yn_arr, n); }
bool still_new(int n) { return flag_of(Glorb::glorb_type_open_new_yn_arr, n); }

// The fallback is static because a reference is returned and must outlive the call.
const std::string& text_at(const std::vector<std::string>& texts, int n) {
    static const std::string none;
    return n >= 0 && size_t(n) < texts.size() ? texts[size_t(n)] : none;
}

}  // namespace

Game_transform_mc::Game_transform_mc() : Lower_board_page({.upper = true}) {
    ui::Paged_grid::Options o;
    o.per_page = per_page_num;
    o.columns = per_page_num;
    o.cell_w = cell_w;
    o.cell_h = cell_h;
    o.pitch_x = cell_pitch;
    // The row is as wide as one pitch plus one cell: 320 + 280 = 600, which includes the 40
    // between the two cells.
    o.x = ui::centre_x(cell_pitch + cell_w);
    o.y = cells_y;
    o.controls_y = page_line_y;
    grid = std::make_unique<ui::Paged_grid>(*this, *sp_board, o, [] { return Glorb::form_count; });
    grid->fill = [this](plat::Container& cell, int form) { fill_cell(cell, form); };
    grid->on_cell = [this](int cell, int form) { choose_cell(cell, form); };
    // The selection belongs to the page being left; if it stayed, OK could put on a form that is
    // no longer in view.
    grid->on_page_change = [this] {
        check_form_ = 0;
        close_info();
    };
    grid->build();

    if (Main::new_event_arr.size() > 9 && Main::new_event_arr[9] == 0 && !Main::msg_on) {
        Main::msg_on = true;
        if (Game_run_popups::Msg_many) Game_run_popups::Msg_many->show_message(9);
    }
}

// An unlocked form whose picture is absent falls back to the silhouette too, but can still carry
// the badge.
void Game_transform_mc::fill_cell(plat::Container& cell, int form) {
    if (form < 1) return;
    std::shared_ptr<plat::Bitmap> pic;
    const auto& forms = Glorb_pic::pic_arr;
    if (unlocked(form) && size_t(form) < forms.size() && forms[size_t(form)]) {
        pic = plat::Bitmap::create(forms[size_t(form)]);
        pic->symbol = "glorb_" + std::to_string(form);
    } else {
        pic = plat::Bitmap::create("unknow_glorb");
    }
    pic->x = std::floor((cell_w - pic->width()) / 2);
    pic->y = std::floor((cell_h - pic->height()) / 2);
    cell.add_child(ui::no_taps(pic));
    if (unlocked(form) && still_new(form)) {
        auto badge = ui::no_taps(plat::Bitmap::create("mark_new"));
        badge->x = pic->x + pic->width() - badge->width();
        badge->y = pic->y;
        cell.add_child(badge);
    }
}

void Game_transform_mc::choose_cell(int cell, int form) {
    Sud::ok_sound.play(Sud::vocontrol_sound_tran);
    // The old panel must go before show_info runs, which overwrites info_panel without taking the
    // previous one off the board.
    close_info();
    if (form < 1) {
        // The empty cell of the last page: nothing selected.
        grid->select(0);
        check_form_ = 0;
        return;
    }
    grid->select(cell);
    check_form_ = form;
    // still_new being true also proves that form lies inside the array, so the write below needs
    // no bounds test of its own.
    if (unlocked(form) && still_new(form)) {
        Glorb::glorb_type_open_new_yn_arr[size_t(form)] = false;
        Data::save_game_glorb_open(Data::now_data);
        Data::save_game_flush(Data::now_data);
        grid->build();  // the badge goes; the selection stays
    }
    show_info(form);
}

// A locked form gets question marks for both texts but the same OK button; the refusal is left to
// choose_form.
void Game_transform_mc::show_info(int form) {
    const bool open = unlocked(form);
    info_panel = plat::Container::create();
    name_text = ui::no_taps(Text_mc::create(ui::s_width - 2 * panel_margin,
                                            open ? text_at(Lang::text_glorb_name_arr, form) : "????",
                                            Text::textfo36_whi));
    name_text->x = panel_margin;
    name_text->y = panel_margin + 20;
    info_panel->add_child(name_text);
    dsc_text = ui::no_taps(Text_mc::create(ui::s_width - 2 * panel_margin,
                                           open ? text_at(Lang::text_glorb_skill_dsc_arr, form) : "????",
                                           Text::textfo32_whi));
    dsc_text->change_line();
    dsc_text->x = panel_margin;
    dsc_text->y = name_text->y + name_text->height() + 24;
    info_panel->add_child(dsc_text);

    btn_ok = Btn_mc::create(1, "OK");
    btn_ok->x = ui::s_width - panel_margin - btn_ok->width();
    btn_ok->y = ui::lower_y - panel_margin - btn_ok->height();
    info_panel->add_child(btn_ok);
    on_tap(btn_ok, [this] { choose_form(); });
    sp_board->add_child(info_panel);
}

void Game_transform_mc::close_info() {
    if (!info_panel) return;
    sp_board->remove_child(info_panel);
    info_panel.reset();
    name_text.reset();
    dsc_text.reset();
    btn_ok.reset();
}

// On a locked form only the forbid sound plays, and the panel and selection stay for another try.
// Choosing the form already worn takes the full path: it is saved again and the change flag is
// set.
void Game_transform_mc::choose_form() {
    const int form = check_form_;
    if (!unlocked(form)) {
        Sud::forbid_sound.play(Sud::vocontrol_sound_tran);
        return;
    }
    Sud::manyhappen_sound.play(Sud::vocontrol_sound_tran);
    Glorb::glorb.typee = form;
    // Flushed at once: a phone may end the game without an end event, and a form chosen must
    // not come back as the old one.
    Data::save_game_glorb(Data::now_data);
    Data::save_game_flush(Data::now_data);
    Game_run_flags::change_glorb_yn = true;
    leave_active();
}

// check_form_ is not cleared here, so selected_form still names the last form after the screen is
// down.
void Game_transform_mc::leave_active() {
    close_info();
    finish();
}
