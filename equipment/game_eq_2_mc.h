#pragma once
// The DEF-stone inventory: the stone inventory bound to the DEF stones (see game_eq_mc.h).
#include "core/data.h"
#include "core/pic_loaders.h"
#include "equipment/game_eq_mc.h"
#include "model/eq.h"

class Game_eq_2_mc : public Game_eq_mc {
public:
    Game_eq_2_mc()
        : Game_eq_mc({.kind = 2,
                      .list = &Eq::eq_2_arr,
                      .equipped = &c_glorb::eq_2,
                      .pics = &Eq_2_pic::pic_arr,
                      .save_list = &Data::save_game_eq_2,
                      .value_label = "DEF "}) {}
};
