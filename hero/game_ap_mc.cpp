#include "hero/game_ap_mc.h"

#include <algorithm>
#include <cmath>

#include "core/data.h"
#include "core/num.h"
#include "core/sud.h"
#include "core/text.h"
#include "hero/figure_board.h"
#include "model/game_run_flags.h"
#include "model/glorb.h"
#include "model/shop.h"
#include "ui/layout.h"

namespace {

// A base value with its pending worth, written in 64 bits: a damaged save's huge AP shows
// as it is instead of wrapping.
std::string stat_text(const char* name, int32_t base, int32_t per, int32_t n) {
    return std::string(name) + std::to_string(int64_t(base) + int64_t(per) * n);
}

// The worth of n points as the setters take it, saturated to their range.
int32_t worth(int32_t per, int32_t n) { return core::to_int(double(per) * double(n)); }

}  // namespace

Game_ap_mc::Game_ap_mc() : Lower_board_page({.board = false}) { show_board(); }

int32_t Game_ap_mc::left() const {
    const int64_t l = int64_t(Glorb::glorb.ap) - hp_num - atk_num - def_num;
    return l > 0 ? int32_t(l) : 0;
}

bool Game_ap_mc::add_point(int32_t stat) {
    const int32_t l = left();
    if (l <= 0) return false;
    const int32_t n = std::min(ap_multi, l);
    (stat == 1 ? hp_num : stat == 2 ? atk_num : def_num) += n;
    return true;
}

std::string Game_ap_mc::hp_text() const { return stat_text("HP: ", Glorb::glorb.max_hp, hp_per_ap, hp_num); }
std::string Game_ap_mc::atk_text() const { return stat_text("ATK: ", Glorb::glorb.atk, atk_per_ap, atk_num); }
std::string Game_ap_mc::def_text() const { return stat_text("DEF: ", Glorb::glorb.def, def_per_ap, def_num); }

void Game_ap_mc::show_board() {
    const double y = ui::lower_y;
    lv_up_label =
        hero::figure_line("Lv Up + " + std::to_string(int64_t(3) + Shop::ap_bonus), left_x, y + first_line_y);
    ap_label = hero::figure_line("AP: " + std::to_string(left()), ui::s_width / 2, y + first_line_y);
    hp_label = hero::figure_line(hp_text(), left_x, y + stat_y);
    atk_label = hero::figure_line(atk_text(), left_x, y + stat_y + stat_gap);
    def_label = hero::figure_line(def_text(), left_x, y + stat_y + 2 * stat_gap);
    for (const auto& t : {lv_up_label, ap_label, hp_label, atk_label, def_label}) sp_board->add_child(t);

    int32_t stat = 1;
    for (auto* b : {&btn_hp, &btn_atk, &btn_def}) {
        const auto& row = stat == 1 ? hp_label : stat == 2 ? atk_label : def_label;
        *b = Btn_mc::create(7, "+");
        (*b)->x = plus_x;
        (*b)->y = row->y + std::floor((row->height() - (*b)->height()) / 2);
        sp_board->add_child(*b);
        on_tap(*b, [this, stat] {
            if (!add_point(stat)) {
                Sud::forbid_sound.play(Sud::vocontrol_sound_tran);
                return;
            }
            Sud::happen_sound.play(Sud::vocontrol_sound_tran);
            rewrite_lines();
        });
        ++stat;
    }

    btn_ok = Btn_mc::create(6, "OK", 1);  // blue: white would fade into the cream frame
    btn_ok->x = ui::centre_x(btn_ok->width());
    btn_ok->y = y + ok_y;
    sp_board->add_child(btn_ok);
    on_tap(btn_ok, [this] { commit(); });

    // The step blocks in a row along the bottom edge, clear of the board's lower rim.
    double w = 0;
    for (int32_t i = 1; i <= 3; ++i) {
        const plat::Text_format& f = steps[i] == ap_multi ? Text::textfo24_yel : Text::textfo24_whi;
        auto b = Btn_image_mc::create("battle_block");
        // The label in the step's colour, outlined, centred on the block.
        auto l = ui::no_taps(Text_mc::create(b->btn_pic->width(), "x" + std::to_string(steps[i]), f, false,
                                             "CENTER", 1));
        l->y = std::floor((b->btn_pic->height() - l->height()) / 2);
        b->add_child(l);
        block_arr[i] = b;
        w = b->width();
    }
    const double row_w = 3 * w + 2 * block_gap;
    double x = ui::centre_x(row_w);
    for (int32_t i = 1; i <= 3; ++i) {
        auto& b = block_arr[i];
        b->x = x;
        b->y = ui::s_height - 24 - b->btn_pic->height();
        x += w + block_gap;
        sp_board->add_child(b);
        on_tap(b, [this, i] {
            sp_board->remove_all_children();
            ap_multi = steps[i];
            Sud::system_sound.play(Sud::vocontrol_sound_tran);
            show_board();
        });
    }
}

void Game_ap_mc::rewrite_lines() {
    ap_label->word("AP: " + std::to_string(left()));
    hp_label->word(hp_text());
    atk_label->word(atk_text());
    def_label->word(def_text());
}

void Game_ap_mc::commit() {
    Sud::manyhappen_sound.play(Sud::vocontrol_sound_tran);
    // Base values only: the hero's HP is not raised. Each setter refuses only its own change
    // when its check fails; the rest goes ahead.
    Glorb::add_max_hp(worth(hp_per_ap, hp_num));
    Glorb::add_atk(worth(atk_per_ap, atk_num));
    Glorb::add_def(worth(def_per_ap, def_num));
    Glorb::add_ap(-(hp_num + atk_num + def_num));
    Game_run_flags::battling_abi_change_yn = true;
    Data::save_game_glorb(Data::now_data);
    Data::save_game_flush(Data::now_data);
    leave_active();
}

void Game_ap_mc::leave_active() {
    sp_board->remove_all_children();
    finish();
}

void Game_ap_mc::clear_vars() {
    lv_up_label = ap_label = hp_label = atk_label = def_label = nullptr;
    btn_hp = btn_atk = btn_def = btn_ok = nullptr;
    for (auto& b : block_arr) b = nullptr;
}
