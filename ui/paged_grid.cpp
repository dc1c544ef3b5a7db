/*
 * Lays out a fixed page of tappable cells over a longer list and shows one page of entries at a
 * time. The constructor only places empty cells and controls; content appears when build() runs
 * the fill callback for each cell. Taps and fill both go through entry_of, which turns a cell of
 * the current page into a list entry. Cells and entries count from 1, and 0 stands for none.
 */
#include "ui/paged_grid.h"

#include <cmath>
#include <string>
#include <tuple>

#include "core/sud.h"
#include "core/text.h"
#include "ui/layout.h"

namespace ui {

Paged_grid::Paged_grid(Screen& screen, plat::Container& parent, const Options& o,
                       std::function<int()> count)
    : opt_(o), count_(std::move(count)), parent_(parent) {
    // Both values are used as divisors or sizes below, so they are held to at least 1.
    if (opt_.per_page < 1) opt_.per_page = 1;
    if (opt_.columns < 1) opt_.columns = 1;
    const double px = opt_.pitch_x > 0 ? opt_.pitch_x : opt_.cell_w;
    const double py = opt_.pitch_y > 0 ? opt_.pitch_y : opt_.cell_h;
    // One slot more than the page holds, so cell numbers index directly and slot 0 stays unused.
    cells_.resize(size_t(opt_.per_page) + 1);
    for (int c = 1; c <= opt_.per_page; ++c) {
        Cell& cell = cells_[size_t(c)];
        cell.box = plat::Container::create();
        // With 3 columns, cell 5 gives 4 % 3 = 1 and 4 / 3 = 1: second column, second row.
        cell.box->x = opt_.x + ((c - 1) % opt_.columns) * px;
        cell.box->y = opt_.y + ((c - 1) / opt_.columns) * py;
        // A clear backing: the whole cell takes the tap, whatever it shows.
        auto hit = plat::Shape::create();
        hit->add_rect(0, 0, opt_.cell_w, opt_.cell_h, 0x000000, 0);
        cell.box->add_child(hit);
        cell.content = plat::Container::create();
        cell.box->add_child(cell.content);
        parent_.add_child(cell.box);
        screen.on_tap(cell.box, [this, c] {
            // The entry is worked out at the tap, so it follows the current page; a cell past the
            // list's end reports 0.
            if (on_cell) on_cell(c, entry_of(c));
        });
    }

    if (opt_.controls) {
        page_text = no_taps(Text_mc::create(200, "1", Text::textfo40_whi, false, "CENTER"));
        page_text->x = centre_x(200);
        page_text->y = opt_.controls_y - page_text->height() / 2;
        parent_.add_child(page_text);
        arrow_l = Btn_arrow_mc::create(2);
        arrow_r = Btn_arrow_mc::create(3);
        for (auto& [arrow, side, step] :
             {std::tuple{arrow_l, -1.0, -1}, std::tuple{arrow_r, 1.0, 1}}) {
            arrow->x = std::floor(s_width / 2.0 + side * opt_.arrow_gap - arrow->width() / 2);
            arrow->y = std::floor(opt_.controls_y - arrow->height() / 2);
            parent_.add_child(arrow);
            screen.on_tap(arrow, [this, s = step] { turn(s); });
        }
    }
}

// Uses parent_, so the container has to outlive the grid.
Paged_grid::~Paged_grid() {
    for (size_t c = 1; c < cells_.size(); ++c) parent_.remove_child(cells_[c].box);
    if (page_text) parent_.remove_child(page_text);
    if (arrow_l) parent_.remove_child(arrow_l);
    if (arrow_r) parent_.remove_child(arrow_r);
}

int Paged_grid::entry_of(int cell) const {
    if (cell < 1 || cell > opt_.per_page) return 0;
    // With 6 per page, cell 3 on page 2 is entry 3 + 1 * 6 = 9, or 0 if count_ gives fewer than 9.
    const int64_t e = int64_t(cell) + int64_t(page_ - 1) * opt_.per_page;
    return e <= count_() ? int(e) : 0;
}

void Paged_grid::build() {
    for (int c = 1; c <= opt_.per_page; ++c) {
        const auto& content = cells_[size_t(c)].content;
        content->remove_all_children();
        // Empty cells are filled too, with entry 0.
        if (fill) fill(*content, entry_of(c));
    }
    if (page_text) page_text->word(std::to_string(page_));
    select(selected_);  // back on top of what the cell shows now
}

bool Paged_grid::turn(int step) {
    if (step < 0 ? !can_left() : !can_right()) return false;
    Sud::ok_sound.play(Sud::vocontrol_sound_tran);
    page_ += step < 0 ? -1 : 1;
    select(0);
    // Runs after the page number has moved but before the cells are refilled, so the callback can
    // prepare what fill will read.
    if (on_page_change) on_page_change();
    build();
    return true;
}

void Paged_grid::select(int cell) {
    if (highlight_) {
        if (auto* p = highlight_->parent()) p->remove_child(highlight_.get());
        highlight_.reset();
    }
    // A number outside the page clears the selection.
    selected_ = cell >= 1 && cell <= opt_.per_page ? cell : 0;
    if (!selected_) return;
    if (opt_.highlight == Highlight::box) {
        auto box = plat::Bitmap::create("box");
        if (box->width() > 0 && box->height() > 0) {
            box->scale_x = opt_.cell_w / box->width();
            box->scale_y = opt_.cell_h / box->height();
        }
        highlight_ = box;
    } else {
        auto rect = plat::Shape::create();
        rect->add_rect(0, 0, opt_.cell_w, opt_.cell_h, 0xFFFFFF, 0.1);
        highlight_ = rect;
    }
    no_taps(highlight_);
    // Added to the box rather than to content, so it lies above what fill drew.
    cells_[size_t(selected_)].box->add_child(highlight_);
}

}  // namespace ui
