#pragma once
// The rebirth screen: what a rebirth keeps and what it resets, with the ability points kept so
// far and the share a rebirth now would add, and the Reborn button that carries it out at once
// (it is the only confirmation).
//
// What it guarantees its creator when fun_on is 2:
// - After Reborn: the hero is back at level 1 with its base stats, tier 0, only its bought
//   skills, its kept ability points raised by this life's share and given as unspent points; at
//   the level cap the cap rose by 20 (up to 500) and the rebirth count by 1; enemy and defeat
//   level are 1; each stone list holds only its pearl-marked stones, renumbered from 1, with an
//   equipped one still equipped under its new serial. The hero, the three stone lists and the
//   battle levels are written and flushed. The creator recomputes all three bonus sums (form,
//   stones, skills) before it shows a stat.
// - The close X changes and saves nothing.
#include <memory>
#include <string>

#include "ui/btn_mc.h"
#include "ui/lower_board_page.h"
#include "ui/text_box_mc.h"

class Game_reborn_mc : public ui::Lower_board_page {
public:
    Game_reborn_mc();

    static constexpr double margin = 20;
    static constexpr int box_w = ui::s_width - 100;

    // Takes the screen down; fun_on 2.
    void leave_active() { finish(); }

    // The description's three paragraphs, as the box shows them now.
    static std::string paragraph_1();
    static std::string paragraph_2();
    static std::string paragraph_3();

    std::shared_ptr<Text_box_mc> text_box;
    std::shared_ptr<Btn_mc> btn_reborn;

private:
    void reborn();
};
