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
    static std::shared_ptr<Shape> box(double x, double y, double w, double h) {
        auto s = Shape::create();
        s->add_rect(0, 0, w, h, 0x333333);
        s->x = x;
        s->y = y;
        return s;
    }
    std::vector<std::string> log;
    void listen(Node& n, const std::string& name) {
        n.on_press([this, name](const Pointer_event&) { log.push_back("press " + name); });
        n.on_tap([this, name](const Pointer_event&) { log.push_back("tap " + name); });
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
    Input::on_release([&](const Pointer_event& e) {
        log.push_back("release");
        release_target = e.target;
    });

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
    Input::release({250, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"press a", "press list", "tap list"}));

    // A release with no press before it is no tap.
    log.clear();
    Input::release({50, 50});
    EXPECT_TRUE(log.empty());

    // A release listener that removes the pressed control: no tap reaches it.
    int id = Input::on_release([&](const Pointer_event&) { list->remove_child(a); });
    log.clear();
    Input::press({50, 50});
    Input::release({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"press a", "press list"}));
    Input::remove_release(id);
}

TEST_F(Pointer_input, HandlersMayRemoveThemselvesAndTheirNode) {
    auto button = box(0, 0, 100, 100);
    Stage::root().add_child(button);
    int taps = 0;
    int id = 0;
    id = button->on_tap([&](const Pointer_event&) {
        ++taps;
        button->remove_handler(id);
        Stage::root().remove_child(button);
        button.reset();
    });
    Input::press({5, 5});
    Input::release({5, 5});
    Input::press({5, 5});
    Input::release({5, 5});
    EXPECT_EQ(taps, 1);
}

TEST_F(Pointer_input, DragKeepsOffsetAndClampsToWholeBounds) {
    auto track = Container::create();
    track->x = 100.5;
    Stage::root().add_child(track);
    auto knob = box(0, 0, 20, 20);
    knob->x = 10;
    knob->y = 0;
    track->add_child(knob);
    knob->on_press([&](const Pointer_event&) { start_drag(*knob, Rect{0, 0, 0, 300}); });

    Input::press({115.5, 5});  // 5 px into the knob
    EXPECT_TRUE(dragging());
    EXPECT_EQ(knob->x, 0);  // width 0 fixes x on the bound

    struct Step {
        Point to;
        double y;
    };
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
    Input::release({115, 100});
    EXPECT_FALSE(dragging());
    EXPECT_EQ(knob->y, 95);
    Input::move({115, 200});
    EXPECT_EQ(knob->y, 95);  // no longer dragged

    // A second drag replaces the first; leaving the stage ends it.
    auto other = box(0, 0, 10, 10);
    track->add_child(other);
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
    int b = 0, c = 0;
    Frame_clock::subscribe([&] {
        log.push_back("a");
        if (Frame_clock::frame_count() == 1) {
            Frame_clock::unsubscribe(b);  // b does not run this frame
            Frame_clock::subscribe([&] { log.push_back("d"); });  // from the next frame
        }
    });
    b = Frame_clock::subscribe([&] { log.push_back("b"); });
    c = Frame_clock::subscribe([&] {
        log.push_back("c");
        Frame_clock::unsubscribe(c);  // itself
    });
    Frame_clock::tick();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
    log.clear();
    Frame_clock::tick();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "d"}));
    EXPECT_EQ(Frame_clock::frame_count(), 2);
    Frame_clock::reset();
    log.clear();
    Frame_clock::tick();
    EXPECT_TRUE(log.empty());
}

}  // namespace
