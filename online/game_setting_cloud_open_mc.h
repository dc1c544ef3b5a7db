#pragma once
// The cloud page behind the title's hidden CLOUD button, shown instead of the game: the
// account and the upload and download of the settings cloud page, on the save as stored. Its
// upload packs the stored slot; a download is applied to the game and its whole save, as the
// settings page's is. Every account change is written to the slot and flushed at once. It has
// no autosave switch, no clock and no way out but the end of the app; its creator never polls
// it.
#include "online/cloud_page.h"

class Game_setting_cloud_open_mc : public Cloud_page {
public:
    Game_setting_cloud_open_mc();
    void clear_vars() override { end_flow(); }

private:
    void download_done(Cloud_conect_mc& c) override;
    // A tap on a button right after a drag still acts here.
    bool drag_blocks() const override { return false; }
};
