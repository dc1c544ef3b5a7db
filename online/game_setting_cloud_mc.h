#pragma once
// The settings menu's cloud page: the account (register, log in, change e-mail or password),
// upload and download of the cloud save, the autosave switch, and the times of the last upload
// and download beside the game clock. It lies on the settings menu's cover.
//
// What it guarantees its creator when fun_on is 2: every account change was stored
// (save_game_database and a flush) by its request; an autosave switch change by
// save_game_autosave and a flush. download_refresh_yn is true when a download replaced the
// whole game (its save written and flushed): the creator closes too, and the hub then rebuilds
// everything from the model (stats, stones, purse, hero picture).
#include "online/cloud_page.h"

class Game_setting_cloud_mc : public Cloud_page {
public:
    Game_setting_cloud_mc();
    void clear_vars() override { end_flow(); }

    bool download_refresh_yn = false;

private:
    void on_close() override;
    void download_done(Cloud_conect_mc& c) override;
    void on_switch() override;
    bool drag_blocks() const override { return true; }
    void rebuild();
};
