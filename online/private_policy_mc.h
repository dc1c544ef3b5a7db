#pragma once
// The privacy consent popup: the notice on a board, scrolled by drag when taller than its
// clip, a link to the policy page of the game's language, and two answers. Agreeing or
// refusing stores the consent (entry 9 of Game_time::ad_time_arr: 1 agreed, 2 refused) and
// flushes it; there is no other way out. check_vars holds the answer once fun_on is 2.
#include <cstdint>
#include <memory>

#include "platform/display.h"
#include "ui/drag_panel.h"
#include "ui/screen.h"

class Private_policy_mc : public ui::Screen {
public:
    Private_policy_mc();
    void clear_vars() override;

    int32_t check_vars = 0;  // 1 agreed, 2 refused; 0 until answered
    // The last press on the text area ended as a drag (the panel's own flag).
    bool draging_yn() const { return panel && panel->draging_yn; }
    bool show_info_arrow_yn() const { return panel && panel->show_info_arrow_yn; }

    static constexpr int drag_threshold = 8;

    std::shared_ptr<plat::Shape> cover;
    std::shared_ptr<plat::Bitmap> board;
    std::shared_ptr<ui::Drag_panel> panel;
    std::shared_ptr<plat::Text_field> title, notice, link;
    plat::Container_ptr btn_agree, btn_refuse;  // each a label over its tap strip
    std::shared_ptr<plat::Text_field> agree_text, refuse_text;

protected:
    // The popup must be answered: the back key stops here.
    bool on_back() override { return true; }

private:
    void answer(int32_t v);
};
