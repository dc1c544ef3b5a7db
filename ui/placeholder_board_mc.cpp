#include "ui/placeholder_board_mc.h"

#include <cmath>

#include "core/sud.h"
#include "core/text.h"
#include "ui/layout.h"

Placeholder_board_mc::Placeholder_board_mc(const std::string& title, bool closable) {
    cover = plat::Shape::create();
    cover->add_rect(0, 0, ui::s_width, ui::s_height, 0x000000, 0.01);
    root()->add_child(cover);

    board = plat::Bitmap::create("board_menu");
    board->x = ui::lower_board_origin.x;
    board->y = ui::lower_board_origin.y;
    root()->add_child(board);

    title_text = Text_mc::create(ui::s_width, title, Text::textfo48_whi, false, "CENTER", 1);
    title_text->y = ui::lower_y + 40;
    title_text->mouse_enabled = false;
    title_text->mouse_children = false;
    root()->add_child(title_text);

    if (!closable) return;
    btn_x = plat::Bitmap::create("btn_cancel_x_big");
    btn_x->x = ui::s_width - btn_x->width() - 20;
    btn_x->y = ui::lower_y + 20;
    root()->add_child(btn_x);
    on_tap(btn_x, [this] {
        Sud::cancel_sound.play(Sud::vocontrol_sound_tran);
        finish();
    });
}
