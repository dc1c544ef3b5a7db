#include "ui/lower_board_page.h"

#include "core/sud.h"
#include "ui/layout.h"

namespace ui {

Lower_board_page::Lower_board_page(const Options& o) {
    // A 1 % cover: it dims nothing that shows but takes the taps meant for the screen beneath.
    if (o.cover) cover = cover_stage(0.01);
    if (o.upper) {
        upper_board = plat::Bitmap::create("board_upper");
        root()->add_child(upper_board);
    }
    if (o.board) {
        board = plat::Bitmap::create("board_menu");
        board->x = centre_x(board->width());
        board->y = lower_y;
        root()->add_child(board);
    }

    sp_board = plat::Container::create();
    root()->add_child(sp_board);

    if (!o.closable) return;
    btn_x = Btn_image_mc::create("btn_cancel_x_big");
    btn_x->x = s_width - btn_x->width() - close_inset;
    btn_x->y = lower_y + close_inset;
    root()->add_child(btn_x);
    on_tap(btn_x, [this] { on_close(); });
}

void Lower_board_page::on_close() {
    Sud::cancel_sound.play(Sud::vocontrol_sound_tran);
    finish();
}

}  // namespace ui
