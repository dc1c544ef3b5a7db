#include "online/game_setting_cloud_open_mc.h"

Game_setting_cloud_open_mc::Game_setting_cloud_open_mc() : Cloud_page({.title = true}) { build_board(); }

void Game_setting_cloud_open_mc::download_done(Cloud_conect_mc& c) {
    // The lines show the downloaded game: its player number among them.
    if (c.trans_ok) build_board();
    end_flow();
}
