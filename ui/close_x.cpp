/*
 * Places a cancel picture relative to a board and ties its tap to the caller's close.
 */
#include "ui/close_x.h"

#include <utility>

namespace ui {

std::shared_ptr<plat::Bitmap> add_close_x(plat::Container& box, const plat::Bitmap& board,
                                          std::vector<plat::Subscription>& subs,
                                          std::function<void()> close) {
    auto x = plat::Bitmap::create("cancel_x");
    // A board at x 20 and 600 wide puts the X at 570.
    x->x = board.x + board.width() - 50;
    x->y = board.y - 30;
    box.add_child(x);
    subs.push_back(x->on_tap([close = std::move(close)](plat::Pointer_event& e) {
        e.stop();
        close();
    }));
    return x;
}

}  // namespace ui
