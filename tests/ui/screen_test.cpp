#include "ui/screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime.h"
#include "tests/support/stage.h"

namespace {

using namespace plat;

std::shared_ptr<Shape> box(Container& parent, double x, double y) {
    auto s = Shape::create();
    s->add_rect(0, 0, 100, 100, 0x333333);
    s->x = x;
    s->y = y;
    parent.add_child(s);
    return s;
}

void tap(double x, double y) {
    Input::press({x, y});
    Input::release({x, y});
}

// A child that ends when told and reports what happened to it.
struct Child_mc : ui::Screen {
    int32_t check_var = 0;
    std::string given;
    std::vector<std::string>* log;
    Child_mc(std::vector<std::string>* l, std::string g, int32_t result)
        : given(std::move(g)), log(l) {
        every_frame([this, result] {
            if (end_now) {
                check_var = result;
                finish();
            }
        });
    }
    ~Child_mc() override { log->push_back("destroyed " + given); }
    void clear_vars() override { log->push_back("clear_vars " + given); }
    bool end_now = false;
};

// A screen with one button at (0, 0) whose handler does what the test asks.
struct Host_mc : ui::Screen {
    std::shared_ptr<Shape> button = box(*root(), 0, 0);
    std::function<void(Host_mc&)> action = [](Host_mc&) {};
    int taps = 0;
    Host_mc() {
        on_tap(button, [this] {
            ++taps;
            action(*this);
        });
    }
    using ui::Screen::hold_taps;
    using ui::Screen::on_tap;
    using ui::Screen::open_child;
    using ui::Screen::every_frame;
    using ui::Screen::keep;
};

class Screen_base : public test_support::Stage_test {
protected:
    std::vector<std::string> log;
};

TEST_F(Screen_base, SubscriptionsEndWithTheScreen) {
    auto host = std::make_unique<Host_mc>();
    Stage::root().add_child(host->root());
    int frames = 0, activations = 0;
    host->every_frame([&] { ++frames; });
    host->keep(App::on_activate([&] { ++activations; }));
    Frame_clock::tick();
    App::activate();
    tap(10, 10);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(host->taps, 1);

    // The button outlives its screen: its tap no longer reaches the dead screen.
    auto button = host->button;
    host.reset();
    EXPECT_EQ(Stage::root().num_children(), 0);  // the screen took its display with it
    Stage::root().add_child(button);
    Frame_clock::tick();
    App::activate();
    tap(10, 10);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(activations, 1);
}

TEST_F(Screen_base, FinishTakesTheDisplayDownAndStopsTheFrames) {
    Host_mc host;
    auto layer = Container::create();
    Stage::root().add_child(layer);
    layer->add_child(host.root());
    int frames = 0;
    host.every_frame([&] { ++frames; });
    host.action = [](Host_mc& h) { h.finish(); };
    tap(10, 10);
    EXPECT_EQ(host.fun_on, 2);
    EXPECT_FALSE(host.check_open_yn);  // the close handler leaves the guard cleared
    EXPECT_EQ(host.root()->parent(), nullptr);
    Frame_clock::tick();
    EXPECT_EQ(frames, 0);
}

TEST_F(Screen_base, GuardedTaps) {
    struct Case {
        const char* what;
        bool guard_before;
        std::function<void(Host_mc&)> action;
        int taps;
        bool guard_after;
    };
    const Case cases[] = {
        {"an ordinary handler opens the guard again", true, [](Host_mc&) {}, 1, true},
        {"the guard is closed while the handler runs", true,
         [](Host_mc& h) { EXPECT_FALSE(h.check_open_yn); }, 1, true},
        {"a closed guard shuts the handler out", false, [](Host_mc&) {}, 0, false},
        {"a held guard stays closed", true, [](Host_mc& h) { h.hold_taps(); }, 1, false},
        {"a handler may open it at once", true,
         [](Host_mc& h) {
             h.hold_taps();
             h.check_open_yn = true;
         },
         1, true},
    };
    for (const auto& c : cases) {
        Host_mc host;
        Stage::root().add_child(host.root());
        int below = 0;
        // A node handler under the button: a guarded tap is stopped, open guard or not.
        auto under = Stage::root().on_tap([&](const Pointer_event&) { ++below; });
        host.check_open_yn = c.guard_before;
        host.action = c.action;
        tap(10, 10);
        EXPECT_EQ(host.taps, c.taps) << c.what;
        EXPECT_EQ(host.check_open_yn, c.guard_after) << c.what;
        EXPECT_EQ(below, 0) << c.what;
        Stage::root().remove_all_children();
    }
}

TEST_F(Screen_base, ChildIsPolledRemovedHandedOverAndCleared) {
    Host_mc host;
    Stage::root().add_child(host.root());
    auto layer = Container::create();
    Stage::root().add_child(layer);
    Child_mc* child = nullptr;
    int32_t result = 0;
    bool on_stage_at_done = true;
    host.action = [&](Host_mc& h) {
        child = &h.open_child<Child_mc>(*layer, &log, std::string("first"), 7, [&](Child_mc& c) {
            log.push_back("done " + c.given);
            result = c.check_var;
            on_stage_at_done = c.root()->on_stage();
        });
    };
    tap(10, 10);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->root()->parent(), layer.get());
    EXPECT_FALSE(host.check_open_yn);  // closed while the child is open
    EXPECT_TRUE(host.child_open());

    tap(10, 10);  // shut out by the guard
    EXPECT_EQ(host.taps, 1);
    Frame_clock::tick();
    EXPECT_TRUE(log.empty());

    child->end_now = true;
    Frame_clock::tick();  // the child ends in its own frame handler...
    Frame_clock::tick();  // ...and its creator sees fun_on 2 at its next poll
    EXPECT_EQ(log, (std::vector<std::string>{"done first", "clear_vars first", "destroyed first"}));
    EXPECT_EQ(result, 7);
    EXPECT_FALSE(on_stage_at_done);
    EXPECT_EQ(layer->num_children(), 0);
    EXPECT_TRUE(host.check_open_yn);
    EXPECT_FALSE(host.child_open());
}

// A control that gives its screen its own tap while it is being made, before a shared_ptr
// holds it.
struct Self_tapping : Shape {
    Self_tapping(Host_mc& host, int* taps) {
        add_rect(0, 0, 100, 100, 0x555555);
        host.on_tap(*this, [taps] { ++*taps; });
    }
};

TEST_F(Screen_base, TapTakenWhileItsControlIsMadeStaysSubscribed) {
    Host_mc host;
    Stage::root().add_child(host.root());
    int taps = 0;
    auto control = std::make_shared<Self_tapping>(host, &taps);
    control->x = 200;
    host.root()->add_child(control);
    // Controls made later sweep out the handlers of nodes that are gone; this one is not gone.
    for (double x : {400, 500}) host.on_tap(box(*host.root(), x, 0), [] {});
    tap(210, 10);
    EXPECT_EQ(taps, 1);
}

TEST_F(Screen_base, GuardOpensOnlyWhenTheLastChildHasEnded) {
    Host_mc host;
    Stage::root().add_child(host.root());
    auto& a = host.open_child<Child_mc>(*host.root(), &log, std::string("a"), 1,
                                        [&](Child_mc&) { log.push_back("done a"); });
    Child_mc* again = nullptr;
    auto& b = host.open_child<Child_mc>(*host.root(), &log, std::string("b"), 2, [&](Child_mc&) {
        // An on_done may open the next child: the guard stays closed for it.
        again = &host.open_child<Child_mc>(*host.root(), &log, std::string("c"), 3, nullptr);
    });
    b.end_now = true;
    Frame_clock::tick();
    Frame_clock::tick();
    EXPECT_FALSE(host.check_open_yn);
    a.end_now = true;
    Frame_clock::tick();
    Frame_clock::tick();
    EXPECT_FALSE(host.check_open_yn);  // c still open
    ASSERT_NE(again, nullptr);
    again->end_now = true;
    Frame_clock::tick();
    Frame_clock::tick();
    EXPECT_TRUE(host.check_open_yn);
    EXPECT_EQ(log, (std::vector<std::string>{"clear_vars b", "destroyed b", "done a", "clear_vars a",
                                             "destroyed a", "clear_vars c", "destroyed c"}));

    // An on_done that holds the guard keeps it closed.
    auto& d = host.open_child<Child_mc>(*host.root(), &log, std::string("d"), 4,
                                        [&](Child_mc&) { host.hold_taps(); });
    d.end_now = true;
    Frame_clock::tick();
    Frame_clock::tick();
    EXPECT_FALSE(host.check_open_yn);
}

TEST_F(Screen_base, ChildrenEndWithTheirCreator) {
    auto host = std::make_unique<Host_mc>();
    Stage::root().add_child(host->root());
    auto overlay = Container::create();
    Stage::root().add_child(overlay);
    host->open_child<Child_mc>(*overlay, &log, std::string("x"), 0, nullptr);
    host.reset();
    EXPECT_EQ(log, (std::vector<std::string>{"destroyed x"}));
    EXPECT_EQ(overlay->num_children(), 0);
}

// Screens that log the back key and take it when told.
struct Back_mc : ui::Screen {
    std::string* heard;
    char name;
    bool takes;
    Back_mc(std::string* h, char n, bool t) : heard(h), name(n), takes(t) {}
    bool on_back() override {
        *heard += name;
        return takes;
    }
};

TEST_F(Screen_base, BackKeyGoesToTheTopmostRunningScreenThatTakesIt) {
    std::string heard;
    auto app = App::on_back_key([&] { heard += "app"; });
    Back_mc lower(&heard, 'L', true);
    Stage::root().add_child(lower.root());
    auto top = std::make_unique<Back_mc>(&heard, 'T', false);
    Stage::root().add_child(top->root());

    App::back_key();
    EXPECT_EQ(heard, "TL");
    heard.clear();
    lower.takes = false;
    App::back_key();
    EXPECT_EQ(heard, "TLapp");
    heard.clear();
    lower.takes = true;
    top->takes = true;
    top->finish();  // a finished screen is off the stage: it hears nothing
    App::back_key();
    EXPECT_EQ(heard, "L");
    heard.clear();
    top.reset();
    lower.finish();
    App::back_key();
    EXPECT_EQ(heard, "app");
}

}  // namespace
