#include "ui/stage_cover.h"

#include "ui/layout.h"

namespace ui {

std::shared_ptr<plat::Shape> cover_stage(plat::Container& box, double alpha,
                                         std::vector<plat::Subscription>& subs) {
    auto cover = plat::Shape::create();
    cover->add_rect(0, 0, s_width, s_height, 0x000000, alpha);
    // What a dim cover lies over mostly stands still while it is up (it takes every tap): that
    // part of the stage and the cover's blend are drawn from one kept picture while it does.
    cover->cache_stage_below = alpha > 0;
    box.add_child(cover);
    subs.push_back(box.on_press([](plat::Pointer_event& e) { e.stop(); }));
    subs.push_back(box.on_tap([](plat::Pointer_event& e) { e.stop(); }));
    return cover;
}

}  // namespace ui
