// The yes/cancel popup: each control's answer, one answer only, and nothing beneath reacting.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/lang.h"
#include "platform/runtime.h"
#include "ui/confirm_click.h"
#include "ui/screen.h"
#include "ui_fixture.h"

using namespace plat;

namespace {

// A screen beneath the popup: a stage-wide control counting its taps and presses, and a host
// that opens the popup as its child.
struct Host_mc : ui::Screen {
    std::shared_ptr<Shape> under = Shape::create();
    int taps = 0, root_presses = 0;
    std::optional<int32_t> answered;
    Confirm_click* popup = nullptr;
    Host_mc() {
        under->add_rect(0, 0, ui::s_width, ui::s_height, 0x223344);
        root()->add_child(under);
        on_tap(under, [this] { ++taps; });
        // This listener sits on the popup's ancestor. It would count a press that travels up from
        // the popup even when the shape beneath is covered.
        keep(root()->on_press([this](Pointer_event&) { ++root_presses; }));
    }
    // The popup pointer is borrowed and is not read after the callback has run. answered stays
    // empty until then, which tells "not read yet" apart from any value of check_var.
    void ask(std::string question = "Leave the game?") {
        popup = &open_child<Confirm_click>(*root(), std::move(question),
                                           [this](Confirm_click& c) { answered = c.check_var; });
    }
};

class Confirm_test : public ui_test::Stage_test {
protected:
    void SetUp() override {
        Stage_test::SetUp();
        // Set before the popup is made, because the area of the Yes control depends on the width
        // of its text.
        Lang::text_yes = "Yes";
        host = std::make_unique<Host_mc>();
        Stage::root().add_child(host->root());
        host->ask();
    }
    void TearDown() override {
        // The host and its popup go first, while App and the stage they are attached to are still
        // up.
        host.reset();
        App::reset();
        Stage_test::TearDown();
    }
    // bounds() is in the parent's coordinates, so the parent does the conversion. The node must
    // therefore have a parent when this is called.
    Point centre_of(const Node& n) const {
        Rect b = n.bounds();
        return n.parent()->local_to_global({b.x + b.w / 2, b.y + b.h / 2});
    }
    std::unique_ptr<Host_mc> host;
};

TEST_F(Confirm_test, EachControlAnswersOnceAndTakesThePopupDown) {
    const struct {
        const char* control;
        int32_t answer;
    } cases[] = {{"yes", 1}, {"x", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        // A popup answers only once, so each case needs a new host. The new one is built before
        // the assignment destroys the old one.
        host = std::make_unique<Host_mc>();
        Stage::root().add_child(host->root());
        host->ask();
        Confirm_click& p = *host->popup;
        // Both points are worked out before the first tap, because an answer empties the popup's
        // display and takes it off its parent.
        Point yes = centre_of(*p.btn_yes), x = centre_of(*p.btn_x);
        Frame_clock::tick();
        EXPECT_EQ(p.check_var, 0);
        EXPECT_EQ(p.fun_on, 1);

        // For "yes" the first tap goes to Yes and the second to the X; for "x" it is the other way
        // round.
        Point first = c.answer == 1 ? yes : x, second = c.answer == 1 ? x : yes;
        tap(first.x, first.y);
        EXPECT_EQ(p.fun_on, 2);
        EXPECT_EQ(p.check_var, c.answer);
        EXPECT_EQ(p.root()->num_children(), 0) << "nothing shown once answered";
        EXPECT_EQ(p.root()->parent(), nullptr);
        tap(second.x, second.y);  // a quick second tap on the other control
        EXPECT_EQ(p.check_var, c.answer);
        EXPECT_FALSE(host->answered) << "the creator reads the answer on its next frame";
        EXPECT_EQ(host->taps, 0) << "the creator's guard opens once it has read the answer";

        Frame_clock::tick();
        ASSERT_TRUE(host->answered);
        EXPECT_EQ(*host->answered, c.answer);
        // The same point as the blocked tap, now that the answer has been read. A count of 1 shows
        // that the earlier tap was held back and had not simply missed the control beneath.
        tap(second.x, second.y);
        EXPECT_EQ(host->taps, 1);
    }
}

TEST_F(Confirm_test, YesTakesTapsOnItsWholeAreaBesideTheText) {
    const double text_w = host->popup->yes_text->info_text->text_width();
    const struct {
        double x, y;  // in the control, from the board's left edge and the text's top
        bool answers;
    } cases[] = {{21, 25, true}, {20 + text_w + 39, 49, true}, {19, 25, false},
                 {20 + text_w + 41, 25, false}, {30, 51, false}};
    // The cases step one pixel either side of the edges: 20 on the left, 20 + text_w + 40 on the
    // right and 50 at the bottom. With a text 60 wide, x = 119 answers and x = 121 does not.
    for (const auto& c : cases) {
        Confirm_click& p = *host->popup;
        Point origin = p.btn_yes->local_to_global({0, 0});
        tap(origin.x + c.x, origin.y + c.y);
        EXPECT_EQ(p.fun_on == 2, c.answers) << c.x << ", " << c.y;
        // Only a hit uses the popup up. After a miss the same one stays open and serves the next
        // case.
        if (p.fun_on == 2) {
            host = std::make_unique<Host_mc>();
            Stage::root().add_child(host->root());
            host->ask();
        }
    }
}

TEST_F(Confirm_test, TapsOnTheCoverAndTheBoardDoNothing) {
    Confirm_click& p = *host->popup;
    EXPECT_FALSE(stage.reachable(host->under.get())) << "the cover takes every tap";
    EXPECT_TRUE(stage.reachable(p.btn_x.get()));
    Rect board = p.board->bounds();
    const Point points[] = {{10, 10},
                            {ui::s_width - 5.0, ui::s_height - 5.0},
                            {board.x + board.w / 2, board.y + board.h - 20},  // board, no control
                            centre_of(*p.text_box)};
    for (Point at : points) {
        tap(at.x, at.y);
        // A frame after each tap gives a delayed answer the chance to show up before the checks at
        // the end.
        Frame_clock::tick();
    }
    // A drag from the question that ends on "Yes" or on the X answers nothing either.
    for (Node_ptr control : {Node_ptr(p.btn_yes), Node_ptr(p.btn_x)}) {
        Point from = centre_of(*p.text_box), to = centre_of(*control);
        Input::press(from);
        Input::move({from.x, from.y - 40});
        Input::release(to);
        Frame_clock::tick();
    }
    EXPECT_EQ(p.fun_on, 1);
    EXPECT_EQ(p.check_var, 0);
    EXPECT_EQ(host->taps, 0);
    EXPECT_EQ(host->root_presses, 0) << "not even a press reaches the screen's own display";
}

TEST_F(Confirm_test, LongQuestionScrollsInItsBoxWithoutAnswering) {
    host = std::make_unique<Host_mc>();
    Stage::root().add_child(host->root());
    std::string longer;
    for (int i = 0; i < 12; ++i)
        longer += "Use one pearl on this stone and keep it through a rebirth? ";
    host->ask(longer);
    Confirm_click& p = *host->popup;
    auto& panel = *p.text_box->panel;
    // If the question fitted its box, the drag would have nothing to move and the checks below
    // would prove nothing.
    ASSERT_TRUE(panel.scrollable());
    Point from = centre_of(*p.text_box), to = centre_of(*p.btn_yes);
    double top = panel.content()->y;
    Input::press(from);
    Input::move({from.x, from.y - 100});
    Frame_clock::tick();
    EXPECT_LT(panel.content()->y, top) << "the question follows the drag";
    // The release lands right on Yes, but the press began on the question, so it must count as the
    // end of a drag and not as a tap.
    Input::release(to);
    Frame_clock::tick();
    EXPECT_EQ(p.fun_on, 1);
    EXPECT_EQ(p.check_var, 0);
    EXPECT_EQ(host->root_presses, 0);
}

TEST_F(Confirm_test, BackKeyWhileOpenReachesNothingBeneath) {
    int app_keys = 0;
    // This handler is added after the popup was opened in SetUp and still must not get the key.
    // The popup does not take the key as its X either: it stays open with no answer.
    auto sub = App::on_back_key([&] { ++app_keys; });
    App::back_key();
    Frame_clock::tick();
    EXPECT_EQ(app_keys, 0);
    EXPECT_EQ(host->popup->fun_on, 1);
    EXPECT_EQ(host->popup->check_var, 0);
}

}  // namespace
