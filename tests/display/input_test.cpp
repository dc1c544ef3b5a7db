/*
 * Feeds made-up presses, moves and releases to Input in stage coordinates and checks which
 * handlers run and in which order, by the strings they append to a log. The last test checks the
 * frame clock the same way. The stage and Input are global, so the fixture clears both before and
 * after a test. A handler stays connected only while its Subscription is held, so each test has to
 * keep what it subscribes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/runtime.h"

using namespace plat;

namespace {

class Pointer_input : public ::testing::Test {
protected:
    void SetUp() override {
        Stage::root().remove_all_children();
        Input::reset();
    }
    void TearDown() override {
        Stage::root().remove_all_children();
        Input::reset();
    }
    // The rectangle starts at the shape's own origin and the shape is moved instead, so box(10,
    // 10, 100, 50) covers 10 to 110 across and 10 to 60 down in its parent. The caller adds it to
    // the stage.
    static std::shared_ptr<Shape> box(double x, double y, double w, double h) {
        auto s = Shape::create();
        s->add_rect(0, 0, w, h, 0x333333);
        s->x = x;
        s->y = y;
        return s;
    }
    std::vector<std::string> log;
    // Declared after log and so destroyed before it: the handlers are disconnected while the log
    // they write to still exists.
    std::vector<Subscription> subs;
    void listen(Node& n, const std::string& name) {
        subs.push_back(n.on_press([this, name](const Pointer_event&) { log.push_back("press " + name); }));
        subs.push_back(n.on_tap([this, name](const Pointer_event&) { log.push_back("tap " + name); }));
    }
};

TEST_F(Pointer_input, PressBubblesReleaseComesBeforeTap) {
    auto panel = Container::create();
    auto button = box(10, 10, 100, 50);
    panel->add_child(button);
    Stage::root().add_child(panel);
    listen(*button, "button");
    listen(*panel, "panel");
    Node* release_target = nullptr;
    auto release = Input::on_release([&](const Pointer_event& e) {
        log.push_back("release");
        release_target = e.target;
    });

    // Press and release are 10 px apart but both on the button, which is enough for a tap. The
    // panel draws nothing itself and hears both only by bubbling.
    Input::press({20, 20});
    Input::release({30, 30});
    EXPECT_EQ(log, (std::vector<std::string>{"press button", "press panel", "release",
                                             "tap button", "tap panel"}));
    EXPECT_EQ(release_target, button.get());

    // A release outside the stage still reaches the stage listeners, with no tap.
    log.clear();
    Input::press({20, 20});
    Input::release({-50, 2000});
    EXPECT_EQ(log, (std::vector<std::string>{"press button", "press panel", "release"}));
}

TEST_F(Pointer_input, TapOnlyWhereThePressLanded) {
    auto list = Container::create();
    auto a = box(0, 0, 100, 100);
    auto b = box(200, 0, 100, 100);
    list->add_child(a);
    list->add_child(b);
    Stage::root().add_child(list);
    listen(*a, "a");
    listen(*b, "b");
    listen(*list, "list");

    // Pressed on a, released on b: only the common ancestor gets the tap.
    Input::press({50, 50});
    // x 250 lies in b, which covers 200 to 300, yet b hears nothing: being under the release is
    // not enough without the press.
    Input::release({250, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"press a", "press list", "tap list"}));

    // A release with no press before it is no tap.
    log.clear();
    Input::release({50, 50});
    EXPECT_TRUE(log.empty());

    // A release listener that removes the pressed control: no tap reaches it.
    auto release = Input::on_release([&](const Pointer_event&) { list->remove_child(a); });
    log.clear();
    Input::press({50, 50});
    Input::release({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"press a", "press list"}));
}

TEST_F(Pointer_input, HandlersMayRemoveThemselvesAndTheirNode) {
    auto button = box(0, 0, 100, 100);
    Stage::root().add_child(button);
    int taps = 0;
    Subscription sub;
    sub = button->on_tap([&](const Pointer_event&) {
        ++taps;
        // The handler goes on to read its captured button after ending its own subscription, so
        // the dispatch has to keep the running function alive until it returns.
        sub.reset();
        Stage::root().remove_child(button);
        button.reset();
    });
    Input::press({5, 5});
    Input::release({5, 5});
    Input::press({5, 5});
    Input::release({5, 5});
    EXPECT_EQ(taps, 1);
}

TEST_F(Pointer_input, EventsCarryTheTravelSinceThePress) {
    auto button = box(0, 0, 200, 200);
    Stage::root().add_child(button);
    std::vector<std::string> travel;
    auto note = [&](const char* kind) {
        return [&travel, kind](const Pointer_event& e) {
            travel.push_back(std::string(kind) + " " + std::to_string(int(e.dx)) + "," +
                             std::to_string(int(e.dy)));
        };
    };
    subs.push_back(button->on_press(note("press")));
    subs.push_back(button->on_tap(note("tap")));
    subs.push_back(Input::on_release(note("release")));
    Input::press({50, 60});
    Input::move({150, 10});
    // Travel is counted from the press to the event, not from the last move: 41 - 50 = -9 and 72 -
    // 60 = 12. The detour through (150, 10) leaves no trace.
    Input::release({41, 72});
    EXPECT_EQ(travel, (std::vector<std::string>{"press 0,0", "release -9,12", "tap -9,12"}));
    travel.clear();
    Input::release({90, 90});  // no press before it: no travel
    EXPECT_EQ(travel, (std::vector<std::string>{"release 0,0"}));
}

TEST_F(Pointer_input, StoppedEventsBubbleNoFurther) {
    auto panel = Container::create();
    auto row = Container::create();
    auto button = box(0, 0, 100, 100);
    row->add_child(button);
    panel->add_child(row);
    Stage::root().add_child(panel);
    listen(*button, "button");
    listen(*panel, "panel");
    std::string stop_at;  // "press row", "tap row" or "release"
    auto stopper = [&](const char* kind) {
        return [&stop_at, kind, this](Pointer_event& e) {
            log.push_back(std::string(kind) + " row");
            // stop_at is captured by reference and read when the event arrives, so one set of
            // subscriptions serves every case below.
            if (stop_at == std::string(kind) + " row") e.stop();
        };
    };
    subs.push_back(row->on_press(stopper("press")));
    subs.push_back(row->on_tap(stopper("tap")));
    // A second handler on the stopping node still runs.
    subs.push_back(row->on_tap([this](const Pointer_event&) { log.push_back("tap row 2"); }));
    subs.push_back(Input::on_release([&](Pointer_event& e) {
        log.push_back("release 1");
        if (stop_at == "release") e.stop();
    }));
    // Subscribed after "release 1" and so run after it. A stop ends the stage's release listeners
    // at once, unlike on a node, where the remaining handlers of that node still run.
    subs.push_back(Input::on_release([this](const Pointer_event&) { log.push_back("release 2"); }));

    struct Case {
        std::string stop_at;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"", {"press button", "press row", "press panel", "release 1", "release 2", "tap button",
              "tap row", "tap row 2", "tap panel"}},
        {"press row", {"press button", "press row", "release 1", "release 2", "tap button",
                       "tap row", "tap row 2", "tap panel"}},
        {"tap row", {"press button", "press row", "press panel", "release 1", "release 2",
                     "tap button", "tap row", "tap row 2"}},
        // A stopped release is no tap: a drag panel keeps the rows under it from firing.
        {"release", {"press button", "press row", "press panel", "release 1"}},
    };
    for (const auto& c : cases) {
        stop_at = c.stop_at;
        log.clear();
        Input::press({10, 10});
        Input::release({10, 10});
        EXPECT_EQ(log, c.heard) << "stopped at \"" << c.stop_at << "\"";
    }
    // The next press starts clean after a stopped release.
    stop_at.clear();
    log.clear();
    Input::press({10, 10});
    Input::release({10, 10});
    // Nine is the length of the first case's list, in which nothing is stopped.
    EXPECT_EQ(log.size(), 9u);
}

TEST_F(Pointer_input, SubscriptionsEndWithTheirHolder) {
    auto button = box(0, 0, 100, 100);
    Stage::root().add_child(button);
    int taps = 0, removed = 0;
    {
        auto tap = button->on_tap([&](const Pointer_event&) { ++taps; });
        auto gone = button->on_removed_from_stage([&] { ++removed; });
        Input::press({5, 5});
        Input::release({5, 5});
    }
    // Both subscriptions ended with the block above, so this second tap is not counted and the
    // removal below goes unheard.
    Input::press({5, 5});
    Input::release({5, 5});
    Stage::root().remove_child(button);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(removed, 0);

    // The node may die first: ending its subscription later is harmless.
    Subscription late = button->on_tap([&](const Pointer_event&) { ++taps; });
    button.reset();
    late.reset();

    // A handler that ends another's subscription on the same node: that one no longer runs.
    auto other = box(0, 0, 100, 100);
    Stage::root().add_child(other);
    Subscription first, second;
    // first was subscribed earlier and runs earlier, so second ends in the middle of the dispatch
    // that would have reached it. taps keeps the 1 from the block above.
    first = other->on_tap([&](const Pointer_event&) { second.reset(); });
    second = other->on_tap([&](const Pointer_event&) { ++taps; });
    Input::press({5, 5});
    Input::release({5, 5});
    EXPECT_EQ(taps, 1);
}

TEST_F(Pointer_input, DragKeepsOffsetAndClampsToWholeBounds) {
    auto track = Container::create();
    // The half pixel keeps stage and track coordinates apart: the press at 115.5 is x 15 in the
    // track, 5 px into a knob at x 10. The drag bounds are in the track's coordinates.
    track->x = 100.5;
    Stage::root().add_child(track);
    auto knob = box(0, 0, 20, 20);
    knob->x = 10;
    knob->y = 0;
    track->add_child(knob);
    auto press = knob->on_press([&](const Pointer_event&) { start_drag(*knob, Rect{0, 0, 0, 300}); });

    Input::press({115.5, 5});  // 5 px into the knob
    EXPECT_TRUE(dragging());
    // The bounds apply as soon as the drag starts, before any move.
    EXPECT_EQ(knob->x, 0);  // width 0 fixes x on the bound

    struct Step {
        Point to;
        double y;
    };
    // The knob's y is the pointer's y less the 5 px offset, then rounded and clamped: 45.3 gives
    // 40.3 and so 40, -100 gives -105 and so 0, 900 gives 895 and so 300, 205.49 gives 200.49 and
    // so 200. The pointer's x has no effect, as the bounds are 0 wide.
    const Step steps[] = {
        {{400, 45.3}, 40},     // keeps the 5 px offset, rounded to a whole number
        {{115, -100}, 0},      // clamped exactly on the top bound
        {{115, 900}, 300},     // and on the bottom one
        {{115, 205.49}, 200},
    };
    for (const auto& s : steps) {
        Input::move(s.to);
        EXPECT_EQ(knob->x, 0);
        EXPECT_EQ(knob->y, s.y) << s.to.y;
    }
    // The release position still moves the knob, to 100 - 5 = 95, before the drag ends.
    Input::release({115, 100});
    EXPECT_FALSE(dragging());
    EXPECT_EQ(knob->y, 95);
    Input::move({115, 200});
    EXPECT_EQ(knob->y, 95);  // no longer dragged

    // A second drag replaces the first; leaving the stage ends it.
    auto other = box(0, 0, 10, 10);
    track->add_child(other);
    // The knob now covers y 95 to 115, so this press starts a drag of it through its handler, and
    // the next line takes the drag over for a node that is not even under the pointer.
    Input::press({115.5, 100});
    start_drag(*other, Rect{0, 0, 50, 50});
    Input::move({300, 300});
    EXPECT_EQ(knob->y, 95);
    EXPECT_EQ(other->x, 50);
    track->remove_child(other);
    EXPECT_FALSE(dragging());
    stop_drag();
}

TEST(Frame_clock_order, SubscribeAndUnsubscribeDuringDispatch) {
    Frame_clock::reset();
    std::vector<std::string> log;
    Subscription a, b, c, d;
    a = Frame_clock::subscribe([&] {
        log.push_back("a");
        // The count is raised before the subscribers run, so it reads 1 in the first tick. In the
        // second it reads 2, and a does not subscribe d again.
        if (Frame_clock::frame_count() == 1) {
            b.reset();  // b does not run this frame
            d = Frame_clock::subscribe([&] { log.push_back("d"); });  // from the next frame
        }
    });
    b = Frame_clock::subscribe([&] { log.push_back("b"); });
    c = Frame_clock::subscribe([&] {
        log.push_back("c");
        c.reset();  // itself
    });
    Frame_clock::tick();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
    log.clear();
    Frame_clock::tick();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "d"}));
    EXPECT_EQ(Frame_clock::frame_count(), 2);
    Frame_clock::reset();
    log.clear();
    // a and d still hold their subscriptions here, so the silence comes from the reset alone.
    Frame_clock::tick();
    EXPECT_TRUE(log.empty());
}

}  // namespace
