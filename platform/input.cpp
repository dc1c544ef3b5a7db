// The frame clock, pointer input dispatch and dragging.
#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/num.h"
#include "platform/render.h"
#include "platform/runtime.h"

namespace plat {

// ---- Frame clock ----

namespace {
struct Subscriber {
    int id;
    std::function<void()> f;
    bool alive = true;
};
struct Clock_state {
    std::vector<Subscriber> subs;
    int next_id = 1;
    int64_t frames = 0;
    int dispatching = 0;
};
// Never destroyed: a subscription held in a static may end after this file's statics.
Clock_state& clock() {
    static auto* s = new Clock_state;
    return *s;
}

void unsubscribe(int id) {
    auto& s = clock();
    for (auto& sub : s.subs)
        if (sub.id == id) sub.alive = false;
    if (!s.dispatching) std::erase_if(s.subs, [](const Subscriber& x) { return !x.alive; });
}
}  // namespace

Subscription Frame_clock::subscribe(std::function<void()> f) {
    auto& s = clock();
    int id = s.next_id++;
    s.subs.push_back({id, std::move(f)});
    return Subscription([id] { unsubscribe(id); });
}

void Frame_clock::tick() {
    auto& s = clock();
    ++s.frames;
    ++s.dispatching;
    // Only those subscribed before the frame began run; the vector may grow meanwhile.
    size_t n = s.subs.size();
    for (size_t i = 0; i < n && i < s.subs.size(); ++i) {
        if (!s.subs[i].alive) continue;
        auto f = s.subs[i].f;  // a copy: the call may unsubscribe itself
        f();
    }
    if (--s.dispatching == 0) std::erase_if(s.subs, [](const Subscriber& x) { return !x.alive; });
}

int64_t Frame_clock::frame_count() { return clock().frames; }

void Frame_clock::reset() {
    auto& s = clock();
    if (s.dispatching) {
        for (auto& sub : s.subs) sub.alive = false;
    } else {
        s.subs.clear();
    }
    s.frames = 0;
}

// ---- Hit testing ----

namespace {

bool shape_hit(const Shape& s, Point p) {
    for (const auto& f : s.fills)
        if (Rect{f.rect.x, f.rect.y, f.rect.w, f.rect.h}.contains(p)) return true;
    return false;
}

Point to_local(const Node& n, Point p) {
    return {n.scale_x != 0 ? (p.x - n.x) / n.scale_x : 0, n.scale_y != 0 ? (p.y - n.y) / n.scale_y : 0};
}

Rect normalised(Rect r) {
    if (r.w < 0) r.x += r.w, r.w = -r.w;
    if (r.h < 0) r.y += r.h, r.h = -r.h;
    return r;
}

// Whether a node's visible content covers a point (in its parent's coordinates), ignoring
// mouse flags: a container with mouse_children off is hit as a whole through this.
bool covers(const Node& n, Point pp) {
    if (!n.visible || n.scale_x == 0 || n.scale_y == 0) return false;
    Point p = to_local(n, pp);
    if (auto* c = dynamic_cast<const Container*>(&n)) {
        if (c->clip && !normalised(*c->clip).contains(p)) return false;
        const auto& kids = c->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if (covers(**it, p)) return true;
        return false;
    }
    if (auto* s = dynamic_cast<const Shape*>(&n)) return shape_hit(*s, p);
    return normalised(n.local_bounds()).contains(p);
}

Node* hit(Node& n, Point pp) {
    if (!n.visible || n.scale_x == 0 || n.scale_y == 0) return nullptr;
    auto* c = dynamic_cast<Container*>(&n);
    if (!c) return n.mouse_enabled && covers(n, pp) ? &n : nullptr;
    if (!c->mouse_children) return c->mouse_enabled && covers(n, pp) ? &n : nullptr;
    Point p = to_local(n, pp);
    if (c->clip && !normalised(*c->clip).contains(p)) return nullptr;
    const auto& kids = c->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (Node* h = hit(**it, p)) return h;
    // A mouse-enabled container is never a target for points only its children cover: a
    // child that is not mouse-enabled lets the point fall through to what lies below.
    return nullptr;
}

// ---- Input state ----

struct Release_listener {
    int id;
    Pointer_handler f;
};

struct Drag {
    std::weak_ptr<Node> node;
    Rect bounds;
    Point offset;  // node position minus pointer, in the parent's coordinates
};

struct Input_state {
    Point pointer;
    Point press_at;  // where the pointer went down, for the travel of later events
    std::vector<std::weak_ptr<Node>> pressed_chain;  // the press target and its ancestors
    bool pressed = false;
    std::vector<Release_listener> release;
    int next_id = 1;
    std::optional<Drag> drag;
};
Input_state& input() {
    static auto* s = new Input_state;  // never destroyed, as the clock
    return *s;
}

std::vector<Node_ptr> chain_of(Node* target) {
    std::vector<Node_ptr> chain;
    for (Node* n = target; n; n = n->parent())
        if (auto sp = n->weak_from_this().lock()) chain.push_back(std::move(sp));
    return chain;
}

// Calls one node's handlers of a kind; a handler whose subscription ended meanwhile is skipped.
void call_handlers(Node& n, int kind, Pointer_event& e) {
    std::vector<std::pair<int, Pointer_handler>> calls;
    for (const auto& h : n.handlers())
        if (h.kind == kind && h.pointer) calls.emplace_back(h.id, h.pointer);
    for (auto& [id, f] : calls)
        if (n.has_handler(id)) f(e);
}

// Bubbles from the target up the chain until a node's handlers stop the event.
void bubble(const std::vector<Node_ptr>& chain, int kind, Pointer_event& e,
            const std::unordered_set<Node*>* only = nullptr) {
    for (auto& n : chain) {
        if (only && !only->count(n.get())) continue;
        call_handlers(*n, kind, e);
        if (e.stopped) return;
    }
}

Pointer_event event_at(Point stage, Node* target) {
    const auto& s = input();
    Pointer_event e{stage, target};
    if (s.pressed) e.dx = stage.x - s.press_at.x, e.dy = stage.y - s.press_at.y;
    return e;
}

double clamp_axis(double v, double lo, double len) {
    double hi = lo + len;
    if (hi < lo) std::swap(lo, hi);
    v = std::round(v);
    // The clamp lands exactly on the bound, so a panel can compare a position with it.
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

void drag_to(Point stage) {
    auto& s = input();
    if (!s.drag) return;
    auto node = s.drag->node.lock();
    if (!node || !node->on_stage()) {
        s.drag.reset();
        return;
    }
    Point p = node->parent() ? node->parent()->global_to_local(stage) : stage;
    const Rect& b = s.drag->bounds;
    node->x = b.w == 0 ? b.x : clamp_axis(p.x + s.drag->offset.x, b.x, b.w);
    node->y = b.h == 0 ? b.y : clamp_axis(p.y + s.drag->offset.y, b.y, b.h);
}

}  // namespace

namespace detail {
void node_left_stage(Node* n) {
    auto& s = input();
    if (s.drag && s.drag->node.lock().get() == n) s.drag.reset();
}
}  // namespace detail

Node* Input::hit_test(Point stage) {
    Container& root = Stage::root();
    if (!root.visible) return nullptr;
    return hit(root, stage);
}

void Input::press(Point stage) {
    auto& s = input();
    s.pointer = stage;
    Node* target = hit_test(stage);
    auto chain = chain_of(target ? target : &Stage::root());
    s.pressed = true;
    s.press_at = stage;
    s.pressed_chain.clear();
    for (auto& n : chain) s.pressed_chain.push_back(n);
    Pointer_event e = event_at(stage, target);
    bubble(chain, 0, e);
}

void Input::move(Point stage) {
    input().pointer = stage;
    drag_to(stage);
}

void Input::release(Point stage) {
    auto& s = input();
    s.pointer = stage;
    drag_to(stage);
    Node* target = hit_test(stage);
    Pointer_event e = event_at(stage, target);
    std::vector<Release_listener> listeners = s.release;
    // A drag is still on while they judge the release.
    for (auto& l : listeners) {
        if (e.stopped) break;
        auto alive = [&] {
            for (auto& r : s.release)
                if (r.id == l.id) return true;
            return false;
        };
        if (alive()) l.f(e);
    }
    s.drag.reset();

    if (!s.pressed) return;
    s.pressed = false;
    bool tap = !e.stopped;
    std::unordered_set<Node*> pressed;
    std::vector<Node_ptr> keep;
    for (auto& w : s.pressed_chain)
        if (auto sp = w.lock()) {
            pressed.insert(sp.get());
            keep.push_back(std::move(sp));
        }
    s.pressed_chain.clear();
    if (!tap) return;
    // The release listeners may have changed the tree: hit again for the tap.
    target = hit_test(stage);
    e.target = target;
    bubble(chain_of(target ? target : &Stage::root()), 1, e, &pressed);
}

Subscription Input::on_release(Pointer_handler h) {
    auto& s = input();
    int id = s.next_id++;
    s.release.push_back({id, std::move(h)});
    return Subscription([id] {
        std::erase_if(input().release, [id](const Release_listener& l) { return l.id == id; });
    });
}

void Input::reset() {
    auto& s = input();
    s.release.clear();
    s.pressed_chain.clear();
    s.pressed = false;
    s.drag.reset();
    s.pointer = {};
    s.press_at = {};
}

// ---- Dragging ----

void start_drag(Node& node, Rect bounds) {
    auto& s = input();
    auto sp = node.weak_from_this().lock();
    if (!sp) return;
    Point p = node.parent() ? node.parent()->global_to_local(s.pointer) : s.pointer;
    s.drag = Drag{sp, bounds, {node.x - p.x, node.y - p.y}};
    drag_to(s.pointer);  // into the bounds at once, on whole numbers
}

void stop_drag() { input().drag.reset(); }

bool dragging() {
    auto& s = input();
    return s.drag && !s.drag->node.expired();
}

}  // namespace plat
