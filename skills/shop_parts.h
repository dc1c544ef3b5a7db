#pragma once
// What the skill lists and the two gem shops share: the info panel with its action button, the
// names in their grids, the text grid of the shops, and the shops' rows, bought flags and price.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "skills/game_skill_info_mc.h"
#include "ui/btn_mc.h"
#include "ui/layout.h"
#include "ui/lower_board_page.h"
#include "ui/paged_grid.h"
#include "ui/text_mc.h"

namespace skills {

// Everything the page shows but its close X goes into the page's kept picture of its boards:
// drawn as one opaque copy a frame, made again only after a tap has changed something in it.
inline void keep_in_boards(ui::Lower_board_page& page) { page.boards->add_child(page.sp_board); }

// Switch or Buy: at the stage's right edge, its bottom on the info panel's bottom edge, just
// above the lower board.
inline void place_action_button(Btn_mc& b) {
    b.x = ui::s_width - 16 - b.width();
    b.y = Game_skill_info_mc::bottom_y - b.height();
}

// That button on the boards; the page answers its taps.
inline std::shared_ptr<Btn_mc> add_action_button(plat::Container& boards, const std::string& label) {
    auto b = Btn_mc::create(1, label);
    place_action_button(*b);
    boards.add_child(b);
    return b;
}

// Takes the action button and the info panel off the boards; taken off the display, the panel
// tears itself down.
template <class Panel>
void close_info(plat::Container& boards, std::shared_ptr<Btn_mc>& button, std::unique_ptr<Panel>& panel) {
    if (button) boards.remove_child(button);
    button.reset();
    if (panel) boards.remove_child(panel->root());
    panel.reset();
}

// A grid cell's name, 10 px in and centred on the cell's height; it takes no taps.
inline std::shared_ptr<Text_mc> add_cell_name(plat::Container& cell, const std::string& text,
                                              const plat::Text_format& font, double cell_h) {
    auto name = ui::no_taps(Text_mc::create(0, text, font, true, "", 1));
    name->x = 10;
    name->y = std::floor((cell_h - name->height()) / 2);
    cell.add_child(name);
    return name;
}

// The shops' grid: two columns of names, the left one 20 px from the edge and the right one
// half the stage further, with a faint highlight. The first row starts below the close X and
// the rows are close enough for the page line to clear the last; the highlight stays inside
// the board's rim.
inline constexpr double shop_grid_y = ui::lower_y + 112, shop_cell_h = 48, shop_pitch_y = 56;
inline ui::Paged_grid::Options shop_grid(int per_page, bool paged, double controls_y = 0) {
    return {.per_page = per_page, .columns = 2, .x = 20, .y = shop_grid_y,
            .cell_w = ui::s_width / 2.0 - 32, .cell_h = shop_cell_h, .pitch_x = ui::s_width / 2.0,
            .pitch_y = shop_pitch_y, .controls = paged, .controls_y = controls_y};
}

// Row r of a shop's table, a default row outside it (row 0 is the placeholder).
template <class Row>
const Row& shop_row(const std::vector<Row>& table, int32_t r) {
    static const Row none;
    return r >= 1 && size_t(r) < table.size() ? table[size_t(r)] : none;
}

// The bought flag of row r, 0 outside the flags.
inline int32_t bought_flag(const std::vector<int32_t>& flags, int32_t r) {
    return r >= 1 && size_t(r) < flags.size() ? flags[size_t(r)] : 0;
}

// Row r marked bought, the flags grown to hold it.
inline void mark_bought(std::vector<int32_t>& flags, int32_t r) {
    if (flags.size() <= size_t(r)) flags.resize(size_t(r) + 1, 0);
    flags[size_t(r)] = 1;
}

// Spends a price in gems with manyhappen_sound. Nothing is spent, and false returned, from a
// purse that fails its check (the hero's figures zeroed) or that holds too few (forbid_sound).
bool pay_gems(int32_t price);

}  // namespace skills
