#pragma once
// The resting hub between battles. For now a board with its title, the currency bar and the
// Battle button that ends it (and with it the rest page); the hero's figures, stones and the
// buttons to the hero screens come with the hub's own screens.
#include <memory>

#include "platform/display.h"
#include "ui/btn_mc.h"
#include "ui/coin_mc.h"
#include "ui/screen.h"
#include "ui/text_mc.h"

class Game_glorb_info_mc : public ui::Screen {
public:
    Game_glorb_info_mc();
    void clear_vars() override;

    // Takes the board down and ends the hub (fun_on 2).
    void leave_active();

    std::shared_ptr<Text_mc> title_text;
    std::shared_ptr<Btn_mc> btn_battle;
    std::shared_ptr<Game_bottom_menu_mc> bottom_menu;
};
