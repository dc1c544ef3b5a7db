#pragma once
// What one skill does, over the upper 720 x 700 of the screen: its star rarity, name,
// description, effect value and, for a skill on sale, its gem price. It reads the skill table
// only: it changes no game state, saves nothing and shows no popup.
//
// Plain mode: the creator adds root() at (0, 0) over its own upper board and closes the panel
// by removing it (or destroying it); an action button of the creator goes at the stage's right
// edge with its bottom on `bottom_y`, just above the lower board.
// Tap-leave mode: the panel lays its own dark cover and board and ends itself (fun_on 2) on a
// tap that is no drag; open it with open_child, which removes it then.
//
// Content taller than 701 px scrolls by vertical drag, with the hint arrow until its end is in
// view; a release after 10 px of movement is a drag, not a tap.
#include <cstdint>
#include <memory>

#include "platform/display.h"
#include "platform/subscription.h"
#include "ui/drag_panel.h"
#include "ui/screen.h"

class Game_skill_info_mc : public ui::Screen {
public:
    explicit Game_skill_info_mc(int32_t skill_id, int32_t gem_price = 0, bool tap_leave_yn = false);
    void clear_vars() override;

    // Tears the panel down without taking it off its parent: the tap of tap-leave mode.
    void leave_active_2();

    static constexpr double bottom_y = 700;
    static constexpr double margin = 40;

    const bool tap_leave_yn;
    std::shared_ptr<plat::Shape> cover;
    std::shared_ptr<plat::Bitmap> board;
    std::shared_ptr<ui::Drag_panel> panel;  // the content layer and its clip; nullptr for no skill

private:
    // Removed from the display: the panel is done with (plain mode's close).
    void leave_active();
    void build_content(int32_t skill_id, int32_t gem_price);
    plat::Subscription removed_;
};
