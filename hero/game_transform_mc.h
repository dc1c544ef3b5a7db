#pragma once
// The form screen: the hero's 15 forms two a page (a locked one as a silhouette, an unlocked
// one still unseen with the "new" badge); a tap on a form shows its name and power on the upper
// board with an OK that puts it on.
//
// What it guarantees its creator when fun_on is 2:
// - A form tapped while unlocked and new has lost its new mark, stored and flushed at the tap
//   (save_game_glorb_open), whether or not the player then chose it.
// - After OK on an unlocked form the hero wears it (glorb.typee), the hero topic is written and
//   flushed (a phone may kill the game without an end event), and change_glorb_yn is set so the
//   rest page swaps the hero's picture. The creator recomputes the form bonus
//   (Glorb::re_count_abi_bonus_glorb); this screen recomputes nothing.
// - The close X changes nothing.
// On creation it starts tutorial scene 9 once (its seen flag 0, no scene running).
#include <cstdint>
#include <memory>

#include "platform/display.h"
#include "ui/btn_mc.h"
#include "ui/lower_board_page.h"
#include "ui/paged_grid.h"
#include "ui/text_mc.h"

class Game_transform_mc : public ui::Lower_board_page {
public:
    Game_transform_mc();

    static constexpr int per_page_num = 2;
    static constexpr double cell_w = 280, cell_h = 240, cell_pitch = 320;
    static constexpr double cells_y = ui::lower_y + 120;
    static constexpr double page_line_y = ui::lower_y + 490;  // the page number's centre line
    static constexpr double panel_margin = 40;

    // Takes the screen down; fun_on 2.
    void leave_active();

    int32_t selected_form() const { return check_form_; }
    bool show_info_yn() const { return info_panel != nullptr; }

    std::unique_ptr<ui::Paged_grid> grid;
    // The info panel on the upper board, nullptr while none shows.
    plat::Container_ptr info_panel;
    std::shared_ptr<Text_mc> name_text, dsc_text;
    std::shared_ptr<Btn_mc> btn_ok;

private:
    void fill_cell(plat::Container& cell, int form);
    void choose_cell(int cell, int form);
    void show_info(int form);
    void close_info();
    void choose_form();

    int32_t check_form_ = 0;  // the selected form, 0 for none
};
