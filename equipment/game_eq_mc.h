#pragma once
// A stone inventory: the owned stones of one kind on a paged grid of 15 over the lower board,
// the info panel of the selected stone over the upper board, and what the player does with
// stones: equip or unequip, lock, mark with a pearl, sell one, sell all that are neither
// equipped nor locked. The three kinds are one screen bound three ways (Eq_binding); the
// screens of game_eq_1_mc.h to game_eq_3_mc.h only bind.
//
// What it guarantees its creator (the resting hub): it ends only through its close X; when
// fun_on is 2 every change made on it is in the model, written by its topic writer (the hero
// for the equipped serial, the purse for coins, the shop items for pearls, the kind's list for
// its stones) and flushed, so nothing is pending. The kind's equipped serial may have changed,
// stones of the kind may be gone, locked or pearl-marked, coins may have grown and pearls
// shrunk. It sets no dirty flag and recomputes no bonus: the creator recomputes the stone
// bonuses (Glorb::re_count_abi_bonus_eq) and rebuilds its board.
//
// The equipped stone of the kind is the first stone from entry 1 whose serial is the hero's
// equipped serial, as for the stats and the hub: a serial of 0 or below, or one that matches no
// stone (a damaged save), means none is equipped, so no cell is marked and the slot is empty.
// A stone from a damaged save still shows, opens and sells: a picture number outside 1 to 3
// shows picture 1, an effect id outside 1 to 16 has no chip, an effect level outside 1 to 10
// shows no numeral.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/eq.h"
#include "model/records.h"
#include "platform/display.h"
#include "ui/btn_mc.h"
#include "ui/coin_mc.h"
#include "ui/drag_panel.h"
#include "ui/layout.h"
#include "ui/lower_board_page.h"
#include "ui/paged_grid.h"
#include "ui/text_mc.h"

// What tells the three inventories apart.
struct Eq_binding {
    int32_t kind = 0;                                   // 1 ATK, 2 DEF, 3 HP
    Stone_list* list = nullptr;                         // Eq::eq_1_arr ...
    int32_t c_glorb::*equipped = nullptr;               // &c_glorb::eq_1 ...
    const std::vector<plat::Image_ptr>* pics = nullptr;  // Eq_1_pic::pic_arr ...
    void (*save_list)(int) = nullptr;                   // Data::save_game_eq_1 ...
    const char* value_label = "";                       // "ATK " ...
};

class Game_eq_mc : public ui::Lower_board_page {
public:
    explicit Game_eq_mc(const Eq_binding& binding);
    void clear_vars() override;

    static constexpr int per_page = 15, columns = 5;
    static constexpr int sale_price = 20;  // coins a stone
    // The grid: square cells, centred on the stage below the close X.
    static constexpr double cell_size = 120, cell_pitch = 124;
    static constexpr double grid_x = (ui::s_width - (columns - 1) * cell_pitch - cell_size) / 2;
    static constexpr double grid_y = ui::lower_y + 110;
    static constexpr double page_y = ui::lower_y + 528;  // the page number's centre line
    static constexpr double arrow_gap = 72;               // stage centre to each arrow's centre
    // The info panel on the upper board: its bottom row of buttons, the clip of its content
    // above that row (so chips that scroll never run under the buttons), and where chips flow.
    static constexpr double row_bottom = ui::lower_y - 50, row_h = 110;
    static constexpr double clip_top = 4, clip_h = row_bottom - row_h - 10 - clip_top;
    static constexpr double chip_x = 40, chip_y = 150, chip_wrap_x = 20, chip_h = 40,
                            chip_row = 50, chip_gap = 4, chip_pad = 10;

    const Eq_binding bind;

    // The stones proper: entries 1 to count() of the list.
    int count() const;
    // Entry of the equipped stone, 0 for none.
    size_t equipped_entry() const;
    // The selected entry (0 none) and its stone (nullptr none).
    int32_t select_num = 0;
    const c_eq* selected_stone() const;
    // The selected stone, to be changed (noted in its list as changed); nullptr none.
    c_eq* edit_selected_stone();

    plat::Container_ptr sp_layer;  // all the screen draws, kept as one picture
    std::unique_ptr<ui::Paged_grid> grid;
    std::shared_ptr<Btn_mc> btn_sell_all;

    // The info panel of the selected stone; all null while nothing is selected.
    plat::Container_ptr sp_info;
    std::shared_ptr<ui::Drag_panel> info_panel;
    std::shared_ptr<Text_mc> name_text, value_text;
    // One chip per effect shown, in index order, with the effect index k it stands for.
    struct Chip {
        plat::Container_ptr node;
        size_t k = 0;
    };
    std::vector<Chip> chip_arr;
    std::shared_ptr<Btn_mc> btn_equip;
    std::shared_ptr<Btn_image_mc> btn_lock, btn_pearl, btn_sell;
    std::shared_ptr<Text_mc> pearl_text;

    // A chip's text: the effect's name, a space and the level's numeral; "" for an effect id
    // outside the table (no chip), the name alone for a level outside it.
    static std::string chip_text(int32_t effect_id, int32_t effect_lv);
    // The Roman numeral of an effect level 1 to 10, "" outside.
    static std::string roman(int32_t lv);

private:
    void fill_cell(plat::Container& cell, int entry);
    void tap_cell(int cell, int entry);
    void show_info();
    void close_info();
    // Panel and grid again for the same page and selection.
    void rebuild();
    // Nothing selected, the grid alone.
    void grid_only();
    void save_list_flush();

    void tap_chip(size_t k);
    void tap_equip();
    void tap_lock();
    void tap_pearl();
    void tap_sell();
    void tap_sell_all();
};
