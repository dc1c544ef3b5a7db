// Lays every exhibit of the gallery out, checks that nothing leaves the stage and that button
// labels fit their pictures with the real texts, and saves one PNG per sheet and language.
#include "gallery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "core/lang.h"
#include "platform/files.h"
#include "platform/render.h"
#include "platform/runtime.h"
#include "tests/support/world.h"
#include "ui/btn_mc.h"
#include "ui/layout.h"

namespace gallery {

namespace {
// Holds the screens that exhibits pass to keep. A shared_ptr<void> still runs the destructor of
// the real type when the list is cleared.
std::vector<std::shared_ptr<void>>& kept() {
    static std::vector<std::shared_ptr<void>> k;
    return k;
}

// Exhibits are added by static initialisers in several source files, whose relative order is not
// fixed. A static inside a function is built on first use, so the list exists whichever file comes
// first.
std::vector<Exhibit>& registry() {
    static std::vector<Exhibit> r;
    return r;
}
}  // namespace

int add(Exhibit e) {
    registry().push_back(std::move(e));
    return int(registry().size());
}

const std::vector<Exhibit>& all() { return registry(); }

void keep(std::shared_ptr<void> object) { kept().push_back(std::move(object)); }

plat::Node_ptr panel(double w, double h) {
    auto s = plat::Shape::create();
    // Three nested layers, inset by 0, 3 and 5. The last argument shrinks by the same steps, 24,
    // 21 and 19, so the rims stay even around the corners.
    s->add_rect(0, 0, w, h, 0xC9A45C, 1, 24);
    s->add_rect(3, 3, w - 6, h - 6, 0xF2D98B, 1, 21);
    s->add_rect(5, 5, w - 10, h - 10, 0x3B4290, 0.92, 19);
    return s;
}

void menu_board(plat::Container& cell) {
    auto menu = plat::Bitmap::create("board_menu");
    menu->y = ui::lower_y;
    cell.add_child(menu);
}

}  // namespace gallery

namespace {

using namespace plat;

constexpr double margin = 20, gap = 16;

// Visits a node before its children. f must not add or remove children, since the loop is running
// over the live list.
void walk(Node& n, const std::function<void(Node&)>& f) {
    f(n);
    if (auto* c = dynamic_cast<Container*>(&n))
        for (const auto& k : c->children()) walk(*k, f);
}

class Gallery : public ::testing::Test {
protected:
    void TearDown() override {
        // Kept screens are destroyed before the reset, while the world they were built in still
        // stands.
        gallery::kept().clear();
        test_support::reset_world(0);
    }

    // Builds one sheet on the stage; gives the frames its exhibits ask for.
    int build_sheet(const std::vector<const gallery::Exhibit*>& exhibits) {
        auto back = Bitmap::create("bg_menu");
        back->scale_y = double(Stage::height) / back->image->height();
        Stage::root().add_child(back);
        // x and y are the top left corner of the next place, and row_h is the tallest cell of the
        // row so far. Cells of 300 x 100 and 200 x 80 move x from 20 to 336 and then 552; a third
        // that does not fit starts at x = 20, y = 20 + 100 + 16 = 136.
        double x = margin, y = margin, row_h = 0;
        int frames = 0;
        for (const auto* e : exhibits) {
            auto cell = Container::create();
            Stage::root().add_child(cell);
            // The cell is already on the stage, at the origin, because some exhibits tap their own
            // widgets while they build. Its size is known only afterwards.
            e->build(*cell);
            frames = std::max(frames, e->frames);
            Rect b = cell->bounds();
            if (b.w >= Stage::width && b.h >= Stage::height) {
                EXPECT_EQ(exhibits.size(), 1u) << "a whole-stage exhibit needs a sheet of its own";
                continue;
            }
            // The first cell of a row is never wrapped, as a new row would give it no more room;
            // one that is too wide fails the check below instead.
            if (x > margin && x + b.w > Stage::width - margin) {
                x = margin;
                y += row_h + gap;
                row_h = 0;
            }
            // What the exhibit draws, wherever it starts, takes the place.
            cell->x = x - b.x;
            // With y = 20 and a drawing that starts at -5, the cell goes to 25 and its visible top
            // lands on 20.
            cell->y = y - b.y;
            x += b.w + gap;
            row_h = std::max(row_h, b.h);
            // x has already moved on, so x - gap is this cell's right edge. The half pixel allows
            // for fractional widths.
            EXPECT_LE(x - gap, Stage::width - margin + 0.5) << "too wide for a sheet";
        }
        EXPECT_LE(y + row_h, Stage::height - margin) << "the sheet is full: start another one";
        return frames;
    }
};

TEST_F(Gallery, EveryWidgetInBothLanguages) {
    ASSERT_FALSE(gallery::all().empty());
    std::map<std::string, std::vector<const gallery::Exhibit*>> sheets;
    // These pointers lead into the registry's vector, so no exhibit may be added while the test
    // runs. The stable sort below keeps exhibits of equal order as they were registered.
    for (const auto& e : gallery::all()) sheets[e.sheet].push_back(&e);
    for (auto& [name, list] : sheets)
        std::stable_sort(list.begin(), list.end(),
                         [](const auto* a, const auto* b) { return a->order < b->order; });

    const struct {
        int n;
        const char* suffix;
    } langs[] = {{1, "zh_tw"}, {2, "en"}};
    for (const auto& l : langs) {
        // Comes before any sheet is built, because exhibits read the Lang texts as they build.
        test_support::reset_world(l.n);
        ASSERT_EQ(Lang::which_lang, l.n);
        for (const auto& [name, list] : sheets) {
            std::string png = "ui_gallery_" + (name.empty() ? "" : name + "_") + l.suffix + ".png";
            SCOPED_TRACE(png);
            Stage::root().remove_all_children();
            int frames = build_sheet(list);
            for (int f = 0; f < frames; ++f) {
                Files::pump();
                Frame_clock::tick();
            }
            // Real texts fit their buttons: none reaches into the margins over its rim.
            walk(Stage::root(), [](Node& n) {
                auto* b = dynamic_cast<Btn_mc*>(&n);
                if (b && b->type != 2) {
                    EXPECT_LE(b->info_text->text_width(),
                              b->btn_pic->width() - 2 * Btn_mc::label_margin)
                        << b->info_text->text();
                }
            });
            EXPECT_TRUE(save_screenshot(std::string(GLORB_BINARY_DIR) + "/" + png));
            // The picture is taken by now. The display is cleared first and the screens behind it
            // are released next, so nothing of this sheet lives on into the following one.
            Stage::root().remove_all_children();
            gallery::kept().clear();
        }
    }
}

}  // namespace
