#pragma once
// The small menu the skill menu and the gem shop menu share: the lower board with two text
// buttons 200 px below its top, one each side of the centre line 40 px from it, and the close X.
// A button opens its screen over the whole stage with the menu's board taken down; when that
// screen has ended the board comes back and the guard opens again.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "core/sud.h"
#include "ui/btn_mc.h"
#include "ui/lower_board_page.h"

class Two_button_menu : public ui::Lower_board_page {
public:
    static constexpr double buttons_below = 200;  // from the lower board's top
    static constexpr double centre_gap = 40;      // from the centre line to each button

    std::shared_ptr<Btn_mc> btn_left, btn_right;

protected:
    Two_button_menu(const std::string& left_label, const std::string& right_label);

    // The menu's own controls shown or taken down (board, buttons, X).
    void show_board(bool on);

    // ok_sound, board down, T made with no arguments over the stage; after T has ended:
    // after(T&), board up, guard open.
    template <class T>
    void open_screen(std::function<void(T&)> after = {}) {
        Sud::ok_sound.play(Sud::vocontrol_sound_tran);
        show_board(false);
        open_child<T>(*root(), [this, after = std::move(after)](T& s) {
            if (after) after(s);
            show_board(true);
        });
    }
};
