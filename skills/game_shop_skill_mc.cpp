/*
 * Offers are derived, not stored: the shop table is filtered by the bought flags and by the hero's
 * own skill list, and the grid shows the result. A tap on a cell opens the info panel and the Buy
 * button for one table row; a purchase then pays, records, saves and derives the offers anew. Grid
 * entries index the offers, whose values are rows of the table, so a tap is translated twice
 * before a skill id is reached.
 */
#include "skills/game_shop_skill_mc.h"


#include "core/data.h"
#include "core/lang.h"
#include "core/sud.h"
#include "core/text.h"
#include "model/glorb.h"
#include "model/shop.h"
#include "model/skill.h"
#include "skills/shop_parts.h"
#include "ui/layout.h"

namespace {

const c_base_shop_skill& row_of(int32_t r) { return skills::shop_row(Shop::base_shop_skill_arr, r); }

int32_t bought(int32_t r) { return skills::bought_flag(Shop::shop_skill_stat_arr, r); }

}  // namespace

bool Game_shop_skill_mc::holds(int32_t skill_id) {
    const auto& arr = Glorb::glorb.skill_arr;
    for (size_t i = 1; i < arr.size(); ++i)
        if (arr[i].idd == skill_id) return true;
    return false;
}

std::vector<int32_t> Game_shop_skill_mc::offer_rows() {
    // The filler at entry 0 lets grid entries count from 1; with rows 1 and 3 gone the list begins
    // 0, 2, 4.
    std::vector<int32_t> rows{0};
    for (int32_t r = 1; size_t(r) < Shop::base_shop_skill_arr.size(); ++r)
        if (bought(r) == 0 && !holds(row_of(r).contentt)) rows.push_back(r);
    return rows;
}

Game_shop_skill_mc::Game_shop_skill_mc() : Lower_board_page({.upper = true}) {
    skills::keep_in_boards(*this);
    offers = offer_rows();
    grid = std::make_unique<ui::Paged_grid>(*this, *sp_board, skills::shop_grid(per_page, false),
                                            [this] { return int(offers.size()) - 1; });
    grid->fill = [this](plat::Container& cell, int entry) { fill(cell, entry); };
    grid->on_cell = [this](int cell, int entry) {
        if (entry > 0) select(cell, entry);
    };
    show_offers();
}

Game_shop_skill_mc::~Game_shop_skill_mc() { close_panel(); }

void Game_shop_skill_mc::show_offers() {
    // The selection is dropped first: after a purchase the later offers move up, and the old cell
    // would stand for another skill.
    grid->select(0);
    grid->build();
    // A new bar with the new total.
    if (bottom_menu) sp_board->remove_child(bottom_menu);
    bottom_menu = Game_bottom_menu_mc::create();
    bottom_menu->y = ui::currency_bar_y;
    sp_board->add_child(bottom_menu);
}

void Game_shop_skill_mc::fill(plat::Container& cell, int entry) {
    if (entry <= 0 || size_t(entry) >= offers.size()) return;
    const int32_t id = row_of(offers[size_t(entry)]).contentt;
    skills::add_cell_name(cell, Skill::row(id).namee, Text::textfo28_whi, skills::shop_cell_h);
}

void Game_shop_skill_mc::select(int cell, int entry) {
    Sud::ok_sound.play(Sud::vocontrol_sound_tran);
    close_panel();
    grid->select(cell);
    selected_row = offers[size_t(entry)];
    const c_base_shop_skill& row = row_of(selected_row);
    panel = std::make_unique<Game_skill_info_mc>(row.contentt, row.price);
    boards->add_child(panel->root());
    btn_buy = skills::add_action_button(*boards, Lang::text_purchase);
    on_tap(btn_buy, [this] { purchase(); });
}

void Game_shop_skill_mc::close_panel() { skills::close_info(*boards, btn_buy, panel); }

// Payment is the last test of the condition, so a refusal on other grounds returns before pay_gems
// is called. Past that test nothing refuses any more, and both the flag and the skill are set
// before the first save.
void Game_shop_skill_mc::purchase() {
    const int32_t r = selected_row;
    const c_base_shop_skill& row = row_of(r);
    // Only an offer is sold: a row bought or a skill held is never charged for.
    if (r < 1 || bought(r) != 0 || holds(row.contentt) || !skills::pay_gems(row.price)) return;
    close_panel();
    skills::mark_bought(Shop::shop_skill_stat_arr, r);

    auto& skills = Glorb::glorb.skill_arr;
    if (skills.empty()) skills.emplace_back();  // the placeholder the list counts from
    c_skill s;
    s.idd = row.contentt;
    s.active_yn = false;
    s.new_yn = true;
    skills.push_back(s);
    // The verify value is asked for by index, so the entry has to be in the list already: added
    // after entries 0 to 3, it is entry 4.
    skills.back().verifyy = Glorb::get_skills_verify(int32_t(skills.size() - 1));

    Data::save_game_gems(Data::now_data);
    Data::save_game_glorb(Data::now_data);
    Data::save_game_shop_skill_stat(Data::now_data);
    // The flush comes last so that it covers the gems, the hero and the bought flags alike.
    Data::save_game_flush(Data::now_data);

    selected_row = 0;
    offers = offer_rows();
    show_offers();
}
