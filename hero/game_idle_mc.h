#pragma once
// The idle-income screen of the battle panel: the coin and experience stores with their Collect
// buttons, and the four idle upgrades bought for coins, each explained on the upper board when
// its cell is tapped. Production, caps and offline income are the model's (Idle).
//
// What it guarantees its creator: every collect and level-up is written (idle group with the
// purse or the hero) and flushed before its tap ends, and the currency bar's flag is set; a
// failed anti-tamper check stops that action alone (the save flagged) and the screen still takes
// taps, so it can always be left. The close X changes nothing. The creator rebuilds its figures
// (an experience collect may have levelled the hero up).
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display.h"
#include "ui/btn_mc.h"
#include "ui/coin_mc.h"
#include "ui/lower_board_page.h"
#include "ui/paged_grid.h"
#include "ui/text_mc.h"

class Game_idle_mc : public ui::Lower_board_page {
public:
    Game_idle_mc();
    ~Game_idle_mc() override;
    void clear_vars() override;

    // The store as shown: thousands groups, a point and exactly two decimals, both parts taken
    // from the store rounded to hundredths (12.05 shows 12.05, 1000.5 shows 1,000.50).
    static std::string store_text(double v);

    // Upgrade u (1 coin rate, 2 exp rate, 3 coin storage, 4 exp storage).
    static int32_t level_of(int32_t u);
    static int32_t max_level_of(int32_t u);
    static double cost_of(int32_t u);  // coins for level L + 1: (L + 1)^2 x 50
    // The value a level stands for: "L x L x 50/hour" or "120 + 10 L min", in the language.
    static std::string value_text(int32_t u, int32_t lv);

    // The actions of the buttons, each ending in a save and a flush; false when refused (too
    // few coins, at the maximum, a failed check).
    bool lv_up(int32_t u);
    void collect_coin();
    void collect_exp();

    void leave_active();

    int32_t point_i_order = 0, point_item_order = 0;
    bool show_info_yn = false, can_lv_up_yn = true;
    int32_t count_i = 0;

    std::shared_ptr<Text_mc> coin_store_label, exp_store_label;
    std::shared_ptr<Btn_mc> btn_get_coin, btn_get_exp, btn_lv_up;
    std::shared_ptr<Game_bottom_menu_mc> bottom_menu;
    std::unique_ptr<ui::Paged_grid> grid;
    plat::Container_ptr sp_info;
    std::shared_ptr<Text_mc> info_name, info_dsc, info_now, info_next, info_cost_none;
    std::shared_ptr<Coin_mc> info_cost;

    // Layout.
    static constexpr double left_x = 40;
    static constexpr double store_y = 30, store_gap = 95;   // from lower_y
    static constexpr double collect_scale = 0.8;
    static constexpr double cells_y = 215, cell_w = 305, cell_h = 84, cell_gap = 30;
    static constexpr double info_margin = 40;

private:
    void show_info(int32_t u);
    void hide_info();
    void rewrite_stores();
    std::string coin_line() const;
    std::string exp_line() const;
};
