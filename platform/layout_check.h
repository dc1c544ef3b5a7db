#pragma once
// The layout check of the script driver (check-layout): what a player would see as a broken
// screen among the texts now drawn.
//
// Only reachable texts are judged (driver.h): a text under a cover that catches taps is neither
// checked nor compared with the texts above the cover. Each is measured by its ink: the box of
// its glyph pixels that are at least half opaque, as the body is drawn (the outline halo
// around it is not ink), inside every clip and the stage, so a label in a scroll clip counts
// only its visible part.
//
// - Its board is the last picture drawn before it (a bitmap, or a fill of a shape) that is drawn
//   at least half opaque (at the alpha it is drawn with) under the ink's centre, so a badge at
//   an icon's transparent corner lies on the cell beneath. The board's extent is the box of its
//   pixels that are at least half opaque, inside every clip: the opaque extent, not the
//   picture's box, tells a board's rim, since buttons and boards carry a transparent margin
//   round their rim. With no such picture the stage is the board. The ink must lie wholly
//   inside its board's extent.
// - No two reachable texts' inks share a pixel.
// A node marked floating (display.h) floats over the scene by design, as a damage number: no
// text of it is judged and no picture of it is a board.
#include <string>
#include <vector>

#include "platform/display.h"

namespace plat {

struct Layout_fault {
    std::string message;  // names the text, and the board or the other text, with their boxes
};

// Faults of the texts drawn now, in drawing order; empty when the layout is sound.
std::vector<Layout_fault> layout_faults();

// Boxes for this check and the driver's reach: the overlap of two (zero wide or high where they
// do not meet) and a node's local rectangle in stage coordinates (no rotation: the corners bound
// it).
Rect overlap(const Rect& a, const Rect& b);
Rect stage_rect(const Node& n, const Rect& r);

}  // namespace plat
