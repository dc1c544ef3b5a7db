#pragma once
// The gem shop of items: the sixteen catalogue rows in a paged grid of ten, the selected one in
// the item info panel with a Buy button. Once-only rows already bought show in yellow and are
// refused with a popup, as are the coin and experience packs while their output level is 0 and
// the experience pack at the level cap; too few gems play forbid_sound. Nothing is spent then.
//
// A purchase spends the price, applies the row (coins; experience with every level-up it pays
// for; ten new stones of a kind at the enemy level; a pearl; the AP reset; a bought-skill slot;
// an AP per level-up; the battle coin or experience bonus), marks the row bought, and writes
// what it changed (the topic writers of the hero, a stone kind or the shop data, then the gems
// and the bought flags) and flushes before the screen goes on. The balance never goes below 0.
// After a purchase Buy waits `buy_pause_frames` before it answers again, so a double tap buys
// once; buying the same pack again and again at a player's pace still works.
//
// When fun_on is 2 the creator rebuilds what shows the hero's figures and the purse; the stat
// bonus sums are untouched (nothing bought changes a skill, a stone worn or the form).
#include <cstdint>
#include <memory>

#include "skills/game_item_info_mc.h"
#include "ui/btn_mc.h"
#include "ui/coin_mc.h"
#include "ui/lower_board_page.h"
#include "ui/paged_grid.h"

class Game_shop_item_mc : public ui::Lower_board_page {
public:
    Game_shop_item_mc();
    ~Game_shop_item_mc() override;

    static constexpr int per_page = 10;
    static constexpr double page_line_y = 1136;  // above the currency bar
    static constexpr int buy_pause_frames = 18;  // half a second

    // The bought flag of row r (0 outside the table).
    static int32_t bought(int32_t r);

    int32_t selected_row = 0;  // 0 none
    std::unique_ptr<ui::Paged_grid> grid;
    std::unique_ptr<Game_item_info_mc> panel;
    std::shared_ptr<Btn_mc> btn_buy;
    std::shared_ptr<Game_bottom_menu_mc> bottom_menu;

private:
    void fill(plat::Container& cell, int row);
    void select(int cell, int row);
    void open_panel();
    void close_panel();
    void purchase();
    // The refusal popups of row r; whether any was shown.
    bool refused(int32_t r);
    void apply(int32_t r);

    int buy_pause_ = 0;
};
