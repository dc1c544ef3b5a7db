#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime.h"

namespace {

using plat::App;
using plat::Container;
using plat::Stage;
using plat::Subscription;

TEST(App, SubscribersChangedDuringDispatch) {
    App::reset();
    std::string log;
    Subscription first, second, added;
    first = App::on_back_key([&] {
        log += "1";
        second.reset();  // ended before its turn: must not run
        added = App::on_back_key([&] { log += "n"; });  // runs from the next press on
    });
    second = App::on_back_key([&] { log += "2"; });
    App::back_key();
    EXPECT_EQ(log, "1");
    first.reset();
    App::back_key();
    EXPECT_EQ(log, "1n");
    added.reset();
    added.reset();  // twice is harmless
    App::back_key();
    EXPECT_EQ(log, "1n");
}

TEST(App, EachSubscriptionEndsOnlyItsOwnHandler) {
    App::reset();
    std::string log;
    auto a = App::on_activate([&] { log += "A"; });
    auto d = App::on_deactivate([&] { log += "D"; });
    {
        auto b = App::on_back_key([&] { log += "b"; });
        Subscription moved = std::move(a);  // a move hands the handler over, ending nothing
        App::activate();
        App::deactivate();
        App::back_key();
        EXPECT_EQ(log, "ADb");
        a = std::move(moved);
    }  // b ends here
    App::back_key();
    EXPECT_EQ(log, "ADb");
    d = Subscription();  // assigning over a subscription ends the old one
    App::activate();
    App::deactivate();
    EXPECT_EQ(log, "ADbA");
    a.reset();
    App::activate();
    EXPECT_EQ(log, "ADbA");
}

TEST(App, KeyPressesStopAndResume) {
    App::reset();
    std::string log;
    auto b = App::on_back_key([&] { log += "b"; });
    auto a = App::on_activate([&] { log += "A"; });
    App::set_keys_enabled(false);
    EXPECT_FALSE(App::keys_enabled());
    App::back_key();  // ignored while keys are off
    App::activate();  // the lifecycle is not a key: it still arrives
    App::set_keys_enabled(true);
    App::back_key();
    EXPECT_EQ(log, "Ab");
}

// Three screens stacked in one layer, a fourth in a layer above; each anchored handler logs its
// name and takes the key when its flag says so.
TEST(App, BackKeyGoesToTheTopmostAnchorThatTakesIt) {
    App::reset();
    Stage::root().remove_all_children();
    auto screens = Container::create(), popups = Container::create();
    Stage::root().add_child(screens);
    Stage::root().add_child(popups);
    auto lower = Container::create(), upper = Container::create(), inner = Container::create();
    auto popup = Container::create(), off_stage = Container::create();
    screens->add_child(lower);
    screens->add_child(upper);
    lower->add_child(inner);  // inside lower: over lower, under upper

    std::string log;
    std::vector<Subscription> subs;
    struct Anchor {
        Container* node;
        char name;
        bool takes;
    };
    std::vector<Anchor> anchors = {{popup.get(), 'P', false}, {lower.get(), 'L', true},
                                   {upper.get(), 'U', false}, {inner.get(), 'I', true},
                                   {off_stage.get(), 'O', true}};
    for (auto& a : anchors)
        subs.push_back(App::on_back_key(*a.node, [&log, &a] {
            log += a.name;
            return a.takes;
        }));
    subs.push_back(App::on_back_key([&] { log += "app"; }));

    struct Case {
        const char* what;
        std::function<void()> change;
        std::string heard;
    };
    const Case cases[] = {
        {"upper declines, inner takes; the popup is not on stage", [] {}, "UI"},
        {"the popup on stage comes first", [&] { popups->add_child(popup); }, "PUI"},
        {"upper moved under lower", [&] { screens->add_child_at(upper, 0); }, "PI"},
        {"nobody takes it: the application hears it",
         [&] { anchors[1].takes = anchors[3].takes = false; }, "PILUapp"},
        {"an anchor taken off the stage hears nothing",
         [&] { lower->remove_child(inner); }, "PLUapp"},
        {"an ended handler hears nothing", [&] { subs[0].reset(); }, "LUapp"},
    };
    for (const auto& c : cases) {
        c.change();
        log.clear();
        App::back_key();
        EXPECT_EQ(log, c.heard) << c.what;
    }
    Stage::root().remove_all_children();
}

TEST(App, ResetDropsHandlersAndTheExitRequest) {
    std::string log;
    auto b = App::on_back_key([&] { log += "b"; });
    App::exit();
    App::set_keys_enabled(false);
    App::reset();
    EXPECT_FALSE(App::exit_requested());
    EXPECT_TRUE(App::keys_enabled());
    App::back_key();
    EXPECT_EQ(log, "");
    b.reset();  // after a reset, ending is still harmless
}

TEST(App, KeepAwakeAndHeadlessFlags) {
    App::set_headless(true);
    App::set_keep_awake(true);
    EXPECT_TRUE(App::keep_awake());
    App::set_keep_awake(false);
    EXPECT_FALSE(App::keep_awake());
    EXPECT_TRUE(App::headless());
}

}  // namespace
