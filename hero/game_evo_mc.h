#pragma once
// The evolution screen: for now the board with its title and the close X, until the screen itself is built.
#include "core/lang.h"
#include "ui/placeholder_board_mc.h"

class Game_evo_mc : public Placeholder_board_mc {
public:
    Game_evo_mc() : Placeholder_board_mc(Lang::text_evolve) {}
};
