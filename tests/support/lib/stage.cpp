/*
 * Lets a test find nodes on the stage, tap or drag them, and move time on frame by frame within
 * its own process. Lookups give a node pointer or null, and tapping accepts null, so a lookup can
 * be passed straight in and simply yields false. Texts and pictures use the tap point the driver
 * reports; for other nodes the drawn box is probed with hit tests. Dragging and waiting pass time
 * through step(), while a tap passes none.
 */
#include "tests/support/stage.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "core/pic_loaders.h"
#include "platform/ads.h"
#include "platform/device.h"
#include "platform/driver.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/runtime.h"

namespace test_support {
namespace {

using plat::Node;
using plat::Point;
using plat::Rect;

// The result points into items, so the caller must keep that vector alive while using it. The
// first match in list order wins.
const plat::Visible_item* find_item(const std::vector<plat::Visible_item>& items,
                                    const std::function<bool(const std::string&)>& match) {
    for (const auto& item : items)
        if (match(item.text)) return &item;
    return nullptr;
}

// A node holds itself, and a null inner gives false, so a hit test that finds nothing needs no
// check of its own.
bool holds(const Node* outer, const Node* inner) {
    for (const Node* n = inner; n; n = n->parent())
        if (n == outer) return true;
    return false;
}

// One hidden or fully transparent ancestor is enough to hide the node, so the whole chain is
// checked.
bool drawn_on_stage(const Node& n) {
    for (const Node* at = &n; at; at = at->parent())
        if (!at->visible || at->alpha <= 0) return false;
    return n.on_stage();
}

// Rectangles that do not meet give zero size, never a negative one: x spans 0 to 10 and 20 to 30
// give x0 = 20, x1 = 10 and width 0.
Rect cut(const Rect& a, const Rect& b) {
    double x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    double x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)};
}

// A negative scale swaps the corners, so they are sorted to keep width and height positive.
Rect stage_rect(const Node& n, const Rect& r) {
    Point a = n.local_to_global({r.x, r.y}), b = n.local_to_global({r.x + r.w, r.y + r.h});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// The node's box on the stage, cut by the stage and every ancestor clip.
Rect drawn_box(const Node& n) {
    Rect box = cut(stage_rect(n, n.local_bounds()), {0, 0, plat::Stage::width, plat::Stage::height});
    // A clip is given in its container's own coordinates, so each is mapped to the stage before
    // the cut.
    for (const Node* at = n.parent(); at; at = at->parent())
        if (auto* c = dynamic_cast<const plat::Container*>(at); c && c->clip)
            box = cut(box, stage_rect(*c, *c->clip));
    return box;
}

// Where a tap lands on the node or inside it: the centre first, then nearer the edges.
bool reach_point(const Node& n, Point& at) {
    if (!drawn_on_stage(n)) return false;
    Rect r = drawn_box(n);
    if (r.w <= 0 || r.h <= 0) return false;
    // Nine points at most: in a box 60 wide they lie at 30, 10 and 50 from its left edge, with the
    // middle row tried first.
    static constexpr double f[] = {.5, 1. / 6, 5. / 6};
    for (double fy : f)
        for (double fx : f) {
            Point p{r.x + r.w * fx, r.y + r.h * fy};
            // A hit on a descendant counts too, since the topmost thing under the point may be a
            // child.
            if (holds(&n, plat::Input::hit_test(p))) {
                at = p;
                return true;
            }
        }
    return false;
}

const Node* find_named(const Node& n, std::string_view name) {
    if (!n.visible || n.alpha <= 0) return nullptr;
    // A match with no drawn width is passed over, but its children are still searched.
    if (n.name == name && drawn_box(n).w > 0) return &n;
    if (auto* c = dynamic_cast<const plat::Container*>(&n))
        for (const auto& child : c->children())
            if (const Node* hit = child ? find_named(*child, name) : nullptr) return hit;
    return nullptr;
}

// The driver's item for a text or picture node, which knows where a tap reaches it.
std::optional<plat::Visible_item> item_of(const Node* node) {
    for (auto* list : {&plat::visible_texts, &plat::visible_pictures})
        for (const auto& item : (*list)())
            if (item.node == node) return item;
    return std::nullopt;
}

}  // namespace

void Test_stage::add(const plat::Node_ptr& node) { plat::Stage::root().add_child(node); }

const Node* Test_stage::text(std::string_view exact) const {
    auto items = plat::visible_texts();
    auto* it = find_item(items, [&](const std::string& t) { return t == exact; });
    return it ? it->node : nullptr;
}

const Node* Test_stage::text_containing(std::string_view part) const {
    auto items = plat::visible_texts();
    auto* it = find_item(items, [&](const std::string& t) { return t.find(part) != t.npos; });
    return it ? it->node : nullptr;
}

const Node* Test_stage::pic(std::string_view symbol) const {
    auto items = plat::visible_pictures();
    auto* it = find_item(items, [&](const std::string& s) { return s == symbol; });
    return it ? it->node : nullptr;
}

// Walks the tree from the root rather than the driver's lists, so plain containers can be found as
// well.
const Node* Test_stage::named(std::string_view name) const {
    return find_named(plat::Stage::root(), name);
}

bool Test_stage::reachable(const Node* node) const {
    if (!node) return false;
    if (auto item = item_of(node)) return item->reachable;
    Point at;
    return reach_point(*node, at);
}

bool Test_stage::tap(const Node* node) {
    if (!node) return false;
    Point at;
    if (auto item = item_of(node)) {
        // The driver's verdict is final here: the probing of the box is only for nodes it does not
        // list.
        if (!item->reachable) return false;
        at = item->at;
    } else if (!reach_point(*node, at)) {
        return false;
    }
    tap_at(at);
    return true;
}

void Test_stage::tap_at(Point p) {
    plat::Input::press(p);
    plat::Input::release(p);
}

void Test_stage::drag(Point from, Point to, int frames) {
    plat::Input::press(from);
    // With 4 frames, a drag from x 0 to 100 moves to 25, 50, 75 and 100, with one step after each
    // move. The release follows the last step.
    for (int i = 1; i <= frames; ++i) {
        double f = double(i) / frames;
        plat::Input::move({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
        step();
    }
    plat::Input::release(to);
}

void Test_stage::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // Files, network and ads are pumped before the tick, so what they deliver is there when
        // the frame runs.
        plat::Files::pump();
        plat::Http::pump();
        plat::Ads::pump();
        plat::Frame_clock::tick();
    }
}

bool Test_stage::run_until(const std::function<bool()>& pred, int max) {
    // The predicate is tested before each step, so one that already holds costs no frame. The last
    // call after the loop sees the effect of the final step.
    for (int i = 0; i < max; ++i) {
        if (pred()) return true;
        step();
    }
    return pred();
}

void load_start_pictures() {
    if (Glorb_pic::pic_arr.empty()) Glorb_pic{};
    // One list decides for its whole group. The temporaries are built only for what their
    // constructors do, and a filled list keeps a repeated call from building them again.
    if (Eq_1_pic::pic_arr.empty()) Eq_1_pic{}, Eq_2_pic{}, Eq_3_pic{};
    if (Enemy_idle_pic::pic_arr.empty()) Enemy_idle_pic{}, Enemy_attack_pic{};
    if (Devil_girl_pic::pic_arr.empty()) Devil_girl_pic{};
}

std::vector<std::string> Test_stage::texts() const {
    std::vector<std::string> out;
    for (const auto& item : plat::visible_texts())
        out.push_back((item.reachable ? "" : "# ") + item.text);
    return out;
}

std::vector<std::string> Test_stage::effects() {
    std::vector<std::string> out;
    for (auto& e : plat::Sound::take_effects()) out.push_back(e.symbol);
    return out;
}

std::vector<plat::Sound::Played> Test_stage::effects_with_volume() {
    return plat::Sound::take_effects();
}

std::string Test_stage::music() const { return plat::Sound::music_playing(); }

}  // namespace test_support
