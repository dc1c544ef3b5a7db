#include "ui/message_many.h"

#include <cmath>

#include "core/data.h"
#include "core/lang.h"
#include "core/main.h"
#include "core/pic_loaders.h"
#include "core/sud.h"
#include "core/text.h"
#include "model/game_run_flags.h"
#include "model/game_time.h"
#include "model/glorb.h"
#include "ui/layout.h"
#include "ui/stage_cover.h"
#include "ui/wrapped_text.h"

namespace {

struct Arrow_place {
    int scene, first, last;
    double x, y;
};
// At the lower edge of the control each line points at, on the screen its starter shows.
constexpr Arrow_place arrow_places[] = {
    {1, 4, 7, 175, 970},    // settings: the cloud-save icon
    {2, 20, 22, 609, 1044}, // hub: evolution
    {3, 1, 1, 609, 1044},   // hub: evolution
    {4, 8, 8, 60, 906},     // evolution: first skill of the first way
    {5, 3, 4, 330, 1136},   // hub: Skill
    {5, 5, 5, 114, 1136},   // hub: Battle
    {6, 7, 7, 56, 765},     // battle panel: HP
    {6, 8, 8, 68, 818},     // ATK
    {6, 9, 9, 420, 818},    // DEF
    {6, 10, 10, 62, 875},   // experience
    {6, 11, 11, 420, 875},  // level
    {6, 12, 14, 420, 765},  // AP button
    {7, 4, 5, 40, 760},     // bought skills: active counter
    {8, 6, 6, 399, 1088},   // idle: experience production
    {14, 2, 3, 625, 1220},  // hub: settings button
};

}  // namespace

std::optional<plat::Point> Message_many::arrow_of(int scene, int line) {
    for (const auto& a : arrow_places)
        if (a.scene == scene && line >= a.first && line <= a.last) return plat::Point{a.x, a.y};
    return std::nullopt;
}

int Message_many::lines_of(int n) {
    if (n < 1 || n > scene_count || size_t(n) >= Lang::text_new_arr.size()) return 0;
    const auto& lines = Lang::text_new_arr[size_t(n)];
    return lines.empty() ? 0 : int(lines.size()) - 1;
}

void Message_many::init_vars() {
    constexpr int H = hero, G = guide;
    who_talk_arr.assign(scene_count + 1, {});
    who_talk_arr[1] = {0, G, G, G, G, G, G, G};
    who_talk_arr[2] = {0, H, H, H, G, H, H, H, G, H, G, G, H, G, H, G, G, G, H, G, G, H, G};
    who_talk_arr[3] = {0, G};
    who_talk_arr[4] = {0, G, G, G, G, G, G, G, G};
    who_talk_arr[5] = {0, G, H, G, G, G};
    who_talk_arr[6] = {0, H, G, G, G, G, G, G, G, G, G, G, G, G, G};
    who_talk_arr[7] = {0, H, G, G, G, G};
    who_talk_arr[8] = {0, H, G, G, G, G, G};
    who_talk_arr[9] = {0, H, G, G, G, H, G};
    who_talk_arr[10] = {0, H, H, G, H, G, G, G, G, G, G, G};
    who_talk_arr[11] = {0, G, G, G, G};
    who_talk_arr[12] = {0, G, H, G, G, G, G, G};
    who_talk_arr[13] = {0, G, G, G, G};
    who_talk_arr[14] = {0, G, G, G};
    who_talk_arr[17] = {0, G, G, G, G, G};
}

void Message_many::show_message(int n) {
    // One scene at a time: a second request would orphan the first, whose end clears the lock.
    if (msg_on == 1 || msg_on == 2) return;
    const int total = lines_of(n);
    if (total == 0) {
        // Nothing to play: the lock its starter took is given back so later scenes still play.
        Main::msg_on = false;
        return;
    }
    msg_on = 1;
    take_line_down();
    subs_.clear();
    if (box_) remove_child(box_);
    box_ = plat::Container::create();
    // Dims the screen a little and takes every tap: nothing beneath reacts while it plays.
    ui::cover_stage(*box_, 0.1, subs_);
    add_child(box_);
    subs_.push_back(box_->on_tap([this](plat::Pointer_event& e) {
        e.stop();
        next_message();
    }));

    msg_num = n;
    msg_total = total;
    msg_line = 0;
    check_open_yn = true;
    pic_type = Game_time::now_bg_type == 2 ? 2 : 1;
    show_line();
}

void Message_many::show_line() {
    ++msg_line;
    line_ = plat::Container::create();
    const double band_top = ui::lower_y - white_band_h;
    white_band = plat::Shape::create();
    white_band->add_rect(0, band_top, ui::s_width, white_band_h, 0xFFFFFF);
    line_->add_child(white_band);

    const auto& talk = size_t(msg_num) < who_talk_arr.size() ? who_talk_arr[size_t(msg_num)]
                                                              : std::vector<int32_t>{};
    // A line past the speaker table (a language file with more lines) is the guide's.
    const int speaker = size_t(msg_line) < talk.size() ? talk[size_t(msg_line)] : guide;
    plat::Image_ptr pic;
    if (speaker == hero) {
        // The hero as it looks now; a form outside 1-15 shows the first form.
        int form = Glorb::glorb.typee;
        if (form < 1 || form > 15) form = 1;
        if (size_t(form) < Glorb_pic::pic_arr.size()) pic = Glorb_pic::pic_arr[size_t(form)];
    } else if (size_t(pic_type) < Devil_girl_pic::pic_arr.size()) {
        pic = Devil_girl_pic::pic_arr[size_t(pic_type)];
    }
    speaker_pic = pic ? plat::Bitmap::create(pic) : nullptr;
    if (speaker_pic) {
        if (speaker == hero) {
            speaker_pic->x = 20;
            speaker_pic->y = band_top - 20 - pic->height();
        } else {
            speaker_pic->x = ui::s_width / 3;
            speaker_pic->y = 50;
        }
        line_->add_child(speaker_pic);
    }

    black_band = plat::Shape::create();
    black_band->add_rect(0, band_top + band_rim, ui::s_width, black_band_h, 0x000000);
    line_->add_child(black_band);

    if (auto at = arrow_of(msg_num, msg_line)) {
        arrow = plat::Bitmap::create("point_arrow");
        arrow->x = at->x;
        arrow->y = at->y;
        line_->add_child(arrow);
    }

    line_text = ui::wrapped_text(Lang::text_new_arr[size_t(msg_num)][size_t(msg_line)],
                                 Text::textfo32_whi, ui::s_width - 80);
    line_text->x = 20;
    line_text->y = band_top + band_rim + 10;
    line_->add_child(line_text);

    // Nothing on the line is a target of its own: every tap reaches the scene.
    line_->mouse_children = false;
    box_->add_child(line_);
}

void Message_many::take_line_down() {
    if (line_ && box_) box_->remove_child(line_);
    line_ = nullptr;
    white_band = black_band = nullptr;
    speaker_pic = arrow = nullptr;
    line_text = nullptr;
}

void Message_many::next_message() {
    if (!check_open_yn || msg_on != 2) return;
    check_open_yn = false;
    Sud::ok_sound.play(Sud::vocontrol_sound_tran);
    if (msg_line < msg_total) {
        take_line_down();
        show_line();
        check_open_yn = true;
        return;
    }
    if (msg_num == 6 || msg_num == 17) Game_run_flags::battle_pause_yn = false;
    if (size_t(msg_num) < Main::new_event_arr.size()) Main::new_event_arr[size_t(msg_num)] = 1;
    Data::save_game_new_event(Data::now_data);
    Data::save_game_flush(Data::now_data);
    take_line_down();
    subs_.clear();
    remove_child(box_);
    box_ = nullptr;
    Main::msg_on = false;
    msg_on = 3;
    check_open_yn = true;
}
