#pragma once
// What one stone effect does: its name, its description and the value the selected stone gives
// it, on the upper board laid 300 px down over a dark cover. It changes and saves nothing.
//
// The creator adds root() at the origin over its whole display with open_child; the first tap
// anywhere that is no drag of the content plays cancel_sound and ends it (fun_on 2). Content
// taller than the 700 px clip scrolls by vertical drag with the hint arrow until its end is in
// view; a release after 10 px of movement is a drag, not a tap.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display.h"
#include "ui/drag_panel.h"
#include "ui/screen.h"

class Game_eq_effect_info_mc : public ui::Screen {
public:
    // An id outside 1 to 16 shows no name and no description.
    Game_eq_effect_info_mc(int32_t effect_id, double effect_value);
    void clear_vars() override;

    static constexpr double board_y = 300, clip_h = 700, margin = 40;

    // The value line's number: plain decimals, a whole value without a point; a value that is
    // not a finite number (a damaged save) reads 0.
    static std::string value_text(double v);

    std::shared_ptr<plat::Shape> cover;
    std::shared_ptr<plat::Bitmap> board;
    std::shared_ptr<ui::Drag_panel> panel;
};
