#pragma once
// The battle page's working surface: the arena in the upper half, and on the lower board the
// hero's current figures, the AP, ranking, leave, idle and shop buttons, the currency bar and,
// when an experience ad may be watched, its chest. Every screen it opens pauses the battle
// until it has ended; the content group is built again, with fresh figures, after each.
#include <cstdint>
#include <memory>

#include "hero/figure_board.h"
#include "platform/display.h"
#include "ui/btn_mc.h"
#include "ui/coin_mc.h"
#include "ui/screen.h"
#include "ui/text_mc.h"

class Chest_reward_mc;
class Game_battle_mc;

class Game_glorb_info_battle_mc : public ui::Screen {
public:
    Game_glorb_info_battle_mc();
    ~Game_glorb_info_battle_mc() override;
    void clear_vars() override;

    static constexpr int32_t lower_y = 700;
    static constexpr double left_x = hero::Figure_board::left_x;
    static constexpr double button_gap = 20;

    bool show_ad_btn_yn = false;
    int32_t ad_type = 0;

    // Whether an experience ad may be offered now (after the daily reset of the ad counters).
    static bool judge_show_ad_btn();

    plat::Container_ptr sp_arena, sp_content;
    std::unique_ptr<Game_battle_mc> Loading_battle_mc;  // the arena
    hero::Figure_board figures;
    std::shared_ptr<Btn_mc> btn_ranking, btn_leave, btn_idle, btn_shop;
    std::shared_ptr<Game_bottom_menu_mc> Loading_bottom_menu_mc;
    std::shared_ptr<Chest_reward_mc> chest;

private:
    void build_arena();
    void show_board();
    void clear_board();
    void leave();
    template <class T>
    void open_screen();
    void tap_chest();
    void remove_chest();
};
