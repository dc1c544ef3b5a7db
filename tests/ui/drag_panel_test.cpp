#include "ui/drag_panel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ui_fixture.h"

namespace {

using namespace plat;
using ui::Drag_panel;

// A panel at (100, 200) with a 400 x 300 clip and rows of row_h px stacked in its content;
// each row counts the taps that its handler lets through.
class Drag_panel_test : public ui_test::Stage_test {
protected:
    static constexpr double px = 100, py = 200, clip_w = 400, clip_h = 300;
    std::shared_ptr<Drag_panel> panel;
    std::vector<std::shared_ptr<Shape>> rows;
    std::vector<int> taps;
    std::vector<Subscription> subs;

    void make(int threshold, int n_rows = 10, double row_h = 100, int slack = 1,
              double rest_top = 0) {
        panel = Drag_panel::create({.clip_w = clip_w, .clip_h = clip_h, .threshold = threshold,
                                    .slack = slack, .rest_top = rest_top});
        panel->x = px;
        panel->y = py;
        Stage::root().add_child(panel);
        for (int i = 0; i < n_rows; ++i) add_row(row_h);
        panel->build();
    }
    void add_row(double h) {
        auto r = Shape::create();
        r->add_rect(0, 0, clip_w, h, 0x336699);
        r->y = rows.empty() ? 0 : rows.back()->y + rows.back()->height();
        panel->content()->add_child(r);
        size_t i = rows.size();
        rows.push_back(r);
        taps.push_back(0);
        subs.push_back(r->on_tap(panel->unless_dragged([this, i] { ++taps[i]; })));
    }
    double top() const { return panel->content()->y; }
    // The row under a stage y, as the content stands now.
    size_t row_at(double stage_y) const {
        return size_t((stage_y - py - top()) / rows[0]->height());
    }
    // Stage y of a point `into` px below the top of row i, as the content stands now.
    double row_y(size_t i, double into = 50) const { return py + top() + rows[i]->y + into; }
};

TEST_F(Drag_panel_test, ReleaseAfterThresholdIsADragNotATap) {
    struct Case {
        int threshold;
        double move;  // content movement, negative upwards
        bool drag;
    };
    const Case cases[] = {
        {0, -30, false}, {4, -3, false},  {4, -4, true},  {8, -7, false}, {8, -8, true},
        {10, -9, false}, {10, -10, true}, {10, 9, false}, {10, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "threshold " << c.threshold << " move " << c.move);
        clean();
        rows.clear(), taps.clear(), subs.clear();
        make(c.threshold);
        if (c.move > 0) {  // room to pull down: scroll up first
            drag(px + 10, py + 250, -300);
            ASSERT_EQ(top(), -300);
        }
        taps.assign(taps.size(), 0);
        const double from = top(), at = py + 150;
        const size_t row = row_at(at);
        drag(px + 10, at, c.move);
        EXPECT_EQ(top(), from + c.move);
        EXPECT_EQ(panel->draging_yn, c.drag);
        EXPECT_EQ(taps[row], c.drag ? 0 : 1);
        // The next press clears the flag: a plain tap goes through.
        tap(px + 10, row_y(row));
        EXPECT_FALSE(panel->draging_yn);
        EXPECT_EQ(taps[row], c.drag ? 1 : 2);
    }
}

TEST_F(Drag_panel_test, MovementAgainstABoundStaysATap) {
    make(10);
    // At the start, pulling further down moves nothing.
    drag(px + 10, row_y(0, 10), 40);
    EXPECT_EQ(top(), 0);
    EXPECT_FALSE(panel->draging_yn);
    EXPECT_EQ(taps[0], 1);
    // At the end, pushing further up moves nothing either.
    drag(px + 10, py + 250, -2000);
    ASSERT_EQ(top(), -700);
    drag(px + 10, row_y(9, 90), -40);
    EXPECT_EQ(top(), -700);
    EXPECT_EQ(taps[9], 1);
}

TEST_F(Drag_panel_test, ClampsLandExactlyOnTheBounds) {
    // A content 1003.4 px tall resting 12 px down: the end bound is a whole number that shows
    // the last line whole.
    make(10, 1, 1003.4, 1, 12);
    EXPECT_EQ(panel->end_top(), 12 - 704);
    drag(px + 10, py + 50, -5000, 3);
    EXPECT_EQ(top(), 12 - 704);
    drag(px + 10, py + 50, 5000, 3);
    EXPECT_EQ(top(), 12);
    // Only vertical: the content never moves sideways.
    Input::press({px + 10, py + 50});
    Input::move({px + 300, py - 20});
    EXPECT_EQ(panel->content()->x, 0);
    EXPECT_EQ(top(), 12 - 70);
    Input::release({px + 300, py - 20});
}

TEST_F(Drag_panel_test, BoundsAreTakenAtThePress) {
    make(10);  // 1000 px of rows
    // Rows added after the build count from the next press on.
    add_row(500);
    drag(px + 10, row_y(0), -5000);
    EXPECT_EQ(top(), -1200);
    // Rows added during a press do not move that press's bounds.
    drag(px + 10, row_y(9), 5000);
    Input::press({px + 10, row_y(0)});
    add_row(200);
    Input::move({px + 10, -5000});
    EXPECT_EQ(top(), -1200);
    Input::release({px + 10, -5000});
    // Rows taken away shorten the range at the next press, though the backing laid at the
    // build is as tall as the ten rows were.
    drag(px + 10, py + 100, 5000);
    for (size_t i = 8; i < rows.size(); ++i) panel->content()->remove_child(rows[i]);
    drag(px + 10, py + 100, -5000);
    EXPECT_EQ(top(), -500);
}

TEST_F(Drag_panel_test, HiddenRowsCatchNoTap) {
    make(10);
    // Row 4 lies below the clip at rest: a tap where it would be reaches nothing.
    const double below = row_y(4);
    ASSERT_GT(below, py + clip_h);
    tap(px + 10, below);
    EXPECT_EQ(taps[4], 0);
    // Scrolled into view it is tapped; row 0, now above the clip, is not.
    drag(px + 10, row_y(4) - 250, -250);
    ASSERT_EQ(top(), -250);
    const double above = row_y(0);
    ASSERT_LT(above, py);
    tap(px + 10, above);
    EXPECT_EQ(taps[0], 0);
    tap(px + 10, row_y(4));
    EXPECT_EQ(taps[4], 1);
}

TEST_F(Drag_panel_test, StaticOrScrollableByContentHeight) {
    struct Case {
        double content;
        int slack;
        bool scrolls;
    };
    const Case cases[] = {
        {clip_h, 1, false}, {clip_h + 1, 1, false}, {clip_h + 2, 1, true},
        {clip_h, 0, false}, {clip_h + 1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "content " << c.content << " slack " << c.slack);
        clean();
        rows.clear(), taps.clear(), subs.clear();
        make(10, 1, c.content, c.slack);
        EXPECT_EQ(panel->scrollable(), c.scrolls);
        EXPECT_EQ(panel->hint_arrow->visible, c.scrolls);
        drag(px + 10, py + 100, -50);
        EXPECT_EQ(top(), c.scrolls ? -(c.content - clip_h) : 0);
        EXPECT_EQ(taps[0], 1);  // the overflow is below any threshold
    }
}

TEST_F(Drag_panel_test, HintArrowShowsUntilTheEndIsInView) {
    make(10);
    EXPECT_TRUE(panel->hint_arrow->visible);
    // Centred under the clip.
    EXPECT_EQ(panel->hint_arrow->x, std::round((clip_w - panel->hint_arrow->width()) / 2));
    EXPECT_EQ(panel->hint_arrow->y, clip_h);

    Input::press({px + 10, py + 100});
    Input::move({px + 10, py + 100 - 699});
    step();
    EXPECT_TRUE(panel->hint_arrow->visible);  // 1 px still out of view
    Input::move({px + 10, py + 100 - 700});
    step();
    EXPECT_FALSE(panel->hint_arrow->visible);
    EXPECT_FALSE(panel->show_info_arrow_yn);
    // Back down by one pixel in the same press: the arrow returns on that frame.
    Input::move({px + 10, py + 100 - 699});
    step();
    EXPECT_TRUE(panel->hint_arrow->visible);
    // Reaching the end and releasing before a frame: the check stops with the press, so the
    // arrow keeps its state until the next press.
    Input::release({px + 10, py + 100 - 800});
    step(3);
    EXPECT_TRUE(panel->hint_arrow->visible);
    Input::press({px + 10, py + 100});
    step();
    EXPECT_FALSE(panel->hint_arrow->visible);
    Input::release({px + 10, py + 100});

    // Building again puts the content back at its resting top, arrow shown.
    panel->build();
    EXPECT_EQ(top(), 0);
    EXPECT_TRUE(panel->hint_arrow->visible);
}

TEST_F(Drag_panel_test, AnyReleaseEndsTheDrag) {
    make(10);
    drag(px + 10, py + 100, -120);
    // Released far to the side, off the stage: the content keeps its height.
    Input::press({px + 10, py + 100});
    Input::move({px + 10, py + 40});
    Input::release({-500, py + 40});
    EXPECT_EQ(top(), -120 - 60);
    EXPECT_FALSE(panel->pressed());
    Input::move({px + 10, py + 300});
    EXPECT_EQ(top(), -180);
}

TEST_F(Drag_panel_test, LeavingTheStageEndsAPress) {
    make(10);
    Input::press({px + 10, py + 100});
    Input::move({px + 10, py + 50});
    Stage::root().remove_child(panel);
    EXPECT_FALSE(panel->pressed());
    Input::move({px + 10, py - 200});
    Input::release({px + 10, py - 200});
    EXPECT_EQ(top(), -50);
    EXPECT_FALSE(panel->draging_yn);
    step();
}

}  // namespace
