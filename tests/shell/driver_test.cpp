// The script driver against a small display tree, in process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/driver.h"
#include "platform/runtime.h"
#include "platform/storage.h"

namespace {

using namespace plat;

std::shared_ptr<Text_field> text(Container& parent, const std::string& s, double x, double y,
                                 double w, double h) {
    auto t = Text_field::create();
    t->set_text(s);
    t->x = x;
    t->y = y;
    t->set_width(w);
    t->set_height(h);
    parent.add_child(t);
    return t;
}

class Driver_test : public testing::Test {
protected:
    void SetUp() override {
        Stage::root().remove_all_children();
        Frame_clock::reset();
        Input::reset();
        auto& root = Stage::root();
        shown_ = text(root, "Shown", 10, 20, 100, 30);
        text(root, "Hidden", 10, 60, 100, 30)->visible = false;
        text(root, "", 10, 100, 100, 30);                 // nothing to read
        text(root, "Off stage", 730, 10, 100, 30);        // right of the stage
        text(root, "Two\nlines", 600, 1260, 200, 40);     // cut by the stage edge

        auto faded = Container::create();
        faded->alpha = 0;
        root.add_child(faded);
        text(*faded, "Faded", 0, 0, 50, 50);

        auto panel = Container::create();
        panel->x = 100;
        panel->y = 200;
        panel->scale_x = panel->scale_y = 2;
        panel->clip = Rect{0, 0, 50, 20};
        root.add_child(panel);
        text(*panel, "Scaled and cut", 5, 5, 100, 10);  // 210..410 cut at 200 + 100
        text(*panel, "Below the clip", 0, 30, 40, 10);
        auto hidden_in_panel = Container::create();
        hidden_in_panel->visible = false;
        panel->add_child(hidden_in_panel);
        text(*hidden_in_panel, "Inside hidden", 0, 0, 10, 10);
    }
    void TearDown() override {
        Stage::root().remove_all_children();
        Frame_clock::reset();
        Input::reset();
    }

    int play(const std::string& script, std::string* out_text = nullptr,
             std::string* err_text = nullptr) {
        std::istringstream in(script);
        std::ostringstream out, err;
        int rc = run_script(in, "t", [this] {
            ++frames_;
            Frame_clock::tick();
            return !App::exit_requested();
        }, out, err);
        if (out_text) *out_text = out.str();
        if (err_text) *err_text = err.str();
        return rc;
    }

    std::shared_ptr<Text_field> shown_;
    int frames_ = 0;
};

TEST_F(Driver_test, TextsListsOnlyWhatCanBeSeen) {
    std::string out, err;
    ASSERT_EQ(play("texts\n", &out, &err), 0) << err;
    EXPECT_EQ(out,
              "10 20 100 30 Shown\n"
              "600 1260 120 20 Two\\nlines\n"
              "110 210 90 20 Scaled and cut\n");
}

TEST_F(Driver_test, TapTextHitsTheTextAndWaitTextStepsFrames) {
    int taps = 0;
    shown_->on_tap([&](const Pointer_event&) { ++taps; });
    auto late = text(Stage::root(), "Late arrival", 300, 300, 100, 30);
    late->visible = false;
    int ticks = 0;
    Frame_clock::subscribe([&] {
        if (++ticks == 3) late->visible = true;
    });

    std::string err;
    EXPECT_EQ(play("tap-text \"hown\"\n"
                   "expect-no-text \"Late\"\n"
                   "wait-text \"Late\" 10\n"
                   "expect-text \"arrival\"\n"
                   "tap 60 35\n",
                   nullptr, &err),
              0)
        << err;
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(frames_, 3);  // wait-text stops as soon as the text shows

    late->visible = false;
    ticks = 0;
    EXPECT_EQ(play("wait-text \"Late\" 2\n", nullptr, &err), 1);
    EXPECT_EQ(err, "glorb: t:1: wait-text: \"Late\" not visible after 2 frames\n");
    // Hidden, faded and clipped texts are never found.
    for (const char* gone : {"Hidden", "Faded", "Below the clip", "Inside hidden", "Off stage"}) {
        EXPECT_EQ(play("expect-no-text \"" + std::string(gone) + "\"\n"), 0) << gone;
        EXPECT_EQ(play("tap-text \"" + std::string(gone) + "\"\n"), 1) << gone;
    }
}

TEST_F(Driver_test, BackKeyAndLifecycleReachSubscribers) {
    std::string log;
    int back = App::on_back_key([&] { log += "b"; });
    int act = App::on_activate([&] { log += "A"; });
    int deact = App::on_deactivate([&] { log += "D"; });
    EXPECT_EQ(play("key back\ndeactivate\nactivate\n"), 0);
    App::set_keys_enabled(false);
    EXPECT_EQ(play("key back\n"), 0);  // ignored while keys are off
    App::set_keys_enabled(true);
    App::remove_back_key(back);
    App::remove_lifecycle(act);
    App::remove_lifecycle(deact);
    EXPECT_EQ(play("key back\nactivate\ndeactivate\n"), 0);
    EXPECT_EQ(log, "bDA");
}

TEST_F(Driver_test, SaveDumpPrintsTheSlotWithTypes) {
    set_data_dir((std::filesystem::path(testing::TempDir()) / "shell_driver_data").string());
    auto slot = Storage_slot::open("vantorra_0");
    ASSERT_TRUE(slot);
    slot->set("gems", Value(12));
    slot->set("coin", Value(12.0));
    ASSERT_TRUE(slot->flush());
    std::string out, err;
    ASSERT_EQ(play("save-dump\n", &out, &err), 0) << err;
    EXPECT_NE(out.find("\"gems\":{\"type\":\"integer\",\"value\":12}"), std::string::npos) << out;
    EXPECT_NE(out.find("\"coin\":{\"type\":\"number\",\"value\":12}"), std::string::npos) << out;
}

TEST_F(Driver_test, ExitDuringAStepEndsTheScriptSuccessfully) {
    // In a child process: the exit request cannot be taken back.
    EXPECT_EXIT(
        {
            Frame_clock::subscribe([] {
                if (Frame_clock::frame_count() >= 2) App::exit();
            });
            int rc = play("step 100\nexpect-text \"never checked\"\n");
            std::exit(rc == 0 && frames_ <= 3 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
