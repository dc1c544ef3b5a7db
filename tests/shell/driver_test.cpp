// The script driver against a small display tree, in process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>

#include "platform/device.h"
#include "platform/driver.h"
#include "platform/runtime.h"
#include "platform/sound.h"
#include "platform/storage.h"

namespace {

using namespace plat;

// The position is relative to `parent`, so a scaled or moved container shifts the text on the
// stage. The parent keeps the text alive; callers may drop the result unless they want to hide it
// or listen to it.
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

// Runs scripts on a hand-built display tree in the test's own process. No game loop is running:
// frames pass only when a command asks play() for one. The stage, the clock and the input belong
// to the process, so they are reset both before and after each test.
class Driver_test : public testing::Test {
protected:
    // Three of these texts can be seen: "Shown", "Two\nlines" and "Scaled and cut". The others
    // each fail for a reason of their own: hidden, empty, beyond the edge of the 720 by 1280
    // stage, fully transparent, outside a clip, or inside a hidden container.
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
        // The clip is in the panel's own units. Doubled and moved by 100, 200 it covers 100 to 200
        // across and 200 to 240 down on the stage, so the text below at y 30 starts at 260 and is
        // cut away whole.
        panel->clip = Rect{0, 0, 50, 20};
        root.add_child(panel);
        text(*panel, "Scaled and cut", 5, 5, 100, 10);  // 210..410 cut at 200 + 100
        text(*panel, "Below the clip", 0, 30, 40, 10);
        auto hidden_in_panel = Container::create();
        // The text inside keeps its own visible flag on; it is hidden through its container alone.
        hidden_in_panel->visible = false;
        panel->add_child(hidden_in_panel);
        text(*hidden_in_panel, "Inside hidden", 0, 0, 10, 10);
    }
    // Members are destroyed after this runs, so the handlers in subs_ end when the tree is already
    // empty and the clock and input are already reset.
    void TearDown() override {
        Stage::root().remove_all_children();
        Frame_clock::reset();
        Input::reset();
    }

    // A Subscription ends its handler when it is destroyed, so the result of on_tap and its like
    // has to be stored here or in a local variable.
    std::vector<Subscription> subs_;  // handlers that live as long as the test

    // Returns the driver's result, 0 for success and 1 for a failed command in these tests. The
    // script is named "t", so messages begin with "t:LINE:". Both texts are replaced at each call,
    // not added to.
    int play(const std::string& script, std::string* out_text = nullptr,
             std::string* err_text = nullptr, const std::function<bool()>& stop = {}) {
        std::istringstream in(script);
        std::ostringstream out, err;
        // The driver calls this for each frame it wants. The tick comes before the question about
        // the exit, so an exit requested by a frame handler ends the script in that same frame.
        int rc = run_script(in, "t", [this] {
            ++frames_;
            Frame_clock::tick();
            return !App::exit_requested();
        }, out, err, stop);
        if (out_text) *out_text = out.str();
        if (err_text) *err_text = err.str();
        return rc;
    }

    std::shared_ptr<Text_field> shown_;
    // Counts over all play() calls of a test and is not reset between them.
    int frames_ = 0;
};

// Each line gives the visible part in stage coordinates, then the text with its line break written
// as \n. "Two\nlines" is 200 by 40 at 600, 1260, of which 120 by 20 lies on the stage. "Scaled and
// cut" starts at 110 and is cut at 200, which leaves 90.
TEST_F(Driver_test, TextsListsOnlyWhatCanBeSeen) {
    std::string out, err;
    ASSERT_EQ(play("texts\n", &out, &err), 0) << err;
    EXPECT_EQ(out,
              "10 20 100 30 Shown\n"
              "600 1260 120 20 Two\\nlines\n"
              "110 210 90 20 Scaled and cut\n");
}

// The two taps are the one by text and the plain "tap 60 35", which is the centre of the 100 by 30
// box at 10, 20.
TEST_F(Driver_test, TapTextHitsTheTextAndWaitTextStepsFrames) {
    int taps = 0;
    auto tap = shown_->on_tap([&](const Pointer_event&) { ++taps; });
    auto late = text(Stage::root(), "Late arrival", 300, 300, 100, 30);
    late->visible = false;
    int ticks = 0;
    // Makes the late text visible in the third frame, well before the 10 that wait-text allows.
    auto frame = Frame_clock::subscribe([&] {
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
    // The frame handler is still subscribed and counts again from 0, so the text would return in
    // frame 3, one later than the 2 allowed here.
    ticks = 0;
    EXPECT_EQ(play("wait-text \"Late\" 2\n", nullptr, &err), 1);
    EXPECT_EQ(err, "glorb: t:1: wait-text: \"Late\" not visible after 2 frames\n");
    // Hidden, faded and clipped texts are never found.
    for (const char* gone : {"Hidden", "Faded", "Below the clip", "Inside hidden", "Off stage"}) {
        EXPECT_EQ(play("expect-no-text \"" + std::string(gone) + "\"\n"), 0) << gone;
        EXPECT_EQ(play("tap-text \"" + std::string(gone) + "\"\n"), 1) << gone;
    }
}

// A screen with a button, a lower half under a popup's dim cover, and a clipped panel.
class Reach_test : public Driver_test {
protected:
    // The base call does the resets; its tree is then thrown away. The order of adding is the
    // drawing order, so the popup, added last, lies over everything on the screen from y 500 down.
    // Handlers append to log_, which tells which object a tap reached and in what order.
    void SetUp() override {
        Driver_test::SetUp();
        auto& root = Stage::root();
        root.remove_all_children();
        auto screen = Container::create();
        root.add_child(screen);

        auto button = Container::create();  // a backing under a label that lets taps through
        button->x = 100;
        button->y = 100;
        auto backing = Shape::create();
        backing->add_rect(0, 0, 200, 60, 0x333333);
        button->add_child(backing);
        text(*button, "Buy", 20, 10, 100, 40)->mouse_enabled = false;
        // The handler sits on the container while the tap hits the backing inside it, so the tap
        // has to travel up from child to parent.
        subs_.push_back(button->on_tap([this](const Pointer_event&) { log_ += "buy "; }));
        screen->add_child(button);

        subs_.push_back(text(*screen, "Sell", 100, 200, 100, 40)->on_tap([this](const Pointer_event&) {
            log_ += "sell ";
        }));
        text(*screen, "Ghost overlay", 100, 300, 100, 40);
        auto film = Shape::create();  // drawn above, catches nothing
        // The film spans y 290 to 350 and hides the whole text at 300 to 340. Switching off its
        // mouse handling is all that keeps that text reachable.
        film->add_rect(0, 290, 720, 60, 0);
        film->mouse_enabled = false;
        screen->add_child(film);
        auto group = Container::create();  // hit as a whole
        // A tap here reports the group and not the text in it, and the text must still count as
        // reached.
        group->mouse_children = false;
        text(*group, "Grouped", 100, 400, 100, 40);
        screen->add_child(group);
        text(*screen, "Under cover", 100, 700, 100, 40);
        // The text spans y 480 to 520 and the cover begins at 500, so its centre is just out of
        // reach. The logged y shows that tap-text moved up into the free part.
        subs_.push_back(text(*screen, "Half covered", 100, 480, 100, 40)
            ->on_tap([this](const Pointer_event& e) {
                log_ += "half@" + std::to_string(int(e.stage.y)) + " ";
            }));
        // Drawn before the other two stones but not counted as a match: "tap-pic stone 2" has to
        // reach the one at 400.
        picture(*screen, "stone", 300, 700);  // under the cover
        for (double x : {300, 400})
            subs_.push_back(picture(*screen, "stone", x, 160)->on_tap([this, x](const Pointer_event&) {
                log_ += "stone" + std::to_string(int(x)) + " ";
            }));
        auto panel = Container::create();
        panel->x = 400;
        panel->y = 300;
        // The clip ends 50 below the panel's top and its children start at 60. They are not drawn
        // at all, so unlike covered objects they are missing from the listings too.
        panel->clip = Rect{0, 0, 100, 50};
        text(*panel, "Clipped row", 0, 60, 100, 40);
        picture(*panel, "clipped_pic", 0, 60);
        screen->add_child(panel);

        auto popup = Container::create();
        auto dim = Shape::create();
        // An alpha of 0.1 hardly darkens the screen, yet the shape catches taps like a solid one.
        // Its name is what the failure message quotes as the thing in the way.
        dim->add_rect(0, 500, 720, 780, 0, 0.1);
        dim->name = "dim";
        popup->add_child(dim);
        text(*popup, "Popup text", 100, 900, 100, 40);
        subs_.push_back(picture(*popup, "close_x", 600, 520)->on_tap([this](const Pointer_event&) {
            log_ += "x ";
        }));
        root.add_child(popup);
    }

    // An image built in code brings no symbol, so it is set by hand; the picture commands match on
    // it.
    std::shared_ptr<Bitmap> picture(Container& parent, const std::string& symbol, double x,
                                    double y) {
        auto b = Bitmap::create(Image::create(48, 48, false, 0x9FE8FF));
        b->symbol = symbol;
        b->x = x;
        b->y = y;
        parent.add_child(b);
        return b;
    }

    std::string log_;
};

TEST_F(Reach_test, OnlyWhatATapReachesIsVisible) {
    const struct {
        const char* text;
        bool reachable;
    } cases[] = {
        {"Buy", true},            // the button's backing is hit, beneath the label
        {"Sell", true},           // the text itself is hit
        {"Ghost overlay", true},  // the film above catches no tap
        {"Grouped", true},        // its container is hit as a whole
        {"Half covered", true},   // its upper part is clear of the cover
        {"Popup text", true},     // above the cover
        {"Under cover", false},
        {"Clipped row", false},
    };
    for (const auto& c : cases) {
        std::string quoted = " = \"" + std::string(c.text) + "\"\n";
        // The three commands must agree: a reachable text passes expect-text and tap-text and
        // fails expect-no-text, and an unreachable one does the reverse.
        EXPECT_EQ(play("expect-text" + quoted), c.reachable ? 0 : 1) << c.text;
        EXPECT_EQ(play("expect-no-text" + quoted), c.reachable ? 1 : 0) << c.text;
        EXPECT_EQ(play("tap-text" + quoted), c.reachable ? 0 : 1) << c.text;
    }
    // The tap lands where the text is reached: on the button, and above the cover's edge.
    EXPECT_EQ(log_, "buy sell half@486 ");

    // The listings keep what is drawn but out of reach, marked; the clipped row is not drawn.
    std::string out, err;
    ASSERT_EQ(play("texts\npics\n", &out, &err), 0) << err;
    EXPECT_EQ(out,
              "120 110 100 40 Buy\n"
              "100 200 100 40 Sell\n"
              "100 300 100 40 Ghost overlay\n"
              "100 400 100 40 Grouped\n"
              "# 100 700 100 40 Under cover\n"
              "100 480 100 40 Half covered\n"
              "100 900 100 40 Popup text\n"
              "# 300 700 48 48 stone\n"
              "300 160 48 48 stone\n"
              "400 160 48 48 stone\n"
              "600 520 48 48 close_x\n");
}

// The keys stand at x 0, 50, 100, 150 and 200. Containing "A" are those at 0, 50 and 200, so the
// third match is 200; equal to "A" are only 50 and 200, so there the second match is 200.
TEST_F(Reach_test, ExactAndContainedMatchesAndTheNthMatch) {
    auto keys = Container::create();
    keys->y = 1000;
    // Added after the popup and so drawn over its cover, which would otherwise block the whole row
    // at y 1000.
    Stage::root().add_child(keys);
    double x = 0;
    for (const char* k : {"AB", "A", "a", "=", "A"}) {
        auto t = text(*keys, k, x, 0, 40, 40);
        // `x` is captured by value because the loop goes on changing it; by reference, each
        // handler would log the final one.
        subs_.push_back(t->on_tap([this, k, x](const Pointer_event&) {
            log_ += std::string(k) + "@" + std::to_string(int(x)) + " ";
        }));
        x += 50;
    }
    const struct {
        const char* line;
        const char* tapped;
    } cases[] = {
        {"tap-text \"A\"", "AB@0 "},    // contained: the first in drawing order
        {"tap-text = \"A\"", "A@50 "},  // equal only
        {"tap-text = \"A\" 2", "A@200 "},
        {"tap-text \"A\" 3", "A@200 "},
        {"tap-text = \"a\"", "a@100 "},  // case counts
        {"tap-text \"=\"", "=@150 "},    // a quoted = is text
        {"tap-text = \"=\"", "=@150 "},
        {"tap-pic stone 2", "stone400 "},
        {"tap-pic close_x", "x "},
    };
    for (const auto& c : cases) {
        log_.clear();
        std::string err;
        EXPECT_EQ(play(std::string(c.line) + "\n", nullptr, &err), 0) << c.line << ": " << err;
        EXPECT_EQ(log_, c.tapped) << c.line;
    }
    // No text equals "B", though "AB" contains it. Pictures have no such partial match: "ston"
    // finds nothing while "stone" does.
    EXPECT_EQ(play("expect-no-text = \"B\"\nexpect-text \"B\"\nexpect-pic stone\n"
                   "expect-no-pic ston\nexpect-no-pic clipped_pic\n"),
              0);
}

// A cover is named only for something drawn but blocked. The row for "Clipped row" ends in a line
// break to pin down that no such reason follows. In the argument counts the lone = is one
// argument, so = "Buy" 1 2 makes four.
TEST_F(Reach_test, FailuresNameTheLineAndWhatIsInTheWay) {
    const struct {
        const char* script;
        const char* says;
    } cases[] = {
        {"step 1\ntap-text = \"Under cover\"\n",
         "t:2: tap-text: no visible text is \"Under cover\": the one at 100 700 100 40 is covered "
         "by shape named \"dim\""},
        {"expect-text \"Under\"\n",
         "t:1: expect-text: no visible text contains \"Under\": the one"},
        {"tap-text = \"Clipped row\"\n", "t:1: tap-text: no visible text is \"Clipped row\"\n"},
        {"tap-pic stone 3\n", "t:1: tap-pic: no visible picture is \"stone\" as number 3, only 2"},
        {"tap-pic stone 0\n", "t:1: tap-pic: N counts matches from 1, got \"0\""},
        {"tap-text = \"Buy\" 1 2\n", "t:1: tap-text: expected [=] \"TEXT\" [N], got 4 arguments"},
        {"expect-pic\n", "t:1: expect-pic: expected SYMBOL, got 0 arguments"},
        {"wait-pic ghost 2\n", "t:1: wait-pic: \"ghost\" not visible after 2 frames"},
        {"wait-text = \"Bu\" 1\n", "t:1: wait-text: \"Bu\" not visible after 1 frames"},
        {"expect-no-pic close_x\n", "t:1: expect-no-pic: \"close_x\" is visible at 600 520 48 48"},
        {"expect-no-text = \"Buy\"\n", "t:1: expect-no-text: \"Buy\" is visible in \"Buy\""},
        {"drag 1 2 3\n", "t:1: drag: expected X1 Y1 X2 Y2 FRAMES, got 3 arguments"},
        {"drag 1 2 3 y 4\n", "t:1: drag: coordinates must be numbers, got \"y\""},
        {"drag 1 2 3 4 -1\n", "t:1: drag: expected a frame count, got \"-1\""},
    };
    for (const auto& c : cases) {
        std::string err;
        EXPECT_EQ(play(c.script, nullptr, &err), 1) << c.script;
        EXPECT_NE(err.find(c.says), std::string::npos) << c.script << "\n" << err;
    }
}

// Four frames over 40 across and 4 down give steps of 10 and 1. The knob starts at 90 and is
// gripped 10 from its left edge, so it trails the pointer by 10: pointer 110 puts it at 100.
TEST_F(Driver_test, DragMovesInEqualStepsOneFrameEachThenReleases) {
    auto knob = Shape::create();
    knob->add_rect(0, 0, 20, 20, 0xFFFFFF);
    knob->x = 90;
    knob->y = 90;
    Stage::root().add_child(knob);
    // The bounds have no height, so y stays at 90 while the pointer moves down.
    subs_.push_back(knob->on_press([&](const Pointer_event&) { start_drag(*knob, Rect{0, 90, 700, 0}); }));
    std::vector<double> seen;
    // Records the position at each tick, so the first value being 100 and not 90 shows that the
    // move comes before its frame.
    subs_.push_back(Frame_clock::subscribe([&] { seen.push_back(knob->x); }));
    int released = 0, tapped = 0;
    subs_.push_back(Input::on_release([&](const Pointer_event&) { ++released; }));
    subs_.push_back(knob->on_tap([&](const Pointer_event&) { ++tapped; }));

    std::string err;
    ASSERT_EQ(play("drag 100 100 140 104 4\n", nullptr, &err), 0) << err;
    EXPECT_EQ(seen, (std::vector<double>{100, 110, 120, 130}));  // y fixed by the bounds
    EXPECT_EQ(knob->x, 130);
    EXPECT_EQ(frames_, 4);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(tapped, 1);  // released over the knob it was pressed on
    // The test itself never stops the drag; the release alone has to end it.
    EXPECT_FALSE(dragging());

    ASSERT_EQ(play("drag 130 100 20 100 0\n", nullptr, &err), 0) << err;  // no frames: one move
    EXPECT_EQ(knob->x, 20);
    EXPECT_EQ(frames_, 4);
}

// Listing the effects empties their list, so the second "sounds" prints only the music. The music
// line shows the current state, which is why it gives 0.2 and not the 0.5 the tune started with.
TEST_F(Driver_test, SoundsListEffectsOnceAndTheMusicNow) {
    Sound::init(true);
    std::string out, err;
    ASSERT_EQ(play("sounds\n", &out, &err), 0) << err;
    EXPECT_EQ(out, "music none\n");
    Sound::play_effect("sud_ok", 0.5);
    Sound::play_effect("no_such_sound", 1);  // never started, so never listed
    Sound::play_effect("sud_money", 0.3);
    Sound::play_music("sud_rest", 9999, 0.5);
    Sound::set_music_volume(0.2);
    ASSERT_EQ(play("sounds\nsounds\n", &out, &err), 0) << err;
    EXPECT_EQ(out,
              "effect sud_ok 0.5\n"
              "effect sud_money 0.3\n"
              "music sud_rest 0.2\n"
              "music sud_rest 0.2\n");
    Sound::shutdown();
}

// Each check uses up all addresses recorded so far, not just the one it asked for. The first finds
// a and takes b away with it, so the second reports that nothing was opened. The record outlasts a
// script, as the separate play() calls show.
TEST_F(Driver_test, ExpectOpenedLooksAtAddressesSinceTheLastOne) {
    App::set_headless(true);  // records, never starts a browser
    // Empties the record, so addresses opened by an earlier test in this process cannot count
    // here.
    Device::take_opened_urls();
    Device::open_url("https://glorb.example/a");
    Device::open_url("https://glorb.example/b");
    std::string err;
    EXPECT_EQ(play("expect-opened https://glorb.example/a\n", nullptr, &err), 0) << err;
    EXPECT_EQ(play("expect-opened https://glorb.example/b\n", nullptr, &err), 1);
    EXPECT_EQ(err, "glorb: t:1: expect-opened: \"https://glorb.example/b\" was not opened; "
                   "nothing was\n");
    Device::open_url("https://glorb.example/c");
    EXPECT_EQ(play("step 1\nexpect-opened https://glorb.example/a\n", nullptr, &err), 1);
    EXPECT_EQ(err, "glorb: t:2: expect-opened: \"https://glorb.example/a\" was not opened; "
                   "opened: \"https://glorb.example/c\"\n");
}

TEST(Bitmap_symbol, KeptFromThePackagedSymbolOnly) {
    EXPECT_EQ(Bitmap::create("cancel_x")->symbol, "cancel_x");
    EXPECT_EQ(Bitmap::create(Image::create(4, 4))->symbol, "");
}

// The first script alone produces "bDA". The key pressed while keys are off and the whole last
// script, played after the handlers have ended, must add nothing.
TEST_F(Driver_test, BackKeyAndLifecycleReachSubscribers) {
    std::string log;
    auto back = App::on_back_key([&] { log += "b"; });
    auto act = App::on_activate([&] { log += "A"; });
    auto deact = App::on_deactivate([&] { log += "D"; });
    EXPECT_EQ(play("key back\ndeactivate\nactivate\n"), 0);
    App::set_keys_enabled(false);
    EXPECT_EQ(play("key back\n"), 0);  // ignored while keys are off
    // The switch belongs to the process; left off, it would also silence the last "key back" and
    // hide whether the reset worked.
    App::set_keys_enabled(true);
    back.reset();
    act.reset();
    deact.reset();
    EXPECT_EQ(play("key back\nactivate\ndeactivate\n"), 0);
    EXPECT_EQ(log, "bDA");
}

// Both values print as 12, so the type is the only thing in the dump that tells the integer from
// the floating-point number.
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

// The text checked after the step is not on the stage, so reading on would give 1; a result of 0
// shows that the exit cut the script off. The bound on frames_ shows that it happened near frame 2
// and not after all 100.
TEST_F(Driver_test, ExitDuringAStepEndsTheScriptSuccessfully) {
    // In a child process: the exit request cannot be taken back.
    EXPECT_EXIT(
        {
            auto frame = Frame_clock::subscribe([] {
                if (Frame_clock::frame_count() >= 2) App::exit();
            });
            int rc = play("step 100\nexpect-text \"never checked\"\n");
            std::exit(rc == 0 && frames_ <= 3 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// A stop signal that lands while a command runs no frame ends the script before the next one.
TEST_F(Driver_test, AStopBetweenFramesEndsTheScriptBeforeTheNextCommand) {
    bool stop = false;
    // The tap is delivered within the tap-text command, without a frame, so the stop cannot be
    // noticed by the frame callback. Had the script gone on, the missing text would have failed
    // it.
    auto tap = shown_->on_tap([&](const Pointer_event&) { stop = true; });
    std::string out, err;
    EXPECT_EQ(play("tap-text \"Shown\"\nexpect-text \"never checked\"\nstep 5\n", &out, &err,
                   [&] { return stop; }),
              0)
        << err;
    EXPECT_EQ(frames_, 0);
}

}  // namespace
