#pragma once
// The contact page of the settings: how to reach us and the players' community. Two paragraphs,
// the Facebook button with the contact e-mail address beside it (shown, not tappable), and the
// community link of the game's language: the LINE group's address as a tappable text in
// Traditional Chinese, a Discord button in English. A link opens its address in the browser;
// a release that ends a drag of the panel opens nothing.
//
// What it guarantees its creator when fun_on is 2: it changed and saved nothing.
#include <memory>

#include "platform/display.h"
#include "ui/btn_mc.h"
#include "ui/drag_panel.h"
#include "ui/lower_board_page.h"

class Game_setting_author_mc : public ui::Lower_board_page {
public:
    Game_setting_author_mc();

    std::shared_ptr<ui::Drag_panel> panel;
    std::shared_ptr<plat::Text_field> web_text, email_text, discuss_text;
    std::shared_ptr<Btn_mc> btn_facebook, btn_discord;  // btn_discord only in English
    std::shared_ptr<plat::Text_field> line_text;        // only in Traditional Chinese

private:
    void link(const plat::Node_ptr& node, std::string (*address)());
};
