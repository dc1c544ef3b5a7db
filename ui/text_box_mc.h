#pragma once
// A box of a given size with an optional title and up to three wrapped paragraphs, scrolling
// them by drag when they are taller than the box. Its creator places it and later only removes
// it: leaving the stage takes everything down.
#include <memory>
#include <string>

#include "platform/display.h"
#include "platform/subscription.h"
#include "ui/drag_panel.h"

class Text_box_mc : public plat::Container {
public:
    Text_box_mc(int info_width, int info_height, bool title_yn, const std::string& title,
                const std::string& str, const std::string& str_2 = "",
                const std::string& str_3 = "");
    template <class... A>
    static std::shared_ptr<Text_box_mc> create(A&&... a) {
        return std::make_shared<Text_box_mc>(std::forward<A>(a)...);
    }

    int info_width, info_height;
    // nullptr once the box has left the stage.
    std::shared_ptr<ui::Drag_panel> panel;
    std::shared_ptr<plat::Text_field> title_text, info_text, info_text_2, info_text_3;

private:
    void take_down();
    plat::Subscription left_stage_;
};
