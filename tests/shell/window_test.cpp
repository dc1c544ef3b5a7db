// The window loop in process on SDL's offscreen video driver: events pushed as the desktop would
// send them reach the lifecycle, the back key, the pointer and fullscreen.
#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/refusal.h"
#include "platform/runtime.h"

namespace {

using namespace plat;

SDL_Window* the_window() {
    for (Uint32 id = 1; id < 64; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    return nullptr;
}

void push_window_event(SDL_Window* w, Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(w);
    e.window.event = what;
    SDL_PushEvent(&e);
}

void push_key(SDL_Window* w, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(w);
    e.key.state = SDL_PRESSED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

// A button event at window pixels; the renderer turns it into stage coordinates.
void push_button(SDL_Window* w, bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(w);
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

class Window_loop : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        App::set_headless(false);
        options_.mute = true;
        options_.data_dir = (std::filesystem::path(testing::TempDir()) / "shell_window").string();
        Stage::root().remove_all_children();
        Input::reset();
        Frame_clock::reset();
    }
    void TearDown() override {
        unsetenv("GLORB_EXIT_AFTER_FRAMES");
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        Stage::root().remove_all_children();
        Input::reset();
        Frame_clock::reset();
    }
    Run_options options_;
};

TEST_F(Window_loop, DesktopEventsReachTheGame) {
    // 720 x 640 letterboxes the stage at half size: 360 x 640, 180 px bars left and right.
    options_.window_w = 720;
    options_.window_h = 640;
    setenv("GLORB_EXIT_AFTER_FRAMES", "3", 1);
    std::vector<std::string> log;
    SDL_Window* window = nullptr;
    std::vector<Subscription> subs;
    bool awake_blocks_saver = false, asleep_allows_saver = false;
    auto start = [&] {
        window = the_window();
        ASSERT_NE(window, nullptr);
        subs.push_back(App::on_activate([&] { log.push_back("activate"); }));
        subs.push_back(App::on_deactivate([&] { log.push_back("deactivate"); }));
        subs.push_back(App::on_back_key([&] { log.push_back("back"); }));
        auto button = Shape::create();
        button->add_rect(0, 0, 100, 100, 0xFFFFFF);
        button->x = 150;
        button->y = 550;
        subs.push_back(button->on_press([&](const Pointer_event& e) {
            log.push_back("press " + std::to_string(int(e.stage.x)) + " " +
                          std::to_string(int(e.stage.y)));
        }));
        subs.push_back(button->on_tap([&](const Pointer_event&) { log.push_back("tap"); }));
        subs.push_back(Input::on_release([&](const Pointer_event& e) {
            log.push_back("release " + std::to_string(int(e.stage.x)) + " " +
                          std::to_string(int(e.stage.y)));
        }));
        Stage::root().add_child(button);

        App::set_keep_awake(true);
        awake_blocks_saver = !SDL_IsScreenSaverEnabled();
        App::set_keep_awake(false);
        asleep_allows_saver = SDL_IsScreenSaverEnabled();

        push_window_event(window, SDL_WINDOWEVENT_FOCUS_LOST);
        push_window_event(window, SDL_WINDOWEVENT_MINIMIZED);  // already inactive: once only
        push_window_event(window, SDL_WINDOWEVENT_RESTORED);
        push_window_event(window, SDL_WINDOWEVENT_FOCUS_GAINED);
        push_window_event(window, SDL_WINDOWEVENT_MINIMIZED);
        push_window_event(window, SDL_WINDOWEVENT_FOCUS_GAINED);
        push_key(window, SDLK_ESCAPE);
        push_key(window, SDLK_BACKSPACE);
        push_key(window, SDLK_ESCAPE, true);  // a held key repeats: not another back press
        push_key(window, SDLK_a);
        push_button(window, true, 180 + 100, 300, SDL_BUTTON_RIGHT);  // only the left button
        push_button(window, true, 180 + 100, 300);                    // stage 200, 600
        push_button(window, false, 180 + 110, 310);                   // stage 220, 620
        push_button(window, true, 180 + 100, 300);
        push_button(window, false, 10, 10);  // in the left bar: outside the stage, no tap
    };
    int rc = run(options_, start);
    subs.clear();
    ASSERT_EQ(rc, 0);
    EXPECT_TRUE(awake_blocks_saver);
    EXPECT_TRUE(asleep_allows_saver);
    EXPECT_EQ(log, (std::vector<std::string>{"deactivate", "activate", "deactivate", "activate",
                                             "back", "back", "press 200 600", "release 220 620",
                                             "tap", "press 200 600", "release -340 20"}));
    EXPECT_EQ(Frame_clock::frame_count(), 3);
}

TEST_F(Window_loop, F11TogglesFullscreen) {
    setenv("GLORB_EXIT_AFTER_FRAMES", "3", 1);
    Uint32 after_first = 0, after_second = 0;
    int step = 0;
    Subscription frame;
    auto start = [&] {
        SDL_Window* window = the_window();
        ASSERT_NE(window, nullptr);
        push_key(window, SDLK_F11);
        frame = Frame_clock::subscribe([&step, &after_first, &after_second, window] {
            ++step;
            if (step == 1) {
                after_first = SDL_GetWindowFlags(window);
                push_key(window, SDLK_F11);
            } else if (step == 2) {
                after_second = SDL_GetWindowFlags(window);
            }
        });
    };
    ASSERT_EQ(run(options_, start), 0);
    EXPECT_TRUE(after_first & SDL_WINDOW_FULLSCREEN_DESKTOP);
    EXPECT_FALSE(after_second & SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// Every way out of the window ends the run and then runs the end handlers once, after the last
// frame; a notice one of them leaves for the player goes to a message box before the game closes,
// and the run ends as a failure. SIGTERM and SIGINT come in as the window's close. Each way in a
// child process of its own: the exit request cannot be taken back, and no display opens a box.
TEST_F(Window_loop, EveryWayOutEndsTheRunAndRunsTheEndHandlersOnce) {
    const struct {
        const char* name;
        std::function<void()> leave;  // at the second frame; nothing: the frame limit of 5
    } ways[] = {
        {"the game's exit", [] { App::exit(); }},
        {"the window closed",
         [] {
             SDL_Event quit{};
             quit.type = SDL_QUIT;
             SDL_PushEvent(&quit);
         }},
        {"SIGTERM", [] { ::raise(SIGTERM); }},
        {"SIGINT", [] { ::raise(SIGINT); }},
        {"the frame limit", {}},
    };
    for (const auto& way : ways) {
        for (const bool unsaved : {false, true}) {
            SCOPED_TRACE(std::string(way.name) + (unsaved ? ", changes unsaved" : ""));
            setenv("GLORB_EXIT_AFTER_FRAMES", way.leave ? "100" : "5", 1);
            auto play = [&] {
                unsetenv("DISPLAY");
                unsetenv("WAYLAND_DISPLAY");
                int frames = 0, ends = 0, frames_at_end = -1;
                Subscription frame, end;
                int rc = run(options_, [&] {
                    frame = Frame_clock::subscribe([&] {
                        if (++frames == 2 && way.leave) way.leave();
                    });
                    end = App::on_end([&] {
                        ++ends;
                        frames_at_end = frames;
                        if (unsaved) tell_at_exit("the last changes are not saved");
                    });
                });
                // SDL_QUIT, pushed or from a signal, is seen before the next frame.
                const bool frames_ok = frames == (way.leave ? 2 : 5);
                std::exit(rc == (unsaved ? 1 : 0) && ends == 1 && frames_at_end == frames && frames_ok ? 0 : 1);
            };
            EXPECT_EXIT(play(), testing::ExitedWithCode(0),
                        unsaved ? "glorb: the last changes are not saved(.|\n)*no message box could be shown" : "");
        }
    }
}

}  // namespace
