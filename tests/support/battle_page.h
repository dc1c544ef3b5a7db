#pragma once
// What the battle page lays beneath the arena, for the arena's tests and benchmark: they run the
// arena without the page and its screens.
#include "platform/display.h"

namespace test_support {

// The page's first backgrounds onto into: the upper picture, and below it the menu background
// under its board.
inline void add_battle_backgrounds(plat::Container& into) {
    auto upper = plat::Bitmap::create("bg_battle_1");
    auto lower = plat::Bitmap::create("bg_menu");
    auto board = plat::Bitmap::create("board_menu");
    lower->y = board->y = 700;
    for (const plat::Node_ptr& n : {plat::Node_ptr(upper), plat::Node_ptr(lower),
                                    plat::Node_ptr(board)})
        into.add_child(n);
}

}  // namespace test_support
