// Gallery exhibits of the text box and the drag-scroll panel.
#include <memory>
#include <string>

#include "core/lang.h"
#include "core/text.h"
#include "gallery.h"
#include "ui/drag_panel.h"
#include "ui/text_box_mc.h"
#include "ui/text_mc.h"

namespace {

using namespace plat;

// The rebirth screen's box: three paragraphs, taller than the box, so it scrolls.
const int text_box = gallery::add({"panels", 10, [](Container& cell) {
    const auto& d = Lang::text_reborn_dsc_arr;
    cell.add_child(gallery::panel(680, 330));
    cell.add_child(Text_box_mc::create(680, 330, false, "", d[1], d[2] + "\n" + d[3],
                                       d[4] + "\n" + d[5]));
}});

// A question that fits: no arrow.
const int short_box = gallery::add({"panels", 20, [](Container& cell) {
    cell.add_child(gallery::panel(680, 200));
    cell.add_child(Text_box_mc::create(680, 200, false, "", Lang::text_cloud_fun));
}});

// A list of rows, dragged part of the way down: the rows are cut at the clip.
const int list = gallery::add({"panels", 30, [](Container& cell) {
    const double w = 680, row_h = 120, clip_h = 4 * row_h;
    cell.add_child(gallery::panel(w, clip_h + 70));
    auto panel = ui::Drag_panel::create({.clip_w = w - 40, .clip_h = clip_h});
    panel->x = 20;
    panel->y = 20;
    for (int i = 1; i <= 8; ++i) {
        auto row = Container::create();
        row->y = (i - 1) * row_h;
        auto back = Shape::create();
        back->add_rect(0, 4, w - 40, row_h - 8, 0x2E3370, 1, 16);
        row->add_child(back);
        auto name = Text_mc::create(w - 80, Lang::text_skill_name_arr[i], Text::textfo32_yel);
        name->x = 20;
        name->y = 10;
        row->add_child(name);
        auto dsc = Text_mc::create(w - 80, Lang::text_skill_dsc_arr[i], Text::textfo24_whi);
        dsc->change_line();
        dsc->x = 20;
        dsc->y = 52;
        row->add_child(dsc);
        panel->content()->add_child(row);
    }
    panel->build();
    panel->content()->y = -70;
    panel->hint_arrow->y = clip_h + 8;
    cell.add_child(panel);
}});

}  // namespace
