#include "ui/lower_board_page.h"

#include "core/sud.h"
#include "ui/layout.h"

namespace ui {

Lower_board_page::Lower_board_page(const Options& o) {
    // Never drawn (a fill of alpha 0 costs nothing), it takes the taps meant for the screen beneath.
    if (o.cover) cover = cover_stage(0);
    // The boards stand still for the page's life: over an opaque backing of the menu background,
    // as the pages lay theirs, they draw as one kept picture instead of two full-width blends.
    boards = plat::Container::create();
    boards->cache_as_bitmap = true;
    if (o.upper) {
        auto backing = plat::Bitmap::create("bg_menu");
        backing->scale_y = double(lower_y) / backing->height();
        boards->add_child(backing);
        upper_board = plat::Bitmap::create("board_upper");
        boards->add_child(upper_board);
    }
    if (o.board) {
        auto backing = plat::Bitmap::create("bg_menu");
        backing->y = lower_y;
        boards->add_child(backing);
        board = plat::Bitmap::create("board_menu");
        board->x = centre_x(board->width());
        board->y = lower_y;
        boards->add_child(board);
    }
    if (boards->num_children() > 0) root()->add_child(boards);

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
