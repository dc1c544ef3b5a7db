#pragma once
// The credits page of the settings: the heading "Resource:" and the four credit lines (the guide's
// artwork, the icon animations, the music, the weapon icons), the same in both languages. A tap on
// a line opens its address in the browser; a release that ends a drag of the panel opens nothing.
//
// What it guarantees its creator when fun_on is 2: it changed and saved nothing.
#include <memory>
#include <vector>

#include "platform/display.h"
#include "ui/drag_panel.h"
#include "ui/lower_board_page.h"

class Game_setting_resource_mc : public ui::Lower_board_page {
public:
    Game_setting_resource_mc();

    std::shared_ptr<ui::Drag_panel> panel;
    std::shared_ptr<plat::Text_field> heading;
    std::vector<std::shared_ptr<plat::Text_field>> entries;  // in the order of Web_links::credits
};
