#pragma once
// The ability-point screen: the hero's unspent points placed on base max HP (50 a point), ATK and
// DEF (5 a point) in steps of 1, 10 or 100, pending until OK. It stands on the lower board of the
// page beneath (the hub's rest page or the battle page) and brings none of its own.
//
// What it guarantees its creator: when fun_on is 2 after OK, the pending points are applied
// through the hero's guarded setters (a failed check refuses only its own change), the hero
// record is written and flushed and battling_abi_change_yn is set, so a paused battle takes the
// new figures; after the close X nothing has changed. The creator rebuilds its figures.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display.h"
#include "ui/btn_mc.h"
#include "ui/lower_board_page.h"
#include "ui/text_mc.h"

class Game_ap_mc : public ui::Lower_board_page {
public:
    Game_ap_mc();
    void clear_vars() override;

    static constexpr int32_t hp_per_ap = 50, atk_per_ap = 5, def_per_ap = 5;
    static constexpr int32_t steps[4] = {0, 1, 10, 100};  // by block 1-3

    // Points still to place; never below 0.
    int32_t left() const;
    // Places points on stat 1 (HP), 2 (ATK) or 3 (DEF): the step, or what is left when that is
    // less. False (nothing placed) when no point is left.
    bool add_point(int32_t stat);

    // Ends the screen (fun_on 2), the board taken down.
    void leave_active();

    int32_t hp_num = 0, atk_num = 0, def_num = 0;
    int32_t ap_multi = 1;

    std::shared_ptr<Text_mc> lv_up_label, ap_label, hp_label, atk_label, def_label;
    std::shared_ptr<Btn_mc> btn_hp, btn_atk, btn_def, btn_ok;
    std::shared_ptr<Btn_image_mc> block_arr[4];  // 1-3; entry 0 unused

    // Layout, from the top of the lower board.
    static constexpr double left_x = 40;
    static constexpr double first_line_y = 40;
    static constexpr double stat_y = 125, stat_gap = 75;
    static constexpr double plus_x = 480;
    static constexpr double ok_y = 355;
    static constexpr double block_gap = 20;

private:
    void show_board();
    void rewrite_lines();
    void commit();
    std::string hp_text() const;
    std::string atk_text() const;
    std::string def_text() const;
};
