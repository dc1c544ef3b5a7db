#pragma once
// The ATK-stone inventory: the stone inventory bound to the ATK stones (see game_eq_mc.h).
#include "core/data.h"
#include "core/pic_loaders.h"
#include "equipment/game_eq_mc.h"
#include "model/eq.h"

class Game_eq_1_mc : public Game_eq_mc {
public:
    Game_eq_1_mc()
        : Game_eq_mc({.kind = 1,
                      .list = &Eq::eq_1_arr,
                      .equipped = &c_glorb::eq_1,
                      .pics = &Eq_1_pic::pic_arr,
                      .save_list = &Data::save_game_eq_1,
                      .value_label = "ATK "}) {}
};
