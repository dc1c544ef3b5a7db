#pragma once
// One item of the gem shop over the upper 720 x 700 of the screen: its name, its description,
// for the coin pack and the experience pack the present hourly output and what one pack gives,
// and its price in gems. It draws no board (it lies over the shop's) and has no buttons; the
// shop puts its Buy button at the stage's right edge with its bottom on `bottom_y`. Content
// taller than 701 px scrolls by vertical drag, with the hint arrow until its end is in view.
//
// It only reads the catalogue and the idle rate levels, once, when built: it changes and saves
// nothing. The creator adds root() at (0, 0) and closes it by taking it off the display.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/subscription.h"
#include "ui/drag_panel.h"
#include "ui/screen.h"

class Game_item_info_mc : public ui::Screen {
public:
    explicit Game_item_info_mc(int32_t item, int32_t price = 0);

    static constexpr double bottom_y = 700;
    static constexpr double margin = 40;

    // The two production lines of a pack of output level L: "L x L x 50/hour" and "+" four
    // times that; empty for an item that is no pack.
    static std::string hour_line(int32_t item);
    static std::string pack_line(int32_t item);
    // Output level the pack of an item follows (item 1 coins, 2 experience), -1 for any other.
    static int32_t pack_level(int32_t item);
    // What one pack of the item gives now: four hours of its output.
    static double pack_amount(int32_t item);

    std::shared_ptr<ui::Drag_panel> panel;  // nullptr for an item outside the catalogue

private:
    void build_content(int32_t item, int32_t price);
    void leave_active();
    plat::Subscription removed_;
};
