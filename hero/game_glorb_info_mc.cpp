#include "hero/game_glorb_info_mc.h"

#include <cmath>

#include "core/lang.h"
#include "core/sud.h"
#include "core/text.h"
#include "model/glorb.h"
#include "ui/layout.h"

Game_glorb_info_mc::Game_glorb_info_mc() {
    // The current stats shown anywhere during the rest and the next battle rest on these sums.
    Glorb::re_count_abi_bonus_glorb();
    Glorb::re_count_abi_bonus_eq();
    Glorb::re_count_abi_bonus_skill();

    title_text = Text_mc::create(ui::s_width, Lang::text_glorb, Text::textfo48_whi, false, "CENTER", 1);
    title_text->y = ui::lower_y + 40;
    title_text->mouse_enabled = false;
    title_text->mouse_children = false;
    root()->add_child(title_text);

    btn_battle = Btn_mc::create(1, Lang::text_battle);
    btn_battle->x = std::floor((ui::s_width - btn_battle->width()) / 2);
    btn_battle->y = ui::lower_y + 365;
    root()->add_child(btn_battle);
    on_tap(btn_battle, [this] {
        Sud::ok_sound.play(Sud::vocontrol_sound_tran);
        leave_active();
    });

    bottom_menu = Game_bottom_menu_mc::create();
    bottom_menu->y = ui::currency_bar_y;
    root()->add_child(bottom_menu);
}

void Game_glorb_info_mc::leave_active() {
    root()->remove_all_children();
    finish();
}

void Game_glorb_info_mc::clear_vars() {
    title_text.reset();
    btn_battle.reset();
    bottom_menu.reset();
}
