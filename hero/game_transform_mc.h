#pragma once
// The form screen: for now the board with its title and the close X, until the screen itself is built.
#include "core/lang.h"
#include "ui/placeholder_board_mc.h"

class Game_transform_mc : public Placeholder_board_mc {
public:
    Game_transform_mc() : Placeholder_board_mc(Lang::text_glorb) {}
};
