#pragma once
// The evolution screen: for now the board with its title and the close X, until the screen itself
// is built. Opening it sets the hub unlock flag and stores it, as the real screen does, so the hub
// can be played past its gate.
#include "core/data.h"
#include "core/lang.h"
#include "core/main.h"
#include "ui/placeholder_board_mc.h"

class Game_evo_mc : public Placeholder_board_mc {
public:
    Game_evo_mc() : Placeholder_board_mc(Lang::text_evolve) {
        if (Main::sp_event_arr.size() > 1) Main::sp_event_arr[1] = 1;
        Data::save_game_sp_event(Data::now_data);
        Data::save_game_flush(Data::now_data);
    }
};
