#pragma once
// The settings menu: for now the board with its title and the close X, until the screen itself is built.
#include "core/lang.h"
#include "ui/placeholder_board_mc.h"

class Game_setting_mc : public Placeholder_board_mc {
public:
    Game_setting_mc() : Placeholder_board_mc("Settings") {}
    bool download_refresh_yn = false;  // a cloud download replaced the game state
};
