#pragma once
// Frame clock, pointer input, the back key and the application lifecycle. One thread: every
// callback here runs on the game thread between or during frames.
#include <cstdint>
#include <functional>

#include "platform/display.h"

namespace plat {

class Frame_clock {
public:
    static constexpr int fps = 36;
    // Called once a frame, in subscription order; safe to subscribe/unsubscribe inside a call
    // (a subscriber added during dispatch first runs on the next frame).
    static int subscribe(std::function<void()> f);
    static void unsubscribe(int id);
    static void tick();  // one frame: runs the subscribers (called by the backends)
    static int64_t frame_count();
    static void reset();  // drop every subscriber (tests)
};

class Input {
public:
    // Injected in stage coordinates by the backends and the driver.
    static void press(Point stage);
    static void move(Point stage);
    static void release(Point stage);
    // Stage-level release listeners, called wherever the release happens, before the tap.
    static int on_release(Pointer_handler h);
    static void remove_release(int id);
    // The deepest visible, mouse-enabled node under a stage point, honouring clips.
    static Node* hit_test(Point stage);
    static void reset();
};

// One drag at a time: the node keeps its offset from the pointer and is clamped to bounds in its
// parent's coordinates (width 0 fixes x); positions stay whole numbers.
void start_drag(Node& node, Rect bounds);
void stop_drag();
bool dragging();

class App {
public:
    // The hardware back key (Escape / Backspace on desktop).
    static int on_back_key(std::function<void()> f);
    static void remove_back_key(int id);
    static void set_keys_enabled(bool on);  // stop / resume taking key presses
    static bool keys_enabled();
    static void back_key();  // delivered by the backends and the driver

    static int on_activate(std::function<void()> f);
    static int on_deactivate(std::function<void()> f);
    static void remove_lifecycle(int id);
    static void activate();
    static void deactivate();

    static void set_keep_awake(bool on);
    static bool keep_awake();
    static void exit();  // ends the run after the current frame
    static bool exit_requested();
    static bool headless();
    static void set_headless(bool on);
};

}  // namespace plat
