#include "ui/drag_panel.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime.h"

namespace ui {

Drag_panel::Drag_panel(const Options& o) : opt_(o) {
    view_ = plat::Container::create();
    view_->clip = plat::Rect{0, 0, o.clip_w, o.clip_h};
    content_ = plat::Container::create();
    content_->y = o.rest_top;
    view_->add_child(content_);
    add_child(view_);

    hint_arrow = plat::Bitmap::create("hint_arrow_up");
    hint_arrow->x = std::round((o.clip_w - hint_arrow->width()) / 2);
    hint_arrow->y = o.clip_h;
    // Only a sign: a tap on it reaches what lies beneath.
    hint_arrow->mouse_enabled = false;
    hint_arrow->visible = false;
    add_child(hint_arrow);

    left_stage_ = on_removed_from_stage([this] { end_press(); });
}

Drag_panel::~Drag_panel() = default;

std::weak_ptr<Drag_panel> Drag_panel::weak_panel() {
    return std::static_pointer_cast<Drag_panel>(shared_from_this());
}

double Drag_panel::content_height() const {
    if (measure_) return measure_();
    // What the content holds, not the backing sized at the last build: rows taken away since
    // then shorten the range at the next press.
    double bottom = 0;
    for (const auto& c : content_->children()) {
        if (c == backing_) continue;
        plat::Rect b = c->bounds();
        if (b.w > 0 || b.h > 0) bottom = std::max(bottom, b.y + b.h);
    }
    return bottom;
}

void Drag_panel::build(std::function<double()> measure) {
    end_press();
    measure_ = std::move(measure);
    if (backing_) {
        content_->remove_child(backing_);
        backing_.reset();
    }
    content_->y = opt_.rest_top;
    draging_yn = false;
    double c = content_height();
    scrollable_ = c > opt_.clip_h + opt_.slack;
    end_top_ = opt_.rest_top;
    if (!scrollable_) {
        press_.reset();
        show_arrow(false);
        return;
    }
    end_top_ = opt_.rest_top - std::ceil(c - opt_.clip_h);
    // Presses between rows or lines still reach the panel.
    plat::Rect b = content_->local_bounds();
    backing_ = plat::Shape::create();
    backing_->add_rect(0, 0, std::max(b.x + b.w, opt_.clip_w), c, 0xFFFFFF, 0.01);
    content_->add_child_at(backing_, 0);
    show_arrow(true);
    if (!press_) press_ = content_->on_press([this](plat::Pointer_event&) { press(); });
}

void Drag_panel::press() {
    end_press();
    press_top_ = content_->y;
    draging_yn = false;
    // Bounds from the heights of this moment: the content may have changed since the build.
    double overflow = std::max(0.0, std::ceil(content_height() - opt_.clip_h));
    end_top_ = opt_.rest_top - overflow;
    plat::start_drag(*content_, plat::Rect{content_->x, end_top_, 0, overflow});
    frame_ = plat::Frame_clock::subscribe([this] { check_arrow(); });
    release_ = plat::Input::on_release([this](plat::Pointer_event&) { release(); });
}

void Drag_panel::check_arrow() {
    if (show_info_arrow_yn && content_->y == end_top_)
        show_arrow(false);
    else if (!show_info_arrow_yn && content_->y > end_top_)
        show_arrow(true);
}

void Drag_panel::release() {
    // The input has put the content at the release point before asking.
    if (opt_.threshold > 0 && std::fabs(content_->y - press_top_) >= opt_.threshold)
        draging_yn = true;
    frame_.reset();
    release_.reset();
}

void Drag_panel::end_press() {
    if (release_ && plat::dragging()) plat::stop_drag();
    frame_.reset();
    release_.reset();
}

void Drag_panel::show_arrow(bool on) {
    show_info_arrow_yn = on;
    hint_arrow->visible = on;
}

}  // namespace ui
