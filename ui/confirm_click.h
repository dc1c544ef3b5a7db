#pragma once
// The yes/cancel popup: one question over a faint cover, answered by "Yes" or the X. Its
// creator adds the root at the stage origin above its own display, polls fun_on, reads
// check_var once fun_on is 2 and calls clear_vars. The popup plays no sound: each creator plays
// the sound of the answer.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display.h"
#include "ui/screen.h"
#include "ui/text_box_mc.h"
#include "ui/text_mc.h"

class Confirm_click : public ui::Screen {
public:
    explicit Confirm_click(std::string question);
    void clear_vars() override;

    int32_t check_var = 0;  // 0 while open, 1 "Yes", 2 the X
    std::string str;

    std::shared_ptr<plat::Shape> cover;
    std::shared_ptr<plat::Bitmap> board;
    std::shared_ptr<Text_box_mc> text_box;  // the question, at the board's top-left
    plat::Container_ptr btn_yes;  // the "Yes" text over its transparent tap area
    std::shared_ptr<Text_mc> yes_text;
    std::shared_ptr<plat::Bitmap> btn_x;

protected:
    // Modal: the back key stops here while the question is open, so nothing beneath (and not
    // the exit question's own key) acts on it.
    bool on_back() override { return true; }

private:
    void answer(int32_t v);
};
