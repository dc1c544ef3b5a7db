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

    void add(int id, std::function<void()> f) {
        list.push_back(std::make_shared<Entry>(Entry{id, std::move(f)}));
    }
    bool remove(int id) {
        auto it = std::find_if(list.begin(), list.end(), [id](auto& e) { return e->id == id; });
        if (it == list.end()) return false;
        (*it)->alive = false;
        list.erase(it);
        return true;
    }
    void fire() {
        auto snapshot = list;
        for (auto& e : snapshot)
            if (e->alive && e->f) e->f();
    }
};

Subscribers back_subs, activate_subs, deactivate_subs;
int next_id = 1;
bool keys_on = true;
bool awake = false;
bool exit_flag = false;
bool headless_flag = false;

void apply_keep_awake() {
    if (headless_flag || !SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (awake)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

}  // namespace

int App::on_back_key(std::function<void()> f) {
    int id = next_id++;
    back_subs.add(id, std::move(f));
    return id;
}
void App::remove_back_key(int id) { back_subs.remove(id); }
void App::set_keys_enabled(bool on) { keys_on = on; }
bool App::keys_enabled() { return keys_on; }
void App::back_key() {
    if (keys_on) back_subs.fire();
}

int App::on_activate(std::function<void()> f) {
    int id = next_id++;
    activate_subs.add(id, std::move(f));
    return id;
}
int App::on_deactivate(std::function<void()> f) {
    int id = next_id++;
    deactivate_subs.add(id, std::move(f));
    return id;
}
void App::remove_lifecycle(int id) {
    if (!activate_subs.remove(id)) deactivate_subs.remove(id);
}
void App::activate() { activate_subs.fire(); }
void App::deactivate() { deactivate_subs.fire(); }

void App::set_keep_awake(bool on) {
    awake = on;
    apply_keep_awake();
}
bool App::keep_awake() { return awake; }

void App::exit() { exit_flag = true; }
bool App::exit_requested() { return exit_flag; }
bool App::headless() { return headless_flag; }
void App::set_headless(bool on) {
    headless_flag = on;
    apply_keep_awake();
}

}  // namespace plat
