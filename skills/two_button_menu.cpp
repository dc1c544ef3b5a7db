#include "skills/two_button_menu.h"

#include "ui/layout.h"

Two_button_menu::Two_button_menu(const std::string& left_label, const std::string& right_label)
    : Lower_board_page({}) {
    btn_left = Btn_mc::create(1, left_label);
    btn_left->x = ui::s_width / 2.0 - centre_gap - btn_left->width();
    btn_left->y = ui::lower_y + buttons_below;
    btn_right = Btn_mc::create(1, right_label);
    btn_right->x = ui::s_width / 2.0 + centre_gap;
    btn_right->y = btn_left->y;
    sp_board->add_child(btn_left);
    sp_board->add_child(btn_right);
}

void Two_button_menu::show_board(bool on) {
    // Hidden nodes are neither drawn nor hit: the screen opened over the menu has the stage.
    boards->visible = on;
    sp_board->visible = on;
    btn_x->visible = on;
}
