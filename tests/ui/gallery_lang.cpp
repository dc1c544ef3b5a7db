// Gallery exhibit of the settings' language page, over the settings menu's dimming cover. The
// title's chooser is seen on the title itself (the start-up scripts reach it).
#include <memory>

#include "gallery.h"
#include "settings/lang_screens.h"
#include "ui/layout.h"

namespace {

using namespace plat;

const int page = gallery::add({"lang_page", 10, [](Container& cell) {
    auto cover = Shape::create();
    cover->add_rect(0, 0, ui::s_width, ui::s_height, 0x000000, 0.6);
    cell.add_child(cover);
    auto p = std::make_shared<Game_setting_lang_mc>();
    cell.add_child(p->root());
    gallery::keep(p);
}});

}  // namespace
