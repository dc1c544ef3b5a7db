#pragma once
// The two skill lists of the skill menu, one behaviour bound to a sale type: the evolution-skill
// list (always-on skills in their rarity colours, with the evolution-tree button) and the
// bought-skill list (skills from the gem shop, white while off and yellow while on, with the
// count of those on over the bought-skill slots and a switch under the info panel).
//
// Both list the hero's own skill entries (Glorb::glorb.skill_arr) in a paged grid of 14 and
// show the selected one in the skill info panel. What they change, each saved at once
// (save_game_glorb, then save_game_flush) before the screen goes on:
// - the first selection of a skill clears its new mark;
// - a switch turns the selected bought skill on or off. Switching on while as many bought
//   skills are on as there are slots (max_skill_2) is refused with forbid_sound: the slots
//   bought in the gem shop are what lets more of them work.
// The bonus sums are not recomputed here: the skill menu does it when the bought-skill list
// closes.
#include <cstdint>
#include <memory>
#include <vector>

#include "model/records.h"
#include "platform/display.h"
#include "skills/game_skill_info_mc.h"
#include "ui/btn_mc.h"
#include "ui/lower_board_page.h"
#include "ui/paged_grid.h"
#include "ui/text_mc.h"

class Game_skill_list_mc : public ui::Lower_board_page {
public:
    struct Binding {
        int32_t sale_type;  // 0 evolution skills, 1 bought skills
        bool switchable;    // the counter and the switch button
        bool tree;          // the evolution-tree button
        int32_t scene;      // tutorial scene at the first opening, 0 none
    };

    static constexpr int per_page = 14;
    // The grid, clear of the close X above it and of the page line and tree button below.
    static constexpr double grid_y = 808, cell_w = 328, cell_h = 44, pitch_y = 50;
    static constexpr double page_line_y = 1213;

    ~Game_skill_list_mc() override;

    // Bought skills that are on, over the whole skill list.
    static int32_t count_active();
    // Whether entry i of the hero's skill list belongs to this list (a known skill of its kind).
    bool lists(size_t i) const;

    const Binding binding;
    // Indexes into the hero's skill list, entry 0 the placeholder; built once at the opening.
    std::vector<size_t> content;
    int32_t active_count = 0;
    int32_t selected_entry = 0;  // entry of content, 0 none

    std::unique_ptr<ui::Paged_grid> grid;
    std::unique_ptr<Game_skill_info_mc> panel;
    std::shared_ptr<Btn_mc> btn_switch;
    std::shared_ptr<Text_mc> counter;
    std::shared_ptr<Btn_image_mc> btn_tree;

protected:
    explicit Game_skill_list_mc(const Binding& b);

private:
    const c_skill& skill(int entry) const;
    c_skill* entry_skill(int entry);
    void fill(plat::Container& cell, int entry);
    void select(int cell, int entry);
    void close_panel();
    void open_panel();
    void switch_skill();
    void write_counter();
};

class Game_skill_1_mc : public Game_skill_list_mc {
public:
    Game_skill_1_mc() : Game_skill_list_mc({.sale_type = 0, .switchable = false, .tree = true, .scene = 0}) {}
};

class Game_skill_2_mc : public Game_skill_list_mc {
public:
    Game_skill_2_mc() : Game_skill_list_mc({.sale_type = 1, .switchable = true, .tree = false, .scene = 7}) {}
};
