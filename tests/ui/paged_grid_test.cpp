// The paged grid and the lower-board page the child screens stand on.
#include "ui/paged_grid.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/text.h"
#include "platform/display.h"
#include "ui/lower_board_page.h"
#include "ui_fixture.h"

namespace {

using namespace plat;

// A page with a grid of 5 columns over a list of `count` entries; each filled cell shows a
// label naming its entry, and the test records the cell taps and page changes.
class Grid_screen : public ui::Lower_board_page {
public:
    Grid_screen(int per_page, int count_, ui::Paged_grid::Highlight h)
        : Lower_board_page({.upper = true}), count(count_) {
        grid = std::make_unique<ui::Paged_grid>(
            *this, *sp_board,
            ui::Paged_grid::Options{.per_page = per_page, .columns = 5, .x = 0, .y = 800,
                                    .cell_w = 144, .cell_h = 120, .highlight = h,
                                    .controls_y = 1200},
            [this] { return count; });
        grid->fill = [](Container& cell, int entry) {
            if (entry) cell.add_child(Text_mc::create(100, "entry " + std::to_string(entry), Text::textfo24_whi));
        };
        grid->on_cell = [this](int c, int entry) {
            taps.push_back({c, entry});
            grid->select(entry ? c : 0);
        };
        grid->on_page_change = [this] { ++page_changes; };
        grid->build();
    }
    int count;
    std::unique_ptr<ui::Paged_grid> grid;
    std::vector<std::pair<int, int>> taps;
    int page_changes = 0;
};

class Paged_grid_test : public ui_test::Stage_test {
protected:
    std::unique_ptr<Grid_screen> make(int per_page, int count,
                                      ui::Paged_grid::Highlight h = ui::Paged_grid::Highlight::rect) {
        auto s = std::make_unique<Grid_screen>(per_page, count, h);
        stage.add(s->root());
        return s;
    }
};

TEST_F(Paged_grid_test, ArrowsActOnlyWhereTheyCanAndAreSilentElsewhere) {
    struct Case {
        int per_page, count, page_before;
        bool left, right;  // whether each arrow acts on that page
    };
    const Case cases[] = {
        {15, 0, 1, false, false},   // an empty list: page 1, neither arrow
        {15, 15, 1, false, false},  // exactly one full page
        {15, 16, 1, false, true},   // one entry more: a second page
        {15, 16, 2, true, false},
        {2, 15, 7, true, true},     // the forms: pages 1 to 8
        {2, 15, 8, true, false},
        {10, 16, 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.per_page) + " a page, " + std::to_string(c.count) +
                     " entries, page " + std::to_string(c.page_before));
        auto s = make(c.per_page, c.count);
        while (s->grid->page() < c.page_before) ASSERT_TRUE(s->grid->turn(1));
        sounds();
        const int changes = s->page_changes;
        ASSERT_TRUE(stage.tap(s->grid->arrow_l.get()));
        EXPECT_EQ(s->grid->page(), c.page_before - (c.left ? 1 : 0));
        EXPECT_EQ(sounds(), c.left ? std::vector<std::string>{"sud_ok"} : std::vector<std::string>{});
        if (c.left) {
            ASSERT_TRUE(s->grid->turn(1));
        }
        sounds();
        ASSERT_TRUE(stage.tap(s->grid->arrow_r.get()));
        EXPECT_EQ(s->grid->page(), c.page_before + (c.right ? 1 : 0));
        EXPECT_EQ(sounds(), c.right ? std::vector<std::string>{"sud_ok"} : std::vector<std::string>{});
        EXPECT_EQ(s->page_changes - changes, (c.left ? 2 : 0) + (c.right ? 1 : 0));
        s.reset();
        clean();
    }
}

TEST_F(Paged_grid_test, CellsShowTheirEntryAndEveryCellTakesTaps) {
    auto s = make(15, 17);
    EXPECT_TRUE(stage.text("entry 1"));  // cell 1 of page 1: the placeholder never shows
    EXPECT_TRUE(stage.text("entry 15"));
    EXPECT_FALSE(stage.text("entry 16"));
    ASSERT_TRUE(s->grid->turn(1));
    EXPECT_EQ(stage.texts(), (std::vector<std::string>{"entry 16", "entry 17", "2"}));
    // Cell 3 of page 2 is empty and still answers; cell 2 shows entry 17.
    const Point c3 = s->grid->cell(3)->local_to_global({70, 60});
    stage.tap_at(c3);
    ASSERT_TRUE(stage.tap_text("entry 17"));
    EXPECT_EQ(s->taps, (std::vector<std::pair<int, int>>{{3, 0}, {2, 17}}));
}

TEST_F(Paged_grid_test, APageChangeForgetsTheSelectionAndItsHighlight) {
    for (auto h : {ui::Paged_grid::Highlight::rect, ui::Paged_grid::Highlight::box}) {
        auto s = make(15, 20, h);
        ASSERT_TRUE(stage.tap_text("entry 4"));
        EXPECT_EQ(s->grid->selected(), 4);
        EXPECT_EQ(stage.pic("box") != nullptr, h == ui::Paged_grid::Highlight::box);
        s->grid->build();  // a rebuild of the same page keeps it
        EXPECT_EQ(s->grid->selected(), 4);
        ASSERT_TRUE(s->grid->turn(1));
        EXPECT_EQ(s->grid->selected(), 0);
        EXPECT_FALSE(stage.pic("box"));
        s.reset();
        clean();
    }
}

TEST_F(Paged_grid_test, TapsWaitForTheScreensGuard) {
    auto s = make(15, 20);
    s->check_open_yn = false;
    ASSERT_TRUE(stage.tap(s->grid->arrow_r.get()));
    ASSERT_TRUE(stage.tap_text("entry 2"));
    EXPECT_EQ(s->grid->page(), 1);
    EXPECT_TRUE(s->taps.empty());
    EXPECT_TRUE(sounds().empty());
}

TEST_F(Paged_grid_test, TheLowerBoardPageClosesWithItsXAndKeepsTapsFromBeneath) {
    int beneath = 0;
    auto under = Shape::create();
    under->add_rect(0, 0, ui::s_width, ui::s_height, 0x223344);
    stage.add(under);
    Subscription sub = under->on_tap([&](Pointer_event&) { ++beneath; });
    auto s = make(15, 0);
    EXPECT_TRUE(stage.pic("board_upper"));
    EXPECT_TRUE(stage.pic("board_menu"));
    stage.tap_at({360, 300});  // on the upper board
    stage.tap_at({30, 1270});  // the lower board's bottom corner
    EXPECT_EQ(beneath, 0);
    sounds();
    ASSERT_TRUE(stage.tap_pic("btn_cancel_x_big"));
    EXPECT_EQ(sounds(), (std::vector<std::string>{"sud_cancel"}));
    EXPECT_EQ(s->fun_on, 2);
    EXPECT_FALSE(stage.pic("board_menu"));
}

}  // namespace
