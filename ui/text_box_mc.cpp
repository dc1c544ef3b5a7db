/*
 * Stacks an optional title and up to three paragraphs in a drag panel inset by one margin on all
 * sides. Later paragraphs start from the measured bottom of the one above, so the fields are made
 * from top to bottom. Leaving the stage empties the box for good.
 */
#include "ui/text_box_mc.h"

#include "core/text.h"
#include "ui/wrapped_text.h"

namespace {

std::shared_ptr<plat::Text_field> wrapped(const std::string& s, const plat::Text_format& f,
                                          double width, double extra, double top) {
    auto t = ui::wrapped_text(s, f, width, extra);
    t->y = top;
    return t;
}

double bottom(const plat::Text_field& t) { return t.y + t.field_height(); }

}  // namespace

Text_box_mc::Text_box_mc(int w, int h, bool title_yn, const std::string& title,
                         const std::string& str, const std::string& str_2,
                         const std::string& str_3)
    : info_width(w), info_height(h) {
    const int m = Text::text_space;
    const double clip_w = w - 2 * m, clip_h = h - 2 * m;
    // The box alone scrolls by a single pixel of overflow, and holds no taps.
    panel = ui::Drag_panel::create({.clip_w = clip_w, .clip_h = clip_h, .threshold = 0,
                                    .slack = 0});
    panel->x = m;
    panel->y = m;
    auto& content = *panel->content();
    if (title_yn) {
        title_text = wrapped(title, Text::textfo36_whi, clip_w, 20, 0);
        content.add_child(title_text);
    }
    info_text = wrapped(str, Text::textfo32_whi, clip_w, 36, title_yn ? 50 : 0);
    content.add_child(info_text);
    // The paragraph the next one goes under: with str_2 empty it stays the first, so str_3 moves
    // up and leaves no gap.
    auto last = info_text;
    if (!str_2.empty()) {
        info_text_2 = wrapped(str_2, Text::textfo32_whi, clip_w, 36, bottom(*last) + 10);
        content.add_child(info_text_2);
        last = info_text_2;
    }
    if (!str_3.empty()) {
        info_text_3 = wrapped(str_3, Text::textfo32_whi, clip_w, 36, bottom(*last) + 10);
        content.add_child(info_text_3);
    }
    panel->build();
    // The arrow stands on the box's bottom edge.
    panel->hint_arrow->y = h - m - panel->hint_arrow->height();
    add_child(panel);
    left_stage_ = on_removed_from_stage([this] { take_down(); });
}

// Drops the pointers as well as the children, so a box still held elsewhere keeps no content and
// would show empty if added again.
void Text_box_mc::take_down() {
    left_stage_.reset();
    remove_all_children();  // the panel ends a drag in progress as it leaves
    panel.reset();
    title_text.reset();
    info_text.reset();
    info_text_2.reset();
    info_text_3.reset();
}
