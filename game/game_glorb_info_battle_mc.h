#pragma once
// The battle page's working surface: the arena in the upper half, and on the lower board the
// hero's current figures, the AP, ranking, leave, idle and shop buttons, the currency bar and,
// when an experience ad may be watched, its chest. Every screen it opens pauses the battle
// until it has ended; the content group is built again, with fresh figures, after each.
#include <cstdint>
#include <memory>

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
    static constexpr double left_x = 40;
    static constexpr double right_x = 720 / 2 + 40;
    static constexpr double button_gap = 20;

    bool show_ad_btn_yn = false;
    int32_t ad_type = 0;

    // The figures as the panel writes them.
    static std::string hp_text();
    static std::string atk_text();
    static std::string def_text();
    static std::string exp_text();
    static std::string lv_text();

    // Whether an experience ad may be offered now (after the daily reset of the ad counters).
    static bool judge_show_ad_btn();

    plat::Container_ptr sp_arena, sp_content;
    std::unique_ptr<Game_battle_mc> Loading_battle_mc;  // the arena
    std::shared_ptr<Text_mc> hp_label, ap_label, atk_label, def_label, exp_label, lv_label,
        evo_label;
    std::shared_ptr<Btn_mc> btn_ap, btn_ranking, btn_leave, btn_idle, btn_shop;
    std::shared_ptr<Game_bottom_menu_mc> Loading_bottom_menu_mc;
    std::shared_ptr<Chest_reward_mc> chest;

private:
    void build_arena();
    void show_board();
    void clear_board();
    void rewrite_texts();
    void leave();
    template <class T>
    void open_screen();
    void tap_chest();
    void remove_chest();
};
