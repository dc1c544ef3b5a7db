// The layout check against small display trees: which text lies on which board, what counts as
// a text's ink and a board's extent, and what is left out of the comparison.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/driver.h"
#include "platform/layout_check.h"
#include "platform/runtime.h"
#include "tests/display/demo_screen.h"

using namespace plat;

namespace {

// An opaque picture, or one with a transparent margin round its opaque part.
std::shared_ptr<Bitmap> picture(Container& parent, double x, double y, int w, int h, int margin = 0) {
    // x and y place the opaque part, not the image: picture(r, 130, 500, 240, 60, 30) makes a 300
    // x 120 image at (100, 470) whose opaque part covers 130 to 370 across and 500 to 560 down.
    auto pic = Image::create(w + 2 * margin, h + 2 * margin);
    pic->copy_pixels(*Image::create(w, h, false, 0x3B4290), 0, 0, w, h, margin, margin);
    auto b = Bitmap::create(pic);
    b->x = x - margin;
    b->y = y - margin;
    parent.add_child(b);
    return b;
}

// An 80 x 80 icon, opaque but for a transparent 30 x 30 corner at its lower right when `corner`.
std::shared_ptr<Bitmap> icon(Container& parent, double x, double y, bool corner) {
    auto pic = Image::create(80, 80);
    auto solid = Image::create(80, 80, false, 0xF6C343);
    // With `corner` this fills the upper 50 rows and the next copy the left 50 columns of the
    // lower 30, which leaves 50 to 80 both ways transparent. Without it this copy fills the whole
    // icon and the next changes nothing.
    pic->copy_pixels(*solid, 0, 0, 80, corner ? 50 : 80, 0, 0);
    pic->copy_pixels(*solid, 0, 0, 50, 30, 0, 50);
    auto b = Bitmap::create(pic);
    b->x = x;
    b->y = y;
    b->name = "icon";
    parent.add_child(b);
    return b;
}

// w is the width of the field, not of the text. The check goes by the ink, so a field may reach
// past its board or into another field without a fault. Labels are drawn in the order they are
// added, so add a board before its label.
std::shared_ptr<Text_field> label(Container& parent, const std::string& s, double x, double y,
                                  double w, Text_format::Align align = Text_format::Align::left) {
    auto t = Text_field::create();
    t->set_format(demo::format(30, 0xFFFFFF, align));
    t->set_width(w);
    t->set_height(44);
    t->set_text(s);
    t->x = x;
    t->y = y;
    parent.add_child(t);
    return t;
}

// Joins the messages, one to a line, to show them when a count is wrong.
std::string all(const std::vector<Layout_fault>& faults) {
    std::string s;
    for (const auto& f : faults) s += f.message + "\n";
    return s;
}

// layout_faults() takes no arguments and judges whatever is on the global stage, so nodes left by
// another test would add faults of their own.
class Layout_check : public testing::Test {
protected:
    void SetUp() override {
        Stage::root().remove_all_children();
        Input::reset();
    }
    void TearDown() override {
        Stage::root().remove_all_children();
        Input::reset();
    }
};

TEST_F(Layout_check, TextsOnTheirBoardsAndApart) {
    struct Case {
        const char* what;
        std::function<void(Container&)> build;
        std::vector<std::string> faults;  // the start of each message, in order
    };
    const std::vector<Case> cases = {
        {"a label inside its board",
         [](Container& r) {
             picture(r, 100, 100, 300, 80);
             label(r, "Inside", 120, 115, 260);
         },
         {}},
        {"a label running past its board's right edge",
         [](Container& r) {
             picture(r, 100, 300, 200, 80);
             label(r, "Running past the edge", 120, 315, 400);
         },
         {"\"Running past the edge\" runs out of its board a made picture: ink "}},
        {"a label over the transparent margin round its board's rim",
         [](Container& r) {
             picture(r, 130, 500, 240, 60, 30);
             // The label starts at 110, inside the margin that begins at 100 but 20 px left of the
             // opaque part at 130. Only the opaque part counts as the board's extent.
             label(r, "Over the rim", 110, 508, 300);
         },
         {"\"Over the rim\" runs out of its board a made picture"}},
        {"its board is the last picture under its centre, not the large one beneath",
         [](Container& r) {
             picture(r, 50, 600, 600, 300);
             picture(r, 100, 650, 120, 60)->name = "button";
             // The field runs from -40 to 360 and the text is centred in it, at x 160, which is
             // also the middle of the button (100 to 220).
             label(r, "Much too long for the button", -40, 658, 400, Text_format::Align::center);
         },
         {"\"Much too long for the button\" runs out of its board a made picture named \"button\""}},
        {"a badge over an icon's transparent corner lies on the cell beneath",
         [](Container& r) {
             picture(r, 50, 250, 200, 200);
             icon(r, 100, 300, true);
             // The icon's transparent corner covers 150 to 180 across and 350 to 380 down on the
             // stage. The text's centre has to fall in it for the cell to become the board.
             label(r, "+100", 132, 345, 100);
         },
         {}},
        {"a badge over an icon's opaque corner lies on the icon",
         [](Container& r) {
             picture(r, 50, 250, 200, 200);
             icon(r, 100, 300, false);
             // The field's centre is x 182, already right of the icon, which ends at 180. That the
             // icon is still the board shows that the centre is taken from the text and not from
             // its field.
             label(r, "+100", 132, 345, 100);
         },
         {"\"+100\" runs out of its board a made picture named \"icon\""}},
        {"a picture drawn after the text is not its board",
         [](Container& r) {
             picture(r, 50, 600, 600, 300);
             label(r, "Long text above a small picture", 60, 650, 580);
             picture(r, 300, 640, 60, 60);
         },
         {}},
        {"a faint picture is no board",
         [](Container& r) {
             picture(r, 50, 600, 600, 300);
             picture(r, 100, 650, 60, 60)->alpha = 0.3;
             label(r, "Over a faint spot", 60, 658, 500);
         },
         {}},
        {"a shape's fill is a board, an invisible tap area is not",
         [](Container& r) {
             auto band = Shape::create();
             band->add_rect(0, 400, 720, 100, 0x000000);
             band->add_rect(0, 440, 100, 30, 0xFFFFFF, 0);
             r.add_child(band);
             label(r, "On the band", 20, 430, 400);
             auto strip = Shape::create();
             strip->add_rect(0, 600, 150, 50, 0x000000);
             r.add_child(strip);
             label(r, "Off the strip", 20, 605, 400);
         },
         {"\"Off the strip\" runs out of its board a shape"}},
        {"the outline round the glyphs is no ink",
         [](Container& r) {
             picture(r, 100, 100, 300, 80);
             // The field starts at 99, one pixel left of the board's edge at 100, so the outline
             // would reach over that edge if it counted as ink.
             label(r, "Outlined", 99, 118, 260)->glow = Glow_filter{0x000000, 1, 4, 4, 10, 1};
         },
         {}},
        {"with nothing under it, the stage is its board",
         [](Container& r) { label(r, "Over nothing", 20, 20, 300); },
         {}},
        {"two labels that overlap",
         [](Container& r) {
             picture(r, 50, 850, 600, 300);
             label(r, "First", 100, 900, 200);
             label(r, "Second", 130, 905, 200);
         },
         {"\"First\" overlaps \"Second\": ink "}},
        {"lines stacked close without touching",
         [](Container& r) {
             picture(r, 50, 850, 600, 300);
             // The fields do overlap: the first spans y 900 to 944 and the second starts at 935,
             // and the third starts at x 200 while the first reaches 300. No fault is expected
             // because their ink stays apart.
             label(r, "Above", 100, 900, 200);
             label(r, "Below", 100, 935, 200);
             label(r, "Beside", 200, 900, 200);
         },
         {}},
        {"a label in a scroll clip counts only its visible part",
         [](Container& r) {
             auto window = Container::create();
             window->x = 100;
             window->y = 300;
             // The clip is in the window's own coordinates and shows 100 to 500 across and 300 to
             // 500 down on the stage. The first row lies at y 280 to 324, so its top 20 px are
             // hidden. The last label, at 262 to 306, crosses that hidden strip.
             window->clip = Rect{0, 0, 400, 200};
             r.add_child(window);
             picture(*window, 0, 0, 400, 200);
             auto content = Container::create();
             content->y = -20;  // scrolled: the first row is half out of view
             window->add_child(content);
             label(*content, "Half scrolled out", 20, 0, 300);
             label(*content, "Fully in view", 20, 80, 300);
             // Outside the clip, where the hidden half of the first row would reach.
             label(r, "Over the hidden half", 120, 262, 400);
         },
         {}},
        {"a label in a scroll clip running past the board inside the clip",
         [](Container& r) {
             auto window = Container::create();
             window->x = 100;
             window->y = 300;
             window->clip = Rect{0, 0, 400, 200};
             r.add_child(window);
             // The picture fills only the left half of the clip, so the label can be fully visible
             // and still run off its board. Being inside the clip does not excuse it.
             picture(*window, 0, 0, 200, 200);
             label(*window, "Wider than its board", 20, 50, 360);
         },
         {"\"Wider than its board\" runs out of its board a made picture"}},
        {"what floats over the scene by design is neither judged nor a board; the rest still is",
         [](Container& r) {
             picture(r, 100, 100, 300, 120);
             label(r, "Steady", 105, 105, 100);
             auto floater = Container::create();
             // Set on the container, the flag holds for the label and the picture added to it
             // below.
             floater->floating = true;
             r.add_child(floater);
             label(*floater, "Floating across the rim", 110, 115, 500);  // and across "Steady"
             picture(*floater, 300, 400, 200, 60);
             // Starts 10 px left of the floating picture at x 300, which would be a fault if that
             // picture were a board. With it left out, the stage is the board.
             label(r, "Over the floating picture", 290, 410, 400);  // on the stage
             label(r, "Too wide and not floating", 105, 170, 400);
         },
         {"\"Too wide and not floating\" runs out of its board a made picture"}},
        {"texts under a cover are neither checked nor compared with those above it",
         [](Container& r) {
             picture(r, 100, 100, 100, 80);
             label(r, "Beneath and too wide", 110, 115, 400);
             auto cover = Shape::create();
             // The cover need not be opaque: at 0.8 it takes what lies beneath out of the check,
             // while the picture at 0.3 in an earlier case did not even count as a board. The
             // label beneath would be a fault by itself, and would overlap the one above.
             cover->add_rect(0, 0, 720, 1280, 0x000000, 0.8);
             r.add_child(cover);
             picture(r, 100, 100, 400, 80);
             label(r, "Above the cover", 110, 115, 380);
         },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Stage::root().remove_all_children();
        c.build(Stage::root());
        const auto faults = layout_faults();
        // The count must match before the loop, which uses one index for both lists. A mismatch
        // ends the whole test, so the cases after it do not run.
        ASSERT_EQ(faults.size(), c.faults.size()) << all(faults);
        // rfind with position 0 can match only at the very start, which makes it a test for a
        // prefix. The ink figures that follow in a message are left unchecked.
        for (size_t i = 0; i < faults.size(); ++i)
            EXPECT_EQ(faults[i].message.rfind(c.faults[i], 0), 0u) << faults[i].message;
    }
}

// The script command fails the run at its line, naming every fault.
TEST_F(Layout_check, TheScriptCommandFailsNamingEachFault) {
    // The board ends at x 220 and both labels run past it and across each other, which gives the
    // three faults expected below: one for each label and one for the pair.
    picture(Stage::root(), 100, 100, 120, 80);
    label(Stage::root(), "Too wide for it", 110, 115, 400);
    label(Stage::root(), "Across it", 120, 120, 300);
    // Returns the script's exit code and hands back its error output through err. The name "t"
    // given to the script starts the message, so "t:2:" points at the second line, the check
    // itself.
    auto run = [](const std::string& script, std::string& err) {
        std::istringstream in(script);
        std::ostringstream out, e;
        int rc = run_script(in, "t", [] { return true; }, out, e);
        err = e.str();
        return rc;
    };
    std::string err;
    EXPECT_EQ(run("step 1\ncheck-layout\n", err), 1);
    EXPECT_NE(err.find("t:2: check-layout: 3 faults"), std::string::npos) << err;
    EXPECT_NE(err.find("\n  \"Too wide for it\" runs out of its board"), std::string::npos) << err;
    EXPECT_NE(err.find("\n  \"Across it\" runs out of its board"), std::string::npos) << err;
    EXPECT_NE(err.find("\n  \"Too wide for it\" overlaps \"Across it\""), std::string::npos) << err;

    // The fixture clears the stage only around a whole test, so the faulty labels have to go here.
    // The same place without a picture then passes, with the stage as the board.
    Stage::root().remove_all_children();
    label(Stage::root(), "Alone", 110, 115, 400);
    EXPECT_EQ(run("check-layout\n", err), 0) << err;
}

}  // namespace
