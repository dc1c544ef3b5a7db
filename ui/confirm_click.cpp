#include "ui/confirm_click.h"

#include <utility>

#include "core/lang.h"
#include "core/text.h"

Confirm_click::Confirm_click(std::string q) : str(std::move(q)) {
    auto& r = *root();

    // The cover dims the screen a little and catches every tap outside the board; no press or
    // tap anywhere on the popup goes on to the display it was added to.
    cover = cover_stage(0.1);

    board = plat::Bitmap::create("board_1");
    const double bw = board->width(), bh = board->height();
    board->x = (ui::s_width - bw) / 2;
    board->y = (ui::s_height - bh) / 2;
    r.add_child(board);

    // A long question scrolls in its box by drag.
    text_box = Text_box_mc::create(int(bw), int(bh) - 60, false, "", str);
    text_box->x = board->x;
    text_box->y = board->y;
    r.add_child(text_box);

    btn_yes = plat::Container::create();
    btn_yes->x = board->x;
    btn_yes->y = board->y + bh - 70;
    yes_text = Text_mc::create(0, Lang::text_yes, Text::textfo36_whi, true);
    yes_text->x = 30;
    auto area = plat::Shape::create();
    area->add_rect(20, 0, yes_text->info_text->text_width() + 40, 50, 0x000000, 0);
    btn_yes->add_child(area);
    btn_yes->add_child(yes_text);
    r.add_child(btn_yes);

    btn_x = plat::Bitmap::create("cancel_x");
    btn_x->x = board->x + bw - 50;
    btn_x->y = board->y - 30;
    r.add_child(btn_x);

    on_tap(btn_yes, [this] { answer(1); });
    on_tap(btn_x, [this] { answer(2); });
}

void Confirm_click::answer(int32_t v) {
    check_var = v;
    // Front to back, the cover last: once answered the popup shows nothing and catches nothing,
    // even where a creator leaves it attached.
    for (const auto& n : {plat::Node_ptr(btn_x), plat::Node_ptr(btn_yes), plat::Node_ptr(text_box),
                          plat::Node_ptr(board), plat::Node_ptr(cover)})
        root()->remove_child(n.get());
    finish();
}

void Confirm_click::clear_vars() {
    cover = nullptr;
    board = nullptr;
    text_box = nullptr;
    btn_yes = nullptr;
    yes_text = nullptr;
    btn_x = nullptr;
}
