#pragma once
// The ability-point screen: for now the board with its title and the close X, until the screen
// itself is built.
#include "ui/placeholder_board_mc.h"

class Game_ap_mc : public Placeholder_board_mc {
public:
    Game_ap_mc() : Placeholder_board_mc("AP") {}
};
