#pragma once
// The ATK-stone inventory: for now the board with its title and the close X, until the screen itself is built.
#include "core/lang.h"
#include "ui/placeholder_board_mc.h"

class Game_eq_1_mc : public Placeholder_board_mc {
public:
    Game_eq_1_mc() : Placeholder_board_mc(Lang::text_eq_stone_1) {}
};
