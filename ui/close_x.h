#pragma once
// The X that closes one layer of a text popup.
#include <functional>
#include <memory>
#include <vector>

#include "platform/display.h"
#include "platform/subscription.h"

namespace ui {

// Puts the X on box over the top-right corner of board; a tap on it runs close and goes no
// further. Its handler is kept in subs, so it ends with the layer.
std::shared_ptr<plat::Bitmap> add_close_x(plat::Container& box, const plat::Bitmap& board,
                                          std::vector<plat::Subscription>& subs,
                                          std::function<void()> close);

}  // namespace ui
