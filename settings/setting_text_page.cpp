/*
 * Gives the text pages one shared placement for their scrolling panel, worked out from the page's
 * own board.
 */
#include "settings/setting_text_page.h"

namespace setting_text_page {

std::shared_ptr<ui::Drag_panel> add_panel(ui::Lower_board_page& page, int threshold) {
    const auto& b = *page.board;
    // A board of 640 by 900 gives a clip 560 wide and 718 high.
    auto panel = ui::Drag_panel::create({.clip_w = b.width() - 2 * side,
                                         .clip_h = b.height() - clip_top - clip_bottom,
                                         .threshold = threshold});
    panel->x = b.x + side;
    panel->y = b.y + clip_top;
    panel->hint_arrow->y += 6;
    page.sp_board->add_child(panel);
    return panel;
}

}  // namespace setting_text_page
