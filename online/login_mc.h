#pragma once
// The daily sign-in calendar: for now the board with its title and the close X, until the screen itself is built.
#include "core/lang.h"
#include "ui/placeholder_board_mc.h"

class Login_mc : public Placeholder_board_mc {
public:
    Login_mc() : Placeholder_board_mc(Lang::text_day_login) {}
};
