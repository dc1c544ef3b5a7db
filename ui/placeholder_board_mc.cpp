/*
 * Adds one centred, outlined title to the board, which the base constructor has already made by
 * then.
 */
#include "ui/placeholder_board_mc.h"

#include "core/text.h"
#include "ui/layout.h"

Placeholder_board_mc::Placeholder_board_mc(const std::string& title, bool closable)
    : Lower_board_page({.closable = closable}) {
    title_text = ui::no_taps(Text_mc::create(ui::s_width, title, Text::textfo48_whi, false, "CENTER", 1));
    title_text->y = ui::lower_y + 40;
    sp_board->add_child(title_text);
}
