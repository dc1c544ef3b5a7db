#pragma once
// The base every screen, popup and request of the game shares. A screen is layout plus
// handlers; the base holds its subscriptions (destroying the screen ends them all), its tap
// guard and its child screens.
//
//   class Game_example_mc : public ui::Screen {
//   public:
//       int32_t check_var = 0;  // result, read by the creator once fun_on is 2
//       Game_example_mc() {
//           auto board = plat::Bitmap::create("board_menu");
//           board->y = ui::lower_y;
//           root()->add_child(board);
//           auto close = plat::Bitmap::create("btn_cancel_x_big");
//           root()->add_child(close);
//           on_tap(close, [this] {
//               Sud::cancel_sound.play(Sud::vocontrol_sound_tran);
//               check_var = 2;
//               finish();  // the guard stays closed: the screen has ended
//           });
//           on_tap(board, [this] {  // guard closed while the child runs, opened again after
//               open_child<Confirm_click>(*root(), Lang::text_exit_yn, [this](Confirm_click& c) {
//                   if (c.check_var == 1) finish();
//               });
//           });
//           every_frame([this] { /* per-frame work; stops once finished */ });
//       }
//       // Optional: override on_back() to take the back key (by default the app has it).
//   };
//
// Tap guard (`check_open_yn`): a handler given to on_tap runs only while the guard is open and
// the screen runs; the guard is closed while it runs and opened again when it returns, unless
// the screen has finished, a child screen is open (then it opens when the last child has been
// handed to its on_done), or the handler called hold_taps() (the screen opens it itself later,
// `check_open_yn = true`, for instance when a reload it waits for has completed). A handler may
// also open it at once by setting it true. The tap is stopped either way: nothing under the
// control sees it.
//
// Lifetime: a screen is destroyed by its owner (a creator polling its fun_on, or the host),
// never inside one of its own handlers; destroying it ends its subscriptions and its children
// and takes its root off the display.
#include <cstdint>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/display.h"
#include "platform/subscription.h"
#include "ui/layout.h"

namespace ui {

class Paged_grid;

class Screen {
public:
    Screen();
    // Ends every subscription and child, then takes the root off its parent.
    virtual ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    int32_t fun_on = 1;         // 1 while it runs, 2 once it has finished and is taken down
    bool check_open_yn = true;  // the tap guard

    // Drops the screen's references; its creator calls it after reading the results.
    virtual void clear_vars() {}

    // Everything the screen shows hangs under its root; the creator adds the root to a layer.
    const plat::Container_ptr& root() const { return root_; }

    // Sets fun_on to 2 and takes the display down (the root leaves its parent).
    void finish();

    bool child_open() const { return !children_.empty(); }

protected:
    // Once a frame while the screen runs (not after finish).
    void every_frame(std::function<void()> fn);

    // A guarded tap handler on one of the screen's nodes; fn takes no argument or the event.
    template <class F>
    void on_tap(plat::Node& node, F fn);
    template <class N, class F>
    void on_tap(const std::shared_ptr<N>& node, F fn) {
        on_tap(static_cast<plat::Node&>(*node), std::move(fn));
    }

    // open_child<T>(layer, args..., on_done): makes T(args...), adds its root to layer and
    // closes the tap guard. Once a frame its fun_on is read; at 2 it is removed from the
    // display, handed to on_done(T&) to read its results, its clear_vars is called and it is
    // destroyed. The reference is valid until then.
    template <class T, class... A>
    T& open_child(plat::Container& layer, A&&... args_then_on_done);

    // open_child for a child made elsewhere (by a factory another layer sets).
    template <class T, class F>
    T& adopt_child(plat::Container& layer, std::unique_ptr<T> child, F on_done) {
        static_assert(std::is_base_of_v<Screen, T>, "a child screen is a ui::Screen");
        T& ref = *child;
        std::function<void(T&)> done = std::move(on_done);
        adopt(layer, std::move(child), [done = std::move(done)](Screen& s) {
            if (done) done(static_cast<T&>(s));
        });
        return ref;
    }

    // The guard stays closed after the running tap handler or on_done returns.
    void hold_taps() { hold_ = true; }

    // The back key reaches the topmost running screen whose on_back returns true (it took the
    // key); when none takes it, the application's handler has it.
    virtual bool on_back() { return false; }

    // Any other subscription that should end with the screen.
    void keep(plat::Subscription s) { subs_.push_back({std::move(s), {}, false}); }

    // Adds to the root a black cover of the whole stage at alpha, and from then on no press or
    // tap anywhere on the screen goes on to the display beneath it.
    std::shared_ptr<plat::Shape> cover_stage(double alpha);

private:
    friend class Paged_grid;  // its arrows and cells answer under the screen's tap guard

    struct Held {
        plat::Subscription sub;
        std::weak_ptr<plat::Node> node;  // a node handler's node: dropped once it is gone
        bool tied = false;
    };
    struct Child {
        std::unique_ptr<Screen> screen;
        std::function<void(Screen&)> on_done;
    };
    void add_tap(plat::Node& node, std::function<void(plat::Pointer_event&)> fn);
    void adopt(plat::Container& layer, std::unique_ptr<Screen> child,
               std::function<void(Screen&)> on_done);
    void poll_children();
    void reopen_guard();  // after a handler or on_done: opens the guard unless told otherwise

    plat::Container_ptr root_;
    std::vector<Held> subs_;
    std::vector<Child> children_;
    plat::Subscription poll_, back_;
    bool hold_ = false;
};

template <class F>
void Screen::on_tap(plat::Node& node, F fn) {
    if constexpr (std::is_invocable_v<F&, plat::Pointer_event&>) {
        add_tap(node, std::function<void(plat::Pointer_event&)>(std::move(fn)));
    } else {
        static_assert(std::is_invocable_v<F&>, "a tap handler takes no argument or the event");
        add_tap(node, [fn = std::move(fn)](plat::Pointer_event&) mutable { fn(); });
    }
}

template <class T, class... A>
T& Screen::open_child(plat::Container& layer, A&&... a) {
    static_assert(std::is_base_of_v<Screen, T>, "a child screen is a ui::Screen");
    static_assert(sizeof...(A) >= 1, "open_child takes the child's arguments, then on_done");
    constexpr size_t n = sizeof...(A) - 1;
    auto args = std::forward_as_tuple(std::forward<A>(a)...);
    auto child = [&]<size_t... I>(std::index_sequence<I...>) {
        return std::make_unique<T>(std::get<I>(std::move(args))...);
    }(std::make_index_sequence<n>{});
    std::function<void(T&)> done = std::get<n>(std::move(args));
    T& ref = *child;
    adopt(layer, std::move(child), [done = std::move(done)](Screen& s) {
        if (done) done(static_cast<T&>(s));
    });
    return ref;
}

}  // namespace ui
