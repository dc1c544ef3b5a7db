#include <gtest/gtest.h>

#include <string>

#include "platform/runtime.h"

namespace {

using plat::App;

TEST(App, SubscribersChangedDuringDispatch) {
    std::string log;
    int second = 0, added = 0;
    int first = App::on_back_key([&] {
        log += "1";
        App::remove_back_key(second);  // removed before its turn: must not run
        added = App::on_back_key([&] { log += "n"; });  // runs from the next press on
    });
    second = App::on_back_key([&] { log += "2"; });
    App::back_key();
    EXPECT_EQ(log, "1");
    App::remove_back_key(first);
    App::back_key();
    EXPECT_EQ(log, "1n");
    App::remove_back_key(added);
    App::remove_back_key(added);  // twice is harmless
    App::back_key();
    EXPECT_EQ(log, "1n");
}

TEST(App, LifecycleIdsAreSeparateFromBackKeys) {
    std::string log;
    int a = App::on_activate([&] { log += "A"; });
    int d = App::on_deactivate([&] { log += "D"; });
    int b = App::on_back_key([&] { log += "b"; });
    App::remove_back_key(a);  // not a back key: nothing changes
    App::activate();
    App::deactivate();
    App::back_key();
    EXPECT_EQ(log, "ADb");
    App::remove_lifecycle(d);
    App::remove_lifecycle(a);
    App::remove_back_key(b);
    App::activate();
    App::deactivate();
    App::back_key();
    EXPECT_EQ(log, "ADb");
}

TEST(App, KeyPressesStopAndResume) {
    std::string log;
    int b = App::on_back_key([&] { log += "b"; });
    int a = App::on_activate([&] { log += "A"; });
    App::set_keys_enabled(false);
    EXPECT_FALSE(App::keys_enabled());
    App::back_key();  // ignored while keys are off
    App::activate();  // the lifecycle is not a key: it still arrives
    App::set_keys_enabled(true);
    App::back_key();
    EXPECT_EQ(log, "Ab");
    App::remove_back_key(b);
    App::remove_lifecycle(a);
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
