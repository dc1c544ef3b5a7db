#pragma once
// What the skill lists and the two gem shops share: the action button beside an info panel and
// the text grid of the shops.
#include "skills/game_skill_info_mc.h"
#include "ui/btn_mc.h"
#include "ui/layout.h"
#include "ui/lower_board_page.h"
#include "ui/paged_grid.h"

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

}  // namespace skills
