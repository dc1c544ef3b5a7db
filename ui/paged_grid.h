#pragma once
// The paged grid of the form screen, the stone inventories, the skill lists and the gem shops:
// cells 1 to N on a page over a list whose entry 0 is a placeholder; cell c of page p shows
// entry c + (p - 1) x N. The left arrow acts from page 2, the right one while p x N is below
// the number of entries; an arrow that cannot act does nothing and plays nothing. An arrow that
// acts plays ok_sound, forgets the selection, runs the screen's page-change hook and builds the
// new page.
//
//   grid = std::make_unique<ui::Paged_grid>(*this, *sp_board, opts, [] { return int(list.size()) - 1; });
//   grid->fill = [](plat::Container& cell, int entry) { ... };  // entry 0: the cell is empty
//   grid->on_cell = [this](int cell, int entry) { ... };         // under the screen's tap guard
//   grid->on_page_change = [this] { close_panel(); };
//   grid->build();
//
// Every cell takes taps, empty or not. The grid draws the selection highlight on the cell the
// screen selects: a faint white rectangle on a text grid, the picture `box` on a stone grid.
#include <functional>
#include <memory>
#include <vector>

#include "platform/display.h"
#include "ui/btn_mc.h"
#include "ui/screen.h"
#include "ui/text_mc.h"

namespace ui {

class Paged_grid {
public:
    enum class Highlight { rect, box };
    struct Options {
        int per_page = 1;  // N
        int columns = 1;
        double x = 0, y = 0;            // cell 1's top left corner, in the parent's coordinates
        double cell_w = 0, cell_h = 0;  // a cell's box, which takes its taps
        double pitch_x = 0, pitch_y = 0;  // from one cell's corner to the next; 0: the cell's size
        Highlight highlight = Highlight::rect;
        bool controls = true;     // the page number between the two arrows
        double controls_y = 0;    // the page number's centre line
        double arrow_gap = 170;   // from the stage's centre to each arrow's centre
    };

    // count gives the number of entries after the placeholder, asked anew at every build and
    // arrow tap (the list may change under the grid).
    Paged_grid(Screen& screen, plat::Container& parent, const Options& o, std::function<int()> count);
    ~Paged_grid();
    Paged_grid(const Paged_grid&) = delete;
    Paged_grid& operator=(const Paged_grid&) = delete;

    std::function<void(plat::Container& cell, int entry)> fill;
    std::function<void(int cell, int entry)> on_cell;
    std::function<void()> on_page_change;

    // Fills every cell of the page shown afresh and writes the page number; the selection stays.
    void build();
    // Moves one page left (-1) or right (+1) where that is possible, as the arrows do; whether
    // it moved.
    bool turn(int step);

    int page() const { return page_; }
    int per_page() const { return opt_.per_page; }
    int count() const { return count_(); }
    // Entry shown by cell c of this page; 0 when the cell is empty.
    int entry_of(int cell) const;
    bool can_left() const { return page_ >= 2; }
    bool can_right() const { return page_ * opt_.per_page < count_(); }

    // The highlight on cell c (1 to N), or on none (0).
    void select(int cell);
    int selected() const { return selected_; }

    // Cell c's content, emptied at every build; its origin is the cell's top left corner.
    const plat::Container_ptr& cell(int c) const { return cells_[size_t(c)].content; }
    std::shared_ptr<Btn_arrow_mc> arrow_l, arrow_r;
    std::shared_ptr<Text_mc> page_text;

private:
    struct Cell {
        plat::Container_ptr box, content;
    };
    Options opt_;
    std::function<int()> count_;
    plat::Container& parent_;
    std::vector<Cell> cells_;  // 1 to N, entry 0 unused
    plat::Node_ptr highlight_;
    int page_ = 1, selected_ = 0;
};

}  // namespace ui
