#include "ui/screen.h"

#include "platform/runtime.h"
#include "ui/stage_cover.h"

namespace ui {

Screen::Screen() : root_(plat::Container::create()) {
    back_ = plat::App::on_back_key(*root_, [this] { return fun_on == 1 && on_back(); });
}

Screen::~Screen() {
    // Handlers first: taking the display down below must not reach this half-destroyed screen.
    back_.reset();
    poll_.reset();
    subs_.clear();
    children_.clear();
    if (auto* p = root_->parent()) p->remove_child(root_.get());
}

std::shared_ptr<plat::Shape> Screen::cover_stage(double alpha) {
    std::vector<plat::Subscription> stops;
    auto cover = ui::cover_stage(*root_, alpha, stops);
    for (auto& s : stops) keep(std::move(s));
    return cover;
}

void Screen::finish() {
    fun_on = 2;
    check_open_yn = false;
    if (auto* p = root_->parent()) p->remove_child(root_.get());
}

void Screen::every_frame(std::function<void()> fn) {
    keep(plat::Frame_clock::subscribe([this, fn = std::move(fn)] {
        if (fun_on == 1) fn();
    }));
}

void Screen::add_tap(plat::Node& node, std::function<void(plat::Pointer_event&)> fn) {
    // Controls rebuilt over and over leave dead subscriptions behind: drop them here.
    std::erase_if(subs_, [](const Held& h) { return h.tied && h.node.expired(); });
    auto sub = node.on_tap([this, fn = std::move(fn)](plat::Pointer_event& e) mutable {
        e.stop();
        if (fun_on != 1 || !check_open_yn) return;
        check_open_yn = false;
        hold_ = false;
        fn(e);
        reopen_guard();
    });
    std::weak_ptr<plat::Node> owner = node.weak_from_this();
    bool tied = !owner.expired();  // a node not held by a shared_ptr is never taken for dead
    subs_.push_back({std::move(sub), std::move(owner), tied});
}

void Screen::reopen_guard() {
    if (fun_on == 1 && !hold_ && children_.empty()) check_open_yn = true;
    hold_ = false;
}

void Screen::adopt(plat::Container& layer, std::unique_ptr<Screen> child,
                   std::function<void(Screen&)> on_done) {
    layer.add_child(child->root());
    children_.push_back({std::move(child), std::move(on_done)});
    check_open_yn = false;
    if (!poll_) poll_ = plat::Frame_clock::subscribe([this] { poll_children(); });
}

void Screen::poll_children() {
    bool ended = false;
    hold_ = false;
    // By index: an on_done may open another child, which then waits for the next frame.
    for (size_t i = 0; i < children_.size();) {
        if (children_[i].screen->fun_on != 2) {
            ++i;
            continue;
        }
        Child c = std::move(children_[i]);
        children_.erase(children_.begin() + std::ptrdiff_t(i));
        if (auto* p = c.screen->root()->parent()) p->remove_child(c.screen->root().get());
        if (c.on_done) c.on_done(*c.screen);
        c.screen->clear_vars();
        c.screen.reset();
        ended = true;
    }
    if (ended) reopen_guard();
}

}  // namespace ui
