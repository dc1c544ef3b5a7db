#pragma once
// Frame clock, pointer input, the back key and the application lifecycle. One thread: every
// callback here runs on the game thread between or during frames.
#include <cstdint>
#include <functional>

#include "platform/display.h"
#include "platform/subscription.h"

namespace plat {

class Frame_clock {
public:
    static constexpr int fps = 36;
    // Called once a frame, in subscription order, while the subscription lives; safe to
    // subscribe or end a subscription inside a call (a subscriber added during dispatch first
    // runs on the next frame; one ended during dispatch does not run again).
    static Subscription subscribe(std::function<void()> f);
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
    // Stage-level release listeners, called wherever the release happens, before the tap;
    // one that stops the release ends it there: later listeners and the tap do not see it.
    static Subscription on_release(Pointer_handler h);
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
    // The hardware back key (Escape / Backspace on desktop). A press goes first to the handlers
    // anchored to a node, topmost anchor first (drawing order; only anchors on stage), until one
    // takes it by returning true; when none does, to every application handler. An anchor is
    // watched weakly, so it must be held by a shared_ptr (as every node made by create()).
    static Subscription on_back_key(std::function<void()> f);
    static Subscription on_back_key(const Node& anchor, std::function<bool()> take);
    static void set_keys_enabled(bool on);  // stop / resume taking key presses
    static bool keys_enabled();
    static void back_key();  // delivered by the backends and the driver

    static Subscription on_activate(std::function<void()> f);
    static Subscription on_deactivate(std::function<void()> f);
    static void activate();
    static void deactivate();

    static void set_keep_awake(bool on);
    static bool keep_awake();
    static void exit();  // ends the run after the current frame
    static bool exit_requested();
    // The run ends, whichever way: exit(), the window closed, SIGTERM or SIGINT, the end of a
    // headless script (its quit, its last line or a failed command) or the frame limit. Handlers
    // run once, after the last frame, while the game still stands: the last chance to store what
    // is pending.
    static Subscription on_end(std::function<void()> f);
    static void end();  // run by the backends
    static bool headless();
    static void set_headless(bool on);
    // Drops every handler and the exit request (tests).
    static void reset();
};

}  // namespace plat
