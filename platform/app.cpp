// Back key, activate / deactivate, keep-awake and exit.
#include <SDL.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/runtime.h"

namespace plat {
namespace {

// Subscribers of one event. Dispatch works on a snapshot so a handler may add or remove
// handlers; a handler removed during dispatch does not run afterwards.
struct Subscribers {
    struct Entry {
        int id;
        std::function<void()> f;
        bool alive = true;
    };
    std::vector<std::shared_ptr<Entry>> list;

    void remove(int id) {
        auto it = std::find_if(list.begin(), list.end(), [id](auto& e) { return e->id == id; });
        if (it == list.end()) return;
        (*it)->alive = false;
        list.erase(it);
    }
    void fire() {
        auto snapshot = list;
        for (auto& e : snapshot)
            if (e->alive && e->f) e->f();
    }
};

// A back-key handler anchored to a node: it hears the key while the node is on stage.
struct Anchored {
    int id;
    std::weak_ptr<const Node> anchor;
    std::function<bool()> take;
    bool alive = true;
};

struct App_state {
    Subscribers back, activate, deactivate, end;
    std::vector<std::shared_ptr<Anchored>> anchored;
    int next_id = 1;
    bool keys_on = true;
    bool awake = false;
    bool exit_flag = false;
    bool headless = false;
};
// Never destroyed: a subscription held in a static may end after this file's statics.
App_state& app() {
    static auto* s = new App_state;
    return *s;
}

Subscription add(Subscribers App_state::*which, std::function<void()> f) {
    auto& s = app();
    int id = s.next_id++;
    (s.*which).list.push_back(std::make_shared<Subscribers::Entry>(Subscribers::Entry{id, std::move(f)}));
    return Subscription([which, id] { (app().*which).remove(id); });
}

// Child indices from the stage root down to n; empty when n is not on stage. A node drawn
// later has the greater path (a descendant is drawn over its ancestor).
std::vector<int> z_path(const Node& n) {
    std::vector<int> path;
    const Node* at = &n;
    for (; at->parent(); at = at->parent()) path.push_back(at->parent()->child_index(at));
    if (at != &Stage::root()) return {};
    path.push_back(0);  // the root itself, so that the root's own path is not empty
    std::reverse(path.begin(), path.end());
    return path;
}

void apply_keep_awake() {
    auto& s = app();
    if (s.headless || !SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (s.awake)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

}  // namespace

Subscription App::on_back_key(std::function<void()> f) { return add(&App_state::back, std::move(f)); }

Subscription App::on_back_key(const Node& anchor, std::function<bool()> take) {
    auto& s = app();
    int id = s.next_id++;
    s.anchored.push_back(std::make_shared<Anchored>(Anchored{id, anchor.weak_from_this(), std::move(take)}));
    return Subscription([id] {
        auto& list = app().anchored;
        for (auto& a : list)
            if (a->id == id) a->alive = false;
        std::erase_if(list, [id](auto& a) { return a->id == id; });
    });
}

void App::set_keys_enabled(bool on) { app().keys_on = on; }
bool App::keys_enabled() { return app().keys_on; }

void App::back_key() {
    auto& s = app();
    if (!s.keys_on) return;
    std::vector<std::pair<std::vector<int>, std::shared_ptr<Anchored>>> order;
    for (auto& a : s.anchored) {
        auto node = a->anchor.lock();
        if (!node) continue;
        auto path = z_path(*node);
        if (!path.empty()) order.emplace_back(std::move(path), a);
    }
    // Topmost first; among handlers of one anchor the newest first.
    std::reverse(order.begin(), order.end());
    std::stable_sort(order.begin(), order.end(), [](auto& l, auto& r) { return l.first > r.first; });
    for (auto& [path, a] : order)
        if (a->alive && a->take && a->take()) return;
    s.back.fire();
}

Subscription App::on_activate(std::function<void()> f) { return add(&App_state::activate, std::move(f)); }
Subscription App::on_deactivate(std::function<void()> f) {
    return add(&App_state::deactivate, std::move(f));
}
void App::activate() { app().activate.fire(); }
void App::deactivate() { app().deactivate.fire(); }

void App::set_keep_awake(bool on) {
    app().awake = on;
    apply_keep_awake();
}
bool App::keep_awake() { return app().awake; }

void App::exit() { app().exit_flag = true; }
Subscription App::on_end(std::function<void()> f) { return add(&App_state::end, std::move(f)); }
void App::end() { app().end.fire(); }
bool App::exit_requested() { return app().exit_flag; }
bool App::headless() { return app().headless; }
void App::set_headless(bool on) {
    app().headless = on;
    apply_keep_awake();
}

void App::reset() {
    auto& s = app();
    for (auto* subs : {&s.back, &s.activate, &s.deactivate, &s.end}) {
        for (auto& e : subs->list) e->alive = false;
        subs->list.clear();
    }
    for (auto& a : s.anchored) a->alive = false;
    s.anchored.clear();
    s.keys_on = true;
    s.exit_flag = false;
}

}  // namespace plat
