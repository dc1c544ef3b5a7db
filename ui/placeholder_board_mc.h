#pragma once
// A child screen whose real screen is still to come: the lower-board page with the screen's
// title. The close X plays cancel_sound and ends it; a screen that has no way out gets no X.
#include <memory>
#include <string>

#include "ui/lower_board_page.h"
#include "ui/text_mc.h"

class Placeholder_board_mc : public ui::Lower_board_page {
public:
    explicit Placeholder_board_mc(const std::string& title, bool closable = true);

    std::shared_ptr<Text_mc> title_text;
};
