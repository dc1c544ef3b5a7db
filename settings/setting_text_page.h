#pragma once
// Where the text pages of the settings (contact, credits, update history) scroll: a clip inside
// the lower board's margins that starts below the close X and ends above the hint arrow, which
// stands clear of the board's lower rim.
#include <memory>

#include "ui/drag_panel.h"
#include "ui/lower_board_page.h"

namespace setting_text_page {

inline constexpr double side = 40;          // the board's margin left and right
inline constexpr double clip_top = 116;     // from the board's top: below the close X
inline constexpr double clip_bottom = 66;   // from the board's bottom: the arrow and the rim

// The page's panel, placed and added to its content layer; threshold as for Drag_panel.
std::shared_ptr<ui::Drag_panel> add_panel(ui::Lower_board_page& page, int threshold);

}  // namespace setting_text_page
