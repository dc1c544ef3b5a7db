#pragma once
// The update history page of the settings: every version's notes from the packaged notes file of
// the game's language, newest version first, each version's notes numbered, in one scrolling
// text. It draws nothing until the file has been read; a file that cannot be read or parsed gives
// an empty board that still closes.
//
// What it guarantees its creator when fun_on is 2: it changed and saved nothing.
#include <memory>
#include <optional>
#include <string>

#include "platform/display.h"
#include "platform/xml_reader.h"
#include "ui/drag_panel.h"
#include "ui/lower_board_page.h"

class Game_setting_history_mc : public ui::Lower_board_page {
public:
    Game_setting_history_mc();

    // The listing of a notes document (none: empty). The first element whose version code is
    // not 0 is the seed and lists nothing; each newer version opens a block, its header line
    // "num.num_2.num_3:" as written and its notes numbered "1、"; an element of the block's version
    // adds a note; an older one is skipped. Blocks stand newest first; every line ends with
    // "\n\r", and each block put in front adds one more "\n\r" at the end.
    static std::string listing(const plat::Xml_element* doc);

    bool load_end() const { return load_->end; }
    std::string message_content;  // the listing shown
    std::shared_ptr<ui::Drag_panel> panel;
    std::shared_ptr<plat::Text_field> text;

private:
    struct Load {
        bool end = false;
        std::optional<plat::Xml_element> doc;
    };
    void show();
    std::shared_ptr<Load> load_ = std::make_shared<Load>();
};
