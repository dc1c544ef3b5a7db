/*
 * Draws an icon with a seconds label for the running experience buff and keeps the seconds
 * current. create() builds the strip and hooks it to the frame clock and to its own removal from
 * the stage. Frames pass without work until Game_run_flags::buff_refresh_yn is raised; then the
 * label is rewritten, or the strip rebuilt when the number of entries has changed.
 */
#include "game/game_buff_mc.h"

#include <cmath>
#include <string>

#include "core/text.h"
#include "model/buff.h"
#include "model/game_run_flags.h"
#include "platform/runtime.h"

namespace {

const char* icon_of(int32_t type) { return type == 1 ? "buff_ad_exp" : ""; }

std::string sec_text(int32_t s) { return std::to_string(s) + "s"; }

// Entry 1 percent, entry 3 seconds left; a shorter array (a damaged save) runs no buff.
int32_t buff_entry(size_t i) {
    const auto& b = Buff::buff_ad_exp_arr;
    return i < b.size() ? b[i] : 0;
}

}  // namespace

std::shared_ptr<Game_buff_mc> Game_buff_mc::create() {
    auto strip = std::make_shared<Game_buff_mc>();
    strip->start();
    return strip;
}

Game_buff_mc::Game_buff_mc() { mouse_enabled = false; }

plat::Point Game_buff_mc::entry_origin(int k) {
    // Odd entries go left, even ones right, and the integer division gives both of a pair the same
    // row: 1 is at (5, 5), 2 at (111, 5), 3 at (5, 65) and 8 at (111, 185).
    return {k % 2 == 1 ? 5.0 : 111.0, 5.0 + 60.0 * ((k - 1) / 2)};
}

void Game_buff_mc::start() {
    fun_on = 1;
    build();
    frame_sub_ = plat::Frame_clock::subscribe([this] { buff_process(); });
    removed_sub_ = on_removed_from_stage([this] { take_down(); });
}

int32_t Game_buff_mc::seconds_of(int32_t type) { return type == 1 ? buff_entry(3) : 0; }

void Game_buff_mc::build() {
    remove_all_children();
    // All four arrays restart from their filler together, so that one index k means the same entry
    // in each.
    buff_type_arr.assign(1, 0);
    buff_sec_arr.assign(1, 0);
    icon_arr.assign(1, nullptr);
    sec_text_arr.assign(1, nullptr);
    if (buff_entry(1) > 0) {
        buff_type_arr.push_back(1);
        buff_sec_arr.push_back(seconds_of(1));
    }
    for (size_t k = 1; k < buff_type_arr.size() && k <= max_entries; ++k) {
        plat::Point at = entry_origin(int(k));
        auto icon = plat::Bitmap::create(icon_of(buff_type_arr[k]));
        icon->x = at.x;
        icon->y = at.y;
        add_child(icon);
        auto label = Text_mc::create(100, sec_text(buff_sec_arr[k]), Text::textfo24_whi, true, "", 1);
        label->x = at.x + icon->width() + 4;
        label->y = at.y + std::floor((icon->height() - label->height()) / 2);
        add_child(label);
        icon_arr.push_back(icon);
        sec_text_arr.push_back(label);
    }
}

void Game_buff_mc::buff_process() {
    if (!Game_run_flags::buff_refresh_yn) return;
    Game_run_flags::buff_refresh_yn = false;
    // The filler is not an entry, hence the size less one in the comparison below.
    const size_t running = buff_entry(3) > 0 ? 1 : 0;
    if (running != buff_type_arr.size() - 1) {
        build();
        return;
    }
    for (size_t k = 1; k < buff_type_arr.size(); ++k) {
        buff_sec_arr[k] = seconds_of(buff_type_arr[k]);
        sec_text_arr[k]->word(sec_text(buff_sec_arr[k]));
    }
}

void Game_buff_mc::take_down() {
    // The frame subscription has to go first: buff_type_arr keeps its entries here, so a later
    // buff_process would index past the shortened sec_text_arr.
    frame_sub_.reset();
    removed_sub_.reset();
    remove_all_children();
    icon_arr.assign(1, nullptr);
    sec_text_arr.assign(1, nullptr);
    fun_on = 2;
}
