#pragma once
// The skill menu behind the hub's Skill button: the evolution-skill list and the bought-skill
// list, and tutorial scene 11 the first time it opens. It saves nothing itself; the lists save
// what they change. After the bought-skill list has closed it recomputes the skill part of the
// stat bonus sums (switching skills changes them), so when fun_on is 2 the creator only redraws
// its figures.
#include "skills/two_button_menu.h"

class Game_skill_mc : public Two_button_menu {
public:
    Game_skill_mc();
};
