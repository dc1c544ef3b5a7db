#pragma once
// The gem shop of skills: the shop skills still on offer on one page of 14, the selected one in
// the skill info panel with its price and a Buy button. A skill is on offer while its row is not
// bought and the hero does not hold it already (a skill held, however it came, is bought and is
// never charged for).
//
// A purchase with enough gems spends the price, marks the row bought, appends the skill to the
// hero's list switched off and marked new, writes the gems, the hero and the bought flags and
// flushes, then shows the offers again with nothing selected. Too few gems play forbid_sound
// and change nothing; the balance never goes below 0. When fun_on is 2 the creator rebuilds
// what shows the purse; the bonus sums are untouched (a bought skill starts switched off).
#include <cstdint>
#include <memory>
#include <vector>

#include "skills/game_skill_info_mc.h"
#include "ui/btn_mc.h"
#include "ui/coin_mc.h"
#include "ui/lower_board_page.h"
#include "ui/paged_grid.h"

class Game_shop_skill_mc : public ui::Lower_board_page {
public:
    Game_shop_skill_mc();
    ~Game_shop_skill_mc() override;

    static constexpr int per_page = 14;

    // Whether the hero's list holds the skill (from entry 1).
    static bool holds(int32_t skill_id);
    // Rows 1-9 whose skill is on offer, in row order; entry 0 the placeholder 0.
    static std::vector<int32_t> offer_rows();

    std::vector<int32_t> offers;  // rows of the skill-shop table, entry 0 the placeholder
    int32_t selected_row = 0;     // row of the table, 0 none
    std::unique_ptr<ui::Paged_grid> grid;
    std::unique_ptr<Game_skill_info_mc> panel;
    std::shared_ptr<Btn_mc> btn_buy;
    std::shared_ptr<Game_bottom_menu_mc> bottom_menu;

private:
    void fill(plat::Container& cell, int entry);
    void select(int cell, int entry);
    void close_panel();
    void purchase();
    void show_offers();
};
