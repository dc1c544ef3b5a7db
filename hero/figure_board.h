#pragma once
// The hero's figures as the hub and the battle panel lay them on their boards: HP with the AP
// button and the unspent points beside it, ATK and DEF, experience and level, evolutions, in two
// columns of white lines. The owner answers the AP button's taps and adds the lines to its board
// through build; rewrite words them again in place, so the board keeps its pictures.
#include <memory>
#include <string>

#include "platform/display.h"
#include "ui/btn_mc.h"
#include "ui/text_mc.h"

namespace hero {

// One white 36 pt line at (x, y) that takes no taps.
std::shared_ptr<Text_mc> figure_line(const std::string& s, double x, double y);

struct Figure_board {
    static constexpr double left_x = 40;
    static constexpr double right_x = 720 / 2 + 40;

    std::shared_ptr<Text_mc> hp, ap, atk, def, exp, lv, evo;
    std::shared_ptr<Btn_mc> btn_ap;

    // The lines and the AP button on board, the first line at y.
    void build(plat::Container& board, double y);
    // The figures as they are now; the evolutions change only with a new board.
    void rewrite();
    bool built() const { return bool(hp); }
    void clear();
};

}  // namespace hero
