#pragma once
// Where the boards of a full screen lie. A screen is split at lower_y: the upper board
// (`board_upper`, from the top) carries information panels, the lower board (`board_menu`,
// from lower_y) menus, grids, buttons and the settings pages.
#include "core/main.h"
#include <cmath>
#include <memory>

#include "platform/display.h"

namespace ui {

inline constexpr int s_width = Main::s_width;
inline constexpr int s_height = Main::s_height;
inline constexpr int lower_y = Main::lower_y;

inline constexpr plat::Rect upper_board{0, 0, s_width, lower_y};
inline constexpr plat::Rect lower_board{0, lower_y, s_width, s_height - lower_y};
inline constexpr plat::Point lower_board_origin{0, lower_y};

// The currency bar lies across the bottom of the lower board.
inline constexpr int currency_bar_h = 100;
inline constexpr int currency_bar_y = s_height - currency_bar_h;

// x that centres a node of width w on the stage, on a whole pixel.
inline double centre_x(double w) { return std::floor((s_width - w) / 2); }

// A node that shows but never takes a tap itself, so a tap on it reaches what lies beneath
// (labels over buttons and boards).
template <class N>
const std::shared_ptr<N>& no_taps(const std::shared_ptr<N>& node) {
    node->mouse_enabled = false;
    node->mouse_children = false;
    return node;
}

}  // namespace ui
