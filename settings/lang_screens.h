#pragma once
// The two language screens: the chooser the title opens (Lang_click) and the language page of
// the settings (Game_setting_lang_mc). Both list one row per language with a tick on the one in
// use; a tap on a row reloads the texts in that language, taps shut out until it has loaded.
#include <memory>
#include <vector>

#include "platform/display.h"
#include "ui/btn_mc.h"
#include "ui/lower_board_page.h"
#include "ui/screen.h"
#include "ui/text_mc.h"

// Shown at once over the title's background. Each choice rebuilds the chooser in the new
// language; nothing is stored. The close X ends it.
class Lang_click : public ui::Screen {
public:
    Lang_click();

    std::shared_ptr<plat::Shape> cover;
    std::shared_ptr<plat::Bitmap> board;
    std::shared_ptr<Text_mc> title;
    std::vector<plat::Container_ptr> rows;  // rows[i - 1] is language i
    std::shared_ptr<plat::Bitmap> btn_x;

private:
    void show_board();
    void take_board_down();
    void choose(int n);
    bool reloading_ = false;  // a language file is loading
};

// The settings menu's language page, on the lower board over the menu's dimmed background. A
// choice is stored when its texts have loaded and closes the page; the close X leaves
// everything as it was.
class Game_setting_lang_mc : public ui::Lower_board_page {
public:
    Game_setting_lang_mc();
    void clear_vars() override;

    std::shared_ptr<Text_mc> title;
    std::vector<plat::Container_ptr> rows;

private:
    void choose(int n);
    bool reloading_ = false;
};
