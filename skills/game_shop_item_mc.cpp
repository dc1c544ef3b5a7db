/*
 * Sells catalogue rows from a paged grid. Tapping a cell selects its row and opens the info panel
 * with a Buy button; a page change closes both and clears selected_row. Buying runs in a fixed
 * order: the refusals, the payment, the effect of the row, the bought flag, then the saves with
 * one flush at the end. selected_row links the panel to the purchase, and the bought flags feed
 * both the refusals and the colour of the names.
 */
#include "skills/game_shop_item_mc.h"

#include <limits>

#include "core/data.h"
#include "core/lang.h"
#include "core/sud.h"
#include "core/text.h"
#include "model/enemy.h"
#include "model/eq.h"
#include "model/game_run_flags.h"
#include "model/glorb.h"
#include "model/idle.h"
#include "model/shop.h"
#include "skills/shop_parts.h"
#include "ui/game_run_popups.h"
#include "ui/layout.h"

namespace {

// Adds in 64 bits and caps the sum, so 2147483640 plus 40 gives 2147483647 instead of overflowing.
int32_t plus(int32_t v, int32_t n) {
    const int64_t s = int64_t(v) + n;
    return s > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : int32_t(s);
}

const c_base_shop_item& row_of(int32_t r) { return skills::shop_row(Shop::base_shop_item_arr, r); }

}  // namespace

int32_t Game_shop_item_mc::bought(int32_t r) { return skills::bought_flag(Shop::shop_item_stat_arr, r); }

Game_shop_item_mc::Game_shop_item_mc() : Lower_board_page({.upper = true}) {
    skills::keep_in_boards(*this);
    // Entry 0 is no item, so a table of 17 entries counts as 16 rows, shown as pages of 10 and 6.
    grid = std::make_unique<ui::Paged_grid>(*this, *sp_board, skills::shop_grid(per_page, true, page_line_y),
                                            [] { return int(Shop::base_shop_item_arr.size()) - 1; });
    grid->fill = [this](plat::Container& cell, int row) { fill(cell, row); };
    grid->on_cell = [this](int cell, int row) {
        if (row > 0) select(cell, row);
    };
    grid->on_page_change = [this] {
        close_panel();
        selected_row = 0;
    };
    grid->build();

    bottom_menu = Game_bottom_menu_mc::create();
    bottom_menu->y = ui::currency_bar_y;
    sp_board->add_child(bottom_menu);

    every_frame([this] {
        if (buy_pause_ > 0) --buy_pause_;
    });
}

// Runs before the base class is destroyed, so boards is still there to take the panel and button
// off.
Game_shop_item_mc::~Game_shop_item_mc() { close_panel(); }

void Game_shop_item_mc::fill(plat::Container& cell, int r) {
    if (r <= 0) return;
    const c_base_shop_item& row = row_of(r);
    // Only a once-only row turns yellow; a repeatable one stays white even with its bought flag
    // set.
    const bool done = !row.repeat_yn && bought(r) == 1;
    skills::add_cell_name(cell, row.namee, done ? Text::textfo28_yel : Text::textfo28_whi, skills::shop_cell_h);
}

void Game_shop_item_mc::select(int cell, int r) {
    Sud::ok_sound.play(Sud::vocontrol_sound_tran);
    // Comes before the new selection so that boards holds at most one panel and one Buy button.
    close_panel();
    grid->select(cell);
    selected_row = r;
    open_panel();
}

void Game_shop_item_mc::open_panel() {
    panel = std::make_unique<Game_item_info_mc>(selected_row, row_of(selected_row).price);
    boards->add_child(panel->root());
    btn_buy = skills::add_action_button(*boards, Lang::text_purchase);
    on_tap(btn_buy, [this] { purchase(); });
}

void Game_shop_item_mc::close_panel() { skills::close_info(*boards, btn_buy, panel); }

// Shows its popups as a side effect, so call it only for a real attempt to buy. True stops the
// purchase before any gems are spent.
bool Game_shop_item_mc::refused(int32_t r) {
    const c_base_shop_item& row = row_of(r);
    auto& popup = *Game_run_popups::Msg_free_x;
    if (!row.repeat_yn && bought(r) == 1) {
        popup.show_message(Lang::text_no_more_buy);
        return true;
    }
    if (r == 1 && Idle::coin_produce_lv <= 0) {
        popup.show_message(Lang::text_no_production_now);
        return true;
    }
    if (r == 2) {
        // Both reasons stack, the level cap's on top.
        bool no = false;
        if (Idle::exp_produce_lv <= 0) {
            popup.show_message(Lang::text_no_production_now);
            no = true;
        }
        if (Glorb::glorb.lv >= Glorb::glorb.max_lv) {
            popup.show_message(Lang::text_max_lv_exp_notice);
            no = true;
        }
        return no;
    }
    return false;
}

void Game_shop_item_mc::purchase() {
    const int32_t r = selected_row;
    const c_base_shop_item& row = row_of(r);
    // The order matters: pay_gems stands last because it spends, so the pause and the refusals
    // must have passed before it is reached.
    if (r < 1 || buy_pause_ > 0 || refused(r) || !skills::pay_gems(row.price)) return;
    Game_run_flags::gem_change_yn = true;
    apply(r);
    skills::mark_bought(Shop::shop_item_stat_arr, r);
    // apply has already called the writers for what the row changed; the gems and flags join them
    // here, ahead of the single flush.
    Data::save_game_gems(Data::now_data);
    Data::save_game_shop_item_stat(Data::now_data);
    Data::save_game_flush(Data::now_data);
    buy_pause_ = buy_pause_frames;

    if (!row.repeat_yn) {
        // The name turns yellow; the row stays selected with its panel.
        const int cell = grid->selected();
        // build fills the cells again, and fill reads the flag set above. The cell number is kept
        // from before so the same cell can be selected afterwards.
        close_panel();
        grid->build();
        grid->select(cell);
        open_panel();
    }
}

void Game_shop_item_mc::apply(int32_t r) {
    const int n = Data::now_data;
    switch (r) {
        case 1:
            // The amount is worked out afresh from the present output level, not taken from the
            // text in the panel.
            Shop::add_coin(Game_item_info_mc::pack_amount(1));
            Game_run_flags::coin_change_yn = true;
            break;
        case 2:
            Glorb::add_exp(Game_item_info_mc::pack_amount(2));
            // Follows add_exp so the new experience counts towards levels, and comes before the
            // save so that both are stored.
            Glorb::lv_up();
            Data::save_game_glorb(n);
            break;
        case 3: case 4: case 5:
            // Rows 3, 4 and 5 map to kinds 1, 2 and 3: row 4 creates ten stones of kind 2 and
            // calls only save_game_eq_2.
            for (int i = 0; i < 10; ++i) Eq::create_eq(r - 2, Enemy::enemy_lv);
            if (r == 3) Data::save_game_eq_1(n);
            if (r == 4) Data::save_game_eq_2(n);
            if (r == 5) Data::save_game_eq_3(n);
            break;
        case 6:
            Shop::add_shop_pearl_num(1);
            Data::save_game_shop_item_data(n);
            break;
        case 7:
            Glorb::reset_glorb_ap();
            Data::save_game_glorb(n);
            Data::save_game_shop_item_data(n);
            break;
        // Six separate rows share this effect, so each one bought raises the same max_skill_2 by
        // 1.
        case 8: case 9: case 10: case 11: case 12: case 13:
            Glorb::glorb.max_skill_2 = plus(Glorb::glorb.max_skill_2, 1);
            Data::save_game_glorb(n);
            break;
        case 14:
            Shop::ap_bonus = plus(Shop::ap_bonus, 1);
            Data::save_game_shop_item_data(n);
            break;
        case 15:
            Shop::battle_coin_bonus = plus(Shop::battle_coin_bonus, 40);
            Data::save_game_shop_item_data(n);
            break;
        case 16:
            Shop::battle_exp_bonus = plus(Shop::battle_exp_bonus, 40);
            Data::save_game_shop_item_data(n);
            break;
        default:
            break;
    }
}
