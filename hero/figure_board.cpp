/*
 * Lays out the hero's figures as text lines whose words come from glorb_texts and the current
 * hero. build() creates them and hands them to a board, rewrite() changes their words in place,
 * and clear() drops the pointers.
 */
#include "hero/figure_board.h"

#include <cmath>

#include "core/text.h"
#include "hero/glorb_texts.h"
#include "model/glorb.h"
#include "ui/layout.h"

namespace hero {

// The width of 300 keeps the columns apart: a left line ends at 340 and the right column starts at
// 400.
std::shared_ptr<Text_mc> figure_line(const std::string& s, double x, double y) {
    auto t = ui::no_taps(Text_mc::create(300, s, Text::textfo36_whi, true));
    t->x = x;
    t->y = y;
    return t;
}

void Figure_board::build(plat::Container& board, double y) {
    // Made first, because its height centres the AP button, whose width in turn places the points.
    // Rows are 55 apart: with y at 700 they start at 720, 775, 830 and 885.
    hp = figure_line(glorb_texts::hp_text(), left_x, y + 20);
    btn_ap = Btn_mc::create(7, "AP");
    btn_ap->x = right_x;
    btn_ap->y = y + 20 + std::floor((hp->height() - btn_ap->height()) / 2);
    ap = figure_line(std::to_string(Glorb::glorb.ap), btn_ap->x + btn_ap->width() + 10, y + 20);
    atk = figure_line(glorb_texts::atk_text(), left_x, y + 75);
    def = figure_line(glorb_texts::def_text(), right_x, y + 75);
    exp = figure_line(glorb_texts::exp_text(), left_x, y + 130);
    lv = figure_line(glorb_texts::lv_text(), right_x, y + 130);
    evo = figure_line(glorb_texts::evo_text(), left_x, y + 185);
    for (const auto& t : {hp, ap, atk, def, exp, lv, evo}) board.add_child(t);
    board.add_child(btn_ap);
}

// Needs a build() before it, as the pointers are used without a test.
void Figure_board::rewrite() {
    hp->word(glorb_texts::hp_text());
    ap->word(std::to_string(Glorb::glorb.ap));
    atk->word(glorb_texts::atk_text());
    def->word(glorb_texts::def_text());
    exp->word(glorb_texts::exp_text());
    lv->word(glorb_texts::lv_text());
}

// Takes nothing off the board; the owner does that. Afterwards built() is false.
void Figure_board::clear() {
    hp = ap = atk = def = exp = lv = evo = nullptr;
    btn_ap = nullptr;
}

}  // namespace hero
