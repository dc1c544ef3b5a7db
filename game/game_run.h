#pragma once
// The in-game host. Its flags live in model/game_run_flags.h, below the screens that use them.
#include "model/game_run_flags.h"

class Game_run : public Game_run_flags {};
