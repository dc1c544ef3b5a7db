#pragma once
// The gem shop menu, opened from the battle panel's Shop button while the battle is paused: the
// gem shop of skills and the gem shop of items. The menu itself changes and saves nothing; each
// shop saves its purchases. When fun_on is 2 the creator rebuilds what shows the hero's figures
// and the purse.
#include "skills/two_button_menu.h"

class Game_shop_mc : public Two_button_menu {
public:
    Game_shop_mc();
};
