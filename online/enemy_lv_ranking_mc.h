#pragma once
// The level ranking: for now the board with its title and the close X, until the screen itself is
// built.
#include "core/lang.h"
#include "ui/placeholder_board_mc.h"

class Enemy_lv_ranking_mc : public Placeholder_board_mc {
public:
    Enemy_lv_ranking_mc() : Placeholder_board_mc(Lang::text_leaderboard) {}
};
