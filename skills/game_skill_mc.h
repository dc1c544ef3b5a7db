#pragma once
// The skill menu: for now the board with its title and the close X, until the screen itself is built.
#include "core/lang.h"
#include "ui/placeholder_board_mc.h"

class Game_skill_mc : public Placeholder_board_mc {
public:
    Game_skill_mc() : Placeholder_board_mc(Lang::text_skill) {}
};
