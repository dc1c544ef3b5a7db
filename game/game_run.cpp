#include "game/game_run.h"

bool Game_run::coin_change_yn = false;
bool Game_run::gem_change_yn = false;
bool Game_run::abi_text_change_yn = false;
bool Game_run::change_glorb_yn = false;
bool Game_run::battling_abi_change_yn = false;
bool Game_run::buff_refresh_yn = false;
