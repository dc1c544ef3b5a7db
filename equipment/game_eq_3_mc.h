#pragma once
// The HP-stone inventory: the stone inventory bound to the HP stones (see game_eq_mc.h).
#include "core/data.h"
#include "core/pic_loaders.h"
#include "equipment/game_eq_mc.h"
#include "model/eq.h"

class Game_eq_3_mc : public Game_eq_mc {
public:
    Game_eq_3_mc()
        : Game_eq_mc({.kind = 3,
                      .list = &Eq::eq_3_arr,
                      .equipped = &c_glorb::eq_3,
                      .pics = &Eq_3_pic::pic_arr,
                      .save_list = &Data::save_game_eq_3,
                      .value_label = "HP "}) {}
};
