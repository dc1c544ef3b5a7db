/*
 * Builds two columns, each a caption over a level between two arrows, and applies every arrow tap
 * at once. A tap changes the level shared through Sud, derives the playing volume from it, redraws
 * the number, lets the player hear the result and then saves. There is no confirm step, so closing
 * the page has nothing left to store.
 */
#include "settings/game_setting_music_mc.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/data.h"
#include "core/lang.h"
#include "core/sud.h"
#include "core/text.h"
#include "ui/layout.h"

namespace {

constexpr double column_w = 300;     // each column: caption over arrows and level
constexpr double caption_y = 250;    // from the board's top
constexpr double arrows_y = 330;
constexpr double number_w = 120;     // the level between the arrows

// Stops at both ends instead of wrapping: level 0 stepped by -1 stays 0, and max_level stepped by
// 1 stays max_level.
int32_t stepped(int32_t level, int by) { return std::clamp(level + by, 0, Sud::max_level); }

}  // namespace

Game_setting_music_mc::Game_setting_music_mc() : Lower_board_page({.cover = false}) {
    auto& c = *sp_board;
    const double top = board->y;
    title = ui::no_taps(Text_mc::create(0, Lang::text_adj_volume, Text::textfo36_whi, true));
    title->x = board->x + 40;
    title->y = top + 40;
    c.add_child(title);

    vocontrol_music_show = Sud::vocontrol_music;
    vocontrol_sound_show = Sud::vocontrol_sound;

    // One column: its caption centred over the left arrow, the level and the right arrow.
    auto column = [&](double centre, const char* caption, int32_t level,
                      std::shared_ptr<Text_mc>& cap, std::shared_ptr<Text_mc>& num,
                      std::shared_ptr<Btn_image_mc>& left, std::shared_ptr<Btn_image_mc>& right) {
        cap = ui::no_taps(Text_mc::create(column_w, caption, Text::textfo40_whi, false, "CENTER"));
        cap->x = centre - column_w / 2;
        cap->y = top + caption_y;
        c.add_child(cap);
        left = Btn_image_mc::create("arrow_l");
        right = Btn_image_mc::create("arrow_r");
        const double row = top + arrows_y;
        // The arrows touch the number's box from outside: with the centre at 500 the left arrow
        // ends at 440 and the right one starts at 560. A wider number_w moves both apart.
        left->x = centre - number_w / 2 - left->width();
        right->x = centre + number_w / 2;
        left->y = right->y = row;
        num = ui::no_taps(Text_mc::create(number_w, std::to_string(level), Text::textfo40_whi,
                                          false, "CENTER"));
        num->x = centre - number_w / 2;
        num->y = std::round(row + (left->height() - num->info_text->field_height()) / 2);
        c.add_child(left);
        c.add_child(num);
        c.add_child(right);
    };
    const double mid = board->x + board->width() / 2;
    // Centres 340 apart leave 40 between two columns of 300.
    column(mid - 170, "Music", vocontrol_music_show, music_caption, music_num, btn_music_l,
           btn_music_r);
    column(mid + 170, "Sound", vocontrol_sound_show, sound_caption, sound_num, btn_sound_l,
           btn_sound_r);

    on_tap(btn_music_l, [this] { step_music(-1); });
    on_tap(btn_music_r, [this] { step_music(1); });
    on_tap(btn_sound_l, [this] { step_sound(-1); });
    on_tap(btn_sound_r, [this] { step_sound(1); });
}

// A tap at either limit leaves the level as it was but still restarts the tune and saves.
void Game_setting_music_mc::step_music(int by) {
    Sud::vocontrol_music = stepped(Sud::vocontrol_music, by);
    // Dividing by 10.0 keeps the fraction: level 7 gives volume 0.7.
    Sud::vocontrol_music_tran.volume = Sud::vocontrol_music / 10.0;
    vocontrol_music_show = Sud::vocontrol_music;
    music_num->word(std::to_string(vocontrol_music_show));
    // A new volume reaches only tunes started after it: the tune starts again to be heard.
    Sud::stop_bg();
    Sud::play_bg(Sud::now_bg);
    // The level goes into the current save first, and the flush comes after it so that it covers
    // the new value.
    Data::save_game_music(Data::now_data);
    Data::save_game_flush(Data::now_data);
}

void Game_setting_music_mc::step_sound(int by) {
    Sud::vocontrol_sound = stepped(Sud::vocontrol_sound, by);
    // The settings menu plays its own tap and close sounds with this same object, so they follow
    // the new level too.
    Sud::vocontrol_sound_tran.volume = Sud::vocontrol_sound / 10.0;
    vocontrol_sound_show = Sud::vocontrol_sound;
    sound_num->word(std::to_string(vocontrol_sound_show));
    // Must come after the volume is set, or the sample would sound at the old level.
    Sud::manyhappen_sound.play(Sud::vocontrol_sound_tran);  // a sample of the new volume
    Data::save_game_music(Data::now_data);
    Data::save_game_flush(Data::now_data);
}
