#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/render.h"
#include "platform/runtime.h"
#include "tests/display/demo_screen.h"

using namespace plat;

namespace {

uint32_t pixel(SDL_Surface* s, int x, int y) {
    SDL_LockSurface(s);
    uint32_t v = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                   y * s->pitch)[x];
    SDL_UnlockSurface(s);
    return v & 0xFFFFFF;
}

class Demo_screen : public ::testing::Test {
protected:
    void SetUp() override {
        Stage::root().remove_all_children();
        Input::reset();
        screen = demo::build_screen();
        Stage::root().add_child(screen.root);
    }
    void TearDown() override {
        Stage::root().remove_all_children();
        Input::reset();
    }
    demo::Screen screen;
    std::vector<std::string> log;
};

TEST_F(Demo_screen, RendersToPng) {
    screen.content->y = -30;  // a row half under the clip's top edge
    const std::string path = std::string(GLORB_BINARY_DIR) + "/demo_screen.png";
    std::filesystem::remove(path);
    ASSERT_TRUE(save_screenshot(path));
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_GT(std::filesystem::file_size(path), 20000u);

    SDL_Surface* s = render_stage_offscreen();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->w, Stage::width);
    ASSERT_EQ(s->h, Stage::height);
    // The panel clips its rows: just below the window is the board again, not a row.
    uint32_t above_clip = pixel(s, 600, 410), below_clip = pixel(s, 300, 800);
    uint32_t row = pixel(s, 300, 420 + 60 + 10);  // inside row 2's bar
    EXPECT_NE(row, below_clip);
    if (!screen.real_images) {
        EXPECT_EQ(below_clip, 0xE8D5A8u);
        EXPECT_EQ(above_clip, 0xE8D5A8u);
    }
    // The title's black outline surrounds the gold letters.
    int dark = 0, gold = 0;
    for (int y = 50; y < 50 + int(screen.title->field_height()); ++y)
        for (int x = int(screen.title->x); x < int(screen.title->x + screen.title->field_width()); ++x) {
            uint32_t p = pixel(s, x, y);
            if (p == 0) ++dark;
            if (p == 0xFFD75A) ++gold;
        }
    EXPECT_GT(dark, 200);
    EXPECT_GT(gold, 200);
}

TEST_F(Demo_screen, TapsAndDragReachHandlersInOrder) {
    auto& content = *screen.content;
    const double scroll = demo::Screen::num_rows * demo::Screen::row_h - demo::Screen::panel_h;
    std::vector<Subscription> subs;
    subs.push_back(screen.button->on_press([&](const Pointer_event&) { log.push_back("press button"); }));
    subs.push_back(screen.button->on_tap([&](const Pointer_event&) { log.push_back("tap button"); }));
    subs.push_back(content.on_press([&](const Pointer_event& e) {
        log.push_back("press " + e.target->parent()->name);
        start_drag(content, Rect{0, -scroll, 0, scroll});
    }));
    subs.push_back(screen.panel->on_press([&](const Pointer_event&) { log.push_back("press panel"); }));
    for (auto& row : screen.rows)
        subs.push_back(row->on_tap([&, name = row->name](const Pointer_event&) { log.push_back("tap " + name); }));
    subs.push_back(Input::on_release([&](const Pointer_event&) {
        log.push_back(dragging() ? "release while dragging" : "release");
    }));

    Rect b = screen.button->bounds();
    Point centre{b.x + b.w / 2, b.y + b.h / 2};
    EXPECT_EQ(Input::hit_test(centre), screen.button.get());
    Input::press(centre);
    Input::release(centre);
    EXPECT_EQ(log, (std::vector<std::string>{"press button", "release", "tap button"}));

    // Rows below the panel's window catch nothing.
    Node* below = Input::hit_test({300, 800});
    for (auto& row : screen.rows) EXPECT_FALSE(row->contains(below));

    // Drag the list: the stage release is judged before any tap, and the drag ends on it.
    log.clear();
    Input::press({300, 450});
    Input::move({300, 250});
    EXPECT_EQ(content.y, -200);
    Input::move({300, -1000});
    EXPECT_EQ(content.y, -scroll);  // exactly on the bound
    Input::release({300, -1000});
    EXPECT_FALSE(dragging());
    EXPECT_EQ(log, (std::vector<std::string>{"press row 1", "press panel", "release while dragging"}));

    // After scrolling to the end the last row sits at the bottom of the window and takes taps.
    log.clear();
    Point last{300, 420 + demo::Screen::panel_h - 20};
    Input::press(last);
    Input::release(last);
    EXPECT_EQ(log, (std::vector<std::string>{"press row 12", "press panel", "release while dragging",
                                             "tap row 12"}));
}

}  // namespace
