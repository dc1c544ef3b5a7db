#include "ui/confirm_click.h"

#include <utility>

#include "core/lang.h"
#include "core/text.h"

Confirm_click::Confirm_click(std::string q) : str(std::move(q)) {
    auto& r = *root();

    // The cover dims the screen a little and catches every tap outside the board; no press or
    // tap anywhere on the popup goes on to the display it was added to.
    cover = plat::Shape::create();
    cover->add_rect(0, 0, ui::s_width, ui::s_height, 0x000000, 0.1);
    r.add_child(cover);
    keep(r.on_press([](plat::Pointer_event& e) { e.stop(); }));
    keep(r.on_tap([](plat::Pointer_event& e) { e.stop(); }));

    board = plat::Bitmap::create("board_1");
    const double bw = board->width(), bh = board->height();
    board->x = (ui::s_width - bw) / 2;
    board->y = (ui::s_height - bh) / 2;
    r.add_child(board);

    // The question in a box as wide as the board and 60 px less high, inside the inner margin.
    // Until the scrolling text box exists, a question taller than the box is cut at its
    // bottom; swap in Text_box_mc(bw, bh - 60, false, "", str) here.
    const int m = Text::text_space;
    sp_text = plat::Container::create();
    sp_text->x = board->x;
    sp_text->y = board->y;
    sp_text->clip = plat::Rect{double(m), double(m), bw - 2 * m, bh - 60 - 2 * m};
    question = Text_mc::create(bw - 2 * m, str, Text::textfo32_whi);
    question->change_line();
    question->x = m;
    question->y = m;
    sp_text->add_child(question);
    r.add_child(sp_text);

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
    for (const auto& n : {plat::Node_ptr(btn_x), plat::Node_ptr(btn_yes), plat::Node_ptr(sp_text),
                          plat::Node_ptr(board), plat::Node_ptr(cover)})
        root()->remove_child(n.get());
    finish();
}

void Confirm_click::clear_vars() {
    cover = nullptr;
    board = nullptr;
    sp_text = nullptr;
    question = nullptr;
    btn_yes = nullptr;
    yes_text = nullptr;
    btn_x = nullptr;
}
