#pragma once
// The two pages the in-game host alternates, the transition laid over the start of each, and
// the rate-the-game prompt shown over a rest page. The host makes each, polls its fun_on and
// removes it at 2.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display.h"
#include "ui/screen.h"

class Game_glorb_info_mc;
class Game_glorb_info_battle_mc;

// Advances the run's background counter (Game_time::now_bg_type): 1, 2, 1, ...; the new value.
int32_t next_bg_type();

// The rest background, the hero in its current form, the lower board and the resting hub; ends
// when the hub does (its Battle button).
class Game_rest_page_mc : public ui::Screen {
public:
    Game_rest_page_mc();
    void clear_vars() override;

    int32_t bg_type = 0;
    std::shared_ptr<plat::Bitmap> bg_upper, glorb_pic, bg_menu, board_menu;

    // Where the hero stands: its bottom on the rest background's ground line.
    static constexpr double glorb_x = 80;
    static constexpr double ground_y = 630;

private:
    void show_glorb();
};

// The battle background, the lower board and the battle panel; ends when the panel does (its
// leave button).
class Game_battle_page_mc : public ui::Screen {
public:
    Game_battle_page_mc();
    void clear_vars() override;

    int32_t bg_type = 0;
    std::shared_ptr<plat::Bitmap> bg_upper, bg_menu, board_menu;
};

// A grid of 385 black blocks over a faint full-stage cover that dissolves, 11 random blocks a
// frame, in 35 frames; the cover takes every tap until then.
class Trans : public ui::Screen {
public:
    Trans();

    static constexpr int block_w = 64, block_h = 36;
    static constexpr int columns = 720 / block_w;  // 11
    static constexpr int rows = 1280 / block_h;    // 35
    static constexpr int block_count = columns * rows;

    std::shared_ptr<plat::Shape> cover;
    plat::Container_ptr grid;
    std::vector<std::shared_ptr<plat::Shape>> block_arr;  // 1-based; entry 0 a filler
    std::vector<int32_t> show_arr;                         // blocks still shown; entry 0 a filler
    int32_t remove_num = 0;

private:
    void trans_process();
};

// "Rate the game?": yes opens the store page and pays 2000 gems (once: rank_phase 9); cancel
// leaves the phase the host set.
class Rank_game : public ui::Screen {
public:
    Rank_game();
    static constexpr int32_t reward_gems = 2000;
};

// When a battle page ends: the phase a rate prompt shown now moves rank_phase to (1 at level 40
// from phase 0, 2 at level 80 from phase 1), or 0 for no prompt (build type 1, phases 2 and 9).
int32_t rank_prompt_phase(int32_t platform, int32_t rank_phase, int32_t lv);

// The store page of the build type; nothing on desktop builds.
void open_store_page();
