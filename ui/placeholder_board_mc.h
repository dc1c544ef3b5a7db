#pragma once
// A child screen whose real screen is still to come: the lower menu board with the screen's
// title and the close X, over a faint cover that keeps taps from what lies beneath. The close X
// plays cancel_sound and ends it; a screen that has no way out gets no X.
#include <memory>
#include <string>

#include "platform/display.h"
#include "ui/screen.h"
#include "ui/text_mc.h"

class Placeholder_board_mc : public ui::Screen {
public:
    explicit Placeholder_board_mc(const std::string& title, bool closable = true);

    std::shared_ptr<plat::Shape> cover;
    std::shared_ptr<plat::Bitmap> board;
    std::shared_ptr<Text_mc> title_text;
    std::shared_ptr<plat::Bitmap> btn_x;
};
