#pragma once
// The tutorials page of the settings: nine tutorials, each with a tick box; only one whose scene
// has been seen can be ticked. Closing sets the seen flag of every ticked scene back to 0, so the
// scene plays again when its own screen next starts it. The first visit plays scene 13, which
// introduces the page.
//
// What it guarantees its creator when fun_on is 2: the seen flags of the ticked scenes are 0,
// stored by save_game_new_event and a flush. Nothing else changed; there is no cancel.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display.h"
#include "ui/drag_panel.h"
#include "ui/lower_board_page.h"
#include "ui/text_mc.h"

class Game_setting_tutorial_mc : public ui::Lower_board_page {
public:
    Game_setting_tutorial_mc();

    // The scene behind each item, from item 1 (entry 0 a placeholder); item i shows entry i of
    // Lang::text_reshow_arr.
    static constexpr std::array<int32_t, 10> reshow_newbie_no_arr{0, 1, 4, 11, 7, 6, 12, 10, 8, 9};
    static constexpr int32_t per_page_num = int32_t(reshow_newbie_no_arr.size()) - 1;
    static constexpr double row_h = 80;

    std::array<bool, 10> reshow_newbie_arr{};  // the ticks, from item 1; none when it opens

    // Whether item i's scene has been seen, so that it can be ticked.
    static bool seen(int32_t item);

    std::shared_ptr<ui::Drag_panel> panel;
    std::shared_ptr<Text_mc> header;
    struct Item {
        plat::Container_ptr box;  // the tap area: tick box and label
        std::shared_ptr<plat::Bitmap> square;
        std::shared_ptr<Text_mc> label;
    };
    std::vector<Item> items;  // items[i - 1] is item i

private:
    void on_close() override;
    void tick(int32_t item);
};
