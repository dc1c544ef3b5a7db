#pragma once
// The drag-scroll panel every screen with more text or rows than its board uses: a content layer
// behind a clip that the player drags up and down between bounds, with a hint arrow while the end
// of the content is out of view.
//
//   auto panel = ui::Drag_panel::create({.clip_w = 620, .clip_h = 400, .threshold = 10});
//   panel->x = 50, panel->y = 200;
//   rows.each: panel->content()->add_child(row);
//              on_tap(row, panel->unless_dragged([this] { ... }));
//   panel->build();  // after the rows are laid out; again whenever they change
//
// The content's movement between a press and its release decides tap or drag: a release after
// `threshold` px or more of movement sets draging_yn, and handlers wrapped by unless_dragged then
// do nothing. Movement against a bound is no movement, so such a release stays a tap. Rows
// outside the clip are neither drawn nor hit.
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/display.h"
#include "platform/subscription.h"

namespace ui {

class Drag_panel : public plat::Container {
public:
    struct Options {
        double clip_w = 0, clip_h = 0;  // the clip, from the panel's origin
        // Content movement in px that makes a release a drag; 0 for panels that hold no taps.
        int threshold = 10;
        // The content scrolls only when taller than the clip by more than this.
        int slack = 1;
        double rest_top = 0;  // T: the content's top when built
    };

    explicit Drag_panel(const Options& o);
    static std::shared_ptr<Drag_panel> create(const Options& o) {
        return std::make_shared<Drag_panel>(o);
    }
    ~Drag_panel() override;

    // What scrolls: put the rows here, then build().
    const plat::Container_ptr& content() const { return content_; }
    // The clipped view that holds the content.
    const plat::Container_ptr& view() const { return view_; }
    // Centred under the clip, its top on the clip's bottom edge; a screen may move it.
    std::shared_ptr<plat::Bitmap> hint_arrow;

    // Lays the panel out for what the content holds now and puts the content back at its
    // resting top. measure gives the content's height C (default: the bottom of what it holds);
    // it is asked again at every press, so bounds follow the heights of that moment.
    void build(std::function<double()> measure = {});

    bool scrollable() const { return scrollable_; }
    double clip_w() const { return opt_.clip_w; }
    double clip_h() const { return opt_.clip_h; }
    int threshold() const { return opt_.threshold; }
    // The content's highest top, T - (C - H), as taken at the last press (or build).
    double end_top() const { return end_top_; }
    bool pressed() const { return bool(release_); }

    bool draging_yn = false;          // the last release ended a drag
    bool show_info_arrow_yn = false;  // the hint arrow is shown

    // A tap handler that does nothing when the tap ends a drag of this panel.
    template <class F>
    auto unless_dragged(F fn) {
        return [panel = weak_panel(), fn = std::move(fn)](plat::Pointer_event& e) mutable {
            if (auto p = panel.lock(); p && p->draging_yn) return;
            if constexpr (std::is_invocable_v<F&, plat::Pointer_event&>)
                fn(e);
            else
                fn();
        };
    }

    // Ends a press in progress: the drag stops where it is and the release is not judged.
    void end_press();

private:
    double content_height() const;
    void press();
    void check_arrow();
    void release();
    void show_arrow(bool on);
    std::weak_ptr<Drag_panel> weak_panel();

    Options opt_;
    plat::Container_ptr view_, content_;
    std::shared_ptr<plat::Shape> backing_;
    std::function<double()> measure_;
    bool scrollable_ = false;
    double end_top_ = 0;
    double press_top_ = 0;  // the content's top at the last press
    plat::Subscription press_, left_stage_, frame_, release_;
};

}  // namespace ui
