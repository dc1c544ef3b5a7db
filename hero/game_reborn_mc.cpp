#include "hero/game_reborn_mc.h"

#include <cmath>

#include "core/data.h"
#include "core/lang.h"
#include "core/sud.h"
#include "model/enemy.h"
#include "model/eq.h"
#include "model/glorb.h"
#include "ui/layout.h"

namespace {

const std::string& dsc(size_t i) {
    static const std::string none;
    const auto& d = Lang::text_reborn_dsc_arr;
    return i < d.size() ? d[i] : none;
}

}  // namespace

std::string Game_reborn_mc::paragraph_1() { return dsc(1); }

std::string Game_reborn_mc::paragraph_2() {
    std::string s;
    for (size_t i = 2; i <= 5; ++i) s += dsc(i) + "\n";
    return s + dsc(6) + "(" + std::to_string(Glorb::glorb.reserved_ap) + " + " +
           std::to_string(Glorb::get_now_reserved_ap()) + ")\n";
}

std::string Game_reborn_mc::paragraph_3() { return dsc(7) + "\n" + dsc(8); }

Game_reborn_mc::Game_reborn_mc() : Lower_board_page({}) {
    btn_reborn = Btn_mc::create(1, Lang::text_reborn);
    btn_reborn->x = board->x + board->width() - margin - btn_reborn->width();
    btn_reborn->y = ui::s_height - margin - btn_reborn->height();

    // Between the close X above and the Reborn button below, so that neither covers a line.
    const double top = btn_x->y + btn_x->height() + 10;
    const double bottom = btn_reborn->y - 40;  // room for the box's hint arrow
    text_box = Text_box_mc::create(box_w, int(bottom - top), false, "", paragraph_1(), paragraph_2(),
                                   paragraph_3());
    text_box->x = ui::centre_x(box_w);
    text_box->y = top;
    sp_board->add_child(text_box);
    sp_board->add_child(btn_reborn);
    on_tap(btn_reborn, [this] { reborn(); });
}

void Game_reborn_mc::reborn() {
    Sud::manyhappen_sound.play(Sud::vocontrol_sound_tran);
    // The hero's share notes whether it stands at the cap before anything changes, then: cap,
    // kept points, reset, unspent points, tier, evolution skills, rebirth count.
    Glorb::reborn();
    Enemy::set_enemy_lv(1);
    Enemy::enemy_lose_lv = 1;
    Eq::keep_pearl_stones();
    const int n = Data::now_data;
    Data::save_game_glorb(n);
    Data::save_game_eq_1(n);
    Data::save_game_eq_2(n);
    Data::save_game_eq_3(n);
    Data::save_game_battle(n);
    Data::save_game_flush(n);
    leave_active();
}
