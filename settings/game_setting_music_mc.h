#pragma once
// The volume page of the settings: the music and the effect volume, each a level from 0 to 10
// stepped by its two arrows. Every step is heard at once (the tune starts again at the new
// volume; an effect step plays a sample effect) and is saved at once.
//
// What it guarantees its creator when fun_on is 2: both levels and their volume transforms are
// as shown, and save_game_music and a flush followed every step; closing saves nothing more.
#include <cstdint>
#include <memory>

#include "platform/display.h"
#include "ui/btn_mc.h"
#include "ui/lower_board_page.h"
#include "ui/text_mc.h"

class Game_setting_music_mc : public ui::Lower_board_page {
public:
    Game_setting_music_mc();

    int32_t vocontrol_music_show = 0;
    int32_t vocontrol_sound_show = 0;

    std::shared_ptr<Text_mc> title, music_caption, sound_caption, music_num, sound_num;
    std::shared_ptr<Btn_image_mc> btn_music_l, btn_music_r, btn_sound_l, btn_sound_r;

private:
    void step_music(int by);
    void step_sound(int by);
};
