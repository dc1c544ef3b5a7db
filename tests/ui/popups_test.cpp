/*
 * Checks the text popups and the pump that puts them on a host, by real taps and drags on the
 * stage. A popup's msg_on carries the state between the two: show_message sets 1, the pump puts
 * the popup on top of the host and sets 2, closing the last layer sets 3, and the next pump run
 * takes it off and sets 0. Tests therefore have to run the pump between asking for a message and
 * tapping it. Reading the sounds empties their list, so each check covers only what was played
 * since the one before.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include "ui_fixture.h"
#include "ui/game_run_popups.h"
#include "ui/message_free.h"
#include "ui/popup.h"

namespace {

using namespace plat;

// Twenty times a sentence of 48 characters, 960 in all, which is more than the text area can show
// at once.
std::string long_text() {
    std::string s;
    for (int i = 0; i < 20; ++i) s += "A stone marked with a pearl survives a rebirth. ";
    return s;
}

// A host on the stage with a page beneath its popups; the page counts the taps it gets.
class Popups_test : public ui_test::Stage_test {
protected:
    Container_ptr host = Container::create();
    std::shared_ptr<Shape> page = Shape::create();
    int page_taps = 0;
    Subscription page_tap;
    // Most tests drive it by hand with run, which does the work of one frame. Only the test of the
    // slots lets it run by itself.
    ui::Popup_pump pump;

    void SetUp() override {
        Stage_test::SetUp();
        page->add_rect(0, 0, 720, 1280, 0x223344);
        // The page is the host's first child, so each popup put on top later lies above it and
        // should keep taps from it.
        host->add_child(page);
        Stage::root().add_child(host);
        page_tap = page->on_tap([this](Pointer_event&) { ++page_taps; });
    }
    template <class P>
    std::shared_ptr<P> popup() {
        auto p = P::create();
        // Emptied for both kinds, so that an earlier Message_free does not stay in the pump beside
        // a new Message_free_x.
        pump.Msg_free = nullptr;
        if constexpr (std::is_same_v<P, Message_free>)
            pump.Msg_free = p;
        else
            pump.Msg_free_x = p;
        return p;
    }
    // Needs at least one layer. The newest is the last.
    static std::string top_text(const Message_text_popup& p) {
        return p.layers().back().text->text();
    }
    static Point centre_of(const Node& n) {
        Rect b = n.bounds();
        Point p = n.parent()->local_to_global({b.x + b.w / 2, b.y + b.h / 2});
        return p;
    }
    // The tap is given by position, so it goes to whatever is on top there and not necessarily to
    // this node.
    static void tap_on(const Node& n) {
        Point p = centre_of(n);
        tap(p.x, p.y);
    }
};

TEST_F(Popups_test, MessageFreeStacksNewestOnTopAndClosesByItsX) {
    auto msg = popup<Message_free>();
    msg->show_message("first");
    msg->show_message("second");
    EXPECT_EQ(sounds(), std::vector<std::string>{"sud_system"});  // one sound for the stack
    EXPECT_EQ(msg->msg_num, 2);
    EXPECT_EQ(msg->msg_on, 1);
    EXPECT_FALSE(msg->on_stage());  // shown by the pump, not by show_message

    pump.run(*host);
    EXPECT_EQ(msg->msg_on, 2);
    EXPECT_EQ(host->child_index(msg.get()), host->num_children() - 1);
    EXPECT_EQ(top_text(*msg), "second");
    // The layers' boxes are children in the order they were asked for, so the second message has
    // index 1 and covers the first.
    EXPECT_EQ(msg->child_index(msg->layers()[1].box.get()), 1);

    // Only the top layer's X can be reached.
    const auto& top = msg->layers().back();
    EXPECT_TRUE(stage.reachable(top.close_x.get()));
    EXPECT_FALSE(stage.reachable(msg->layers()[0].close_x.get()));
    EXPECT_FALSE(stage.reachable(page.get()));

    // The cover, the board and the text close nothing, and nothing beneath is reached.
    tap(10, 10);
    tap_on(*top.board);
    tap_on(*top.text);
    EXPECT_EQ(msg->msg_num, 2);
    EXPECT_EQ(page_taps, 0);
    EXPECT_TRUE(sounds().empty());

    tap_on(*top.close_x);
    EXPECT_EQ(sounds(), std::vector<std::string>{"sud_ok"});
    EXPECT_EQ(msg->msg_num, 1);
    EXPECT_EQ(top_text(*msg), "first");
    // The popup stays shown as long as a layer is left.
    EXPECT_EQ(msg->msg_on, 2);

    // The layer is fetched anew, as the one that top refers to went with the tap before.
    tap_on(*msg->layers().back().close_x);
    EXPECT_EQ(sounds(), std::vector<std::string>{"sud_ok"});
    EXPECT_EQ(msg->msg_num, 0);
    EXPECT_EQ(msg->msg_on, 3);
    // The content goes at once, but the popup itself stays on the host until the pump sees the 3.
    EXPECT_EQ(msg->num_children(), 0);
    pump.run(*host);
    EXPECT_EQ(msg->msg_on, 0);
    EXPECT_FALSE(msg->on_stage());
    EXPECT_EQ(page_taps, 0);
}

TEST_F(Popups_test, BoardAndTextAreaLayout) {
    for (bool x : {true, false}) {
        SCOPED_TRACE(x ? "Message_free" : "Message_free_x");
        std::shared_ptr<Message_text_popup> msg;
        if (x)
            msg = popup<Message_free>();
        else
            msg = popup<Message_free_x>();
        msg->show_message("short");
        const auto& l = msg->layers().back();
        const Rect b = l.board->bounds();
        // The board is centred on the stage of 720 by 1280 px.
        EXPECT_EQ(b.x + b.w / 2, 360);
        EXPECT_EQ(b.y + b.h / 2, 640);
        EXPECT_EQ(l.panel->x, b.x + 20);
        EXPECT_EQ(l.panel->y, b.y + (x ? 20 : 15));
        // A margin of 20 px on each side makes the text area 40 px narrower than the board. It
        // ends 40 px above the board's lower edge.
        EXPECT_EQ(l.panel->clip_w(), b.w - 40);
        EXPECT_EQ(l.panel->y + l.panel->clip_h(), b.y + b.h - 40);
        EXPECT_EQ(bool(l.close_x), x);
        // Message_free_x closes on a tap, so it needs a distance that tells a tap from a drag.
        // Message_free closes by its X and needs none.
        EXPECT_EQ(l.panel->threshold(), x ? 0 : 4);
    }
}

TEST_F(Popups_test, LongTextScrollsByItsLinesAndShortTextStays) {
    auto msg = popup<Message_free>();
    // The layers are 0 short, 1 long and 2 empty. Only the top one can be reached, so they are
    // examined and closed from 2 down.
    msg->show_message("fits");
    msg->show_message(long_text());
    msg->show_message("");
    pump.run(*host);

    // The empty text shows an empty board that closes as usual.
    EXPECT_FALSE(msg->layers()[2].panel->scrollable());
    tap_on(*msg->layers()[2].close_x);

    const auto& l = msg->layers()[1];
    ASSERT_TRUE(l.panel->scrollable());
    EXPECT_TRUE(l.panel->hint_arrow->visible);
    // Centred under the clip.
    EXPECT_EQ(l.panel->hint_arrow->y, l.panel->clip_h());
    Point p = centre_of(*l.panel);
    // Far more than the length of the text, to show that scrolling stops at the end.
    drag(p.x, p.y, -5000);
    // The end position is the part that does not fit, rounded up to a whole pixel and negative
    // because the content moves up. A text 500.4 px high in an area of 300 px ends at -201.
    const double end = -std::ceil(l.text->text_height() - l.panel->clip_h());
    EXPECT_EQ(l.panel->content()->y, end);
    EXPECT_FALSE(l.panel->hint_arrow->visible);
    drag(p.x, p.y, 5000);
    EXPECT_EQ(l.panel->content()->y, 0);
    EXPECT_TRUE(l.panel->hint_arrow->visible);
    EXPECT_EQ(msg->msg_num, 2);  // dragging closes nothing
    tap_on(*l.close_x);

    const auto& fits = msg->layers()[0];
    EXPECT_FALSE(fits.panel->scrollable());
    EXPECT_FALSE(fits.panel->hint_arrow->visible);
    p = centre_of(*fits.text);
    // A text that fits has nowhere to scroll, so the drag must leave it where it is.
    drag(p.x, p.y, -100);
    EXPECT_EQ(fits.panel->content()->y, 0);
}

TEST_F(Popups_test, MessageFreeXClosesOnATapThatEndsNoDrag) {
    struct Case {
        double move;
        bool stays;
    };
    // The cases lie on both sides of the threshold of 4, in both directions: 3 px still counts as
    // a tap, 4 px is a drag.
    for (const Case c : {Case{-3, false}, Case{-4, true}, Case{3, false}, Case{4, true}}) {
        SCOPED_TRACE(c.move);
        auto msg = popup<Message_free_x>();
        msg->show_message(long_text());
        pump.run(*host);
        auto panel = msg->layers().back().panel;  // outlives the layer
        Point p = centre_of(*panel);
        // At its start the text cannot move down, so it is first pulled up by 50 px. That is a
        // drag itself and closes nothing.
        if (c.move > 0) drag(p.x, p.y, -50);  // room to pull down
        sounds();
        const double from = panel->content()->y;
        drag(p.x, p.y, c.move);
        // The text follows the finger even below the threshold: from -50 a move of 3 px gives -47,
        // and the release still closes the layer.
        ASSERT_EQ(panel->content()->y, from + c.move);
        EXPECT_EQ(msg->msg_num, c.stays ? 1 : 0);
        if (c.stays) {
            EXPECT_TRUE(sounds().empty());
            // The next tap anywhere on the layer closes it, the cover included.
            tap(10, 10);
            EXPECT_EQ(msg->msg_num, 0);
        }
        // In both cases there is one closing sound, either from the release or from the tap that
        // followed.
        EXPECT_EQ(sounds(), std::vector<std::string>{"sud_ok"});
        EXPECT_EQ(msg->msg_on, 3);
        pump.run(*host);
        EXPECT_EQ(page_taps, 0);
    }
}

TEST_F(Popups_test, MessageFreeXDragAgainstTheStartIsATap) {
    auto msg = popup<Message_free_x>();
    msg->show_message(long_text());
    msg->show_message(long_text());
    pump.run(*host);
    // Pulled down at its start the text does not move: the release closes the top layer only.
    Point p = centre_of(*msg->layers().back().panel);
    // A pull of 40 px is far beyond the threshold, so what counts is how far the text moved and
    // not how far the finger did.
    drag(p.x, p.y, 40);
    EXPECT_EQ(msg->msg_num, 1);
    EXPECT_EQ(msg->msg_on, 2);
}

TEST_F(Popups_test, TextAskedForOnTheClosingFrameComesBack) {
    auto msg = popup<Message_free_x>();
    msg->show_message("one");
    pump.run(*host);
    sounds();
    tap(10, 10);
    ASSERT_EQ(msg->msg_on, 3);
    // A child the host adds meanwhile lies above the popup until the pump puts it on top.
    auto later = Shape::create();
    host->add_child(later);
    // The popup is still on the host with state 3. The new message takes it back to 1, and the old
    // text is not counted with it.
    msg->show_message("two");
    EXPECT_EQ(msg->msg_on, 1);
    EXPECT_EQ(msg->msg_num, 1);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"sud_ok", "sud_system"}));
    pump.run(*host);
    EXPECT_EQ(msg->msg_on, 2);
    // Being on the host already is not enough: the pump has to move the popup above the child
    // added meanwhile.
    EXPECT_EQ(host->child_index(msg.get()), host->num_children() - 1);
    EXPECT_EQ(top_text(*msg), "two");
}

TEST_F(Popups_test, PumpRunsItsSlotsInOrderEachFrame) {
    auto free_x = Message_free_x::create();
    auto free = Message_free::create();
    // Plain popups have no text, so the test sets their state by hand.
    auto many = std::make_shared<ui::Popup>(), update = std::make_shared<ui::Popup>();
    pump.Msg_free_x = free_x;
    pump.Msg_free = free;
    pump.Msg_many = many;
    pump.Msg_update = update;

    // Asked for while the pump does not run: they wait at 1.
    update->msg_on = 1;
    many->msg_on = 1;
    free->show_message("free");
    free_x->show_message("free_x");
    step(2);
    EXPECT_FALSE(free->on_stage());
    EXPECT_EQ(free->msg_on, 1);

    pump.start(host);
    step();
    for (ui::Popup* p : std::vector<ui::Popup*>{free_x.get(), free.get(), many.get(), update.get()})
        EXPECT_EQ(p->msg_on, 2);
    const int n = host->num_children();
    // Each slot puts its popup on top in turn, so the child order shows the slot order: free_x,
    // free, many and update, whatever order they were asked for in.
    EXPECT_EQ(host->child_index(update.get()), n - 1);
    EXPECT_EQ(host->child_index(many.get()), n - 2);
    EXPECT_EQ(host->child_index(free.get()), n - 3);
    EXPECT_EQ(host->child_index(free_x.get()), n - 4);

    // 2 stays as it is; 3 comes off and becomes 0.
    many->msg_on = 3;
    step();
    EXPECT_EQ(many->msg_on, 0);
    EXPECT_EQ(host->child_index(many.get()), -1);
    EXPECT_EQ(update->msg_on, 2);
    // A further frame leaves a popup at 0 alone.
    step();
    EXPECT_EQ(many->msg_on, 0);

    // Paused, then running again.
    pump.stop();
    many->msg_on = 1;
    step();
    EXPECT_EQ(many->msg_on, 1);
    pump.start(host);
    step();
    EXPECT_EQ(many->msg_on, 2);
    EXPECT_EQ(host->child_index(many.get()), host->num_children() - 1);

    // A host that is gone stops the pump.
    Stage::root().remove_all_children();
    host.reset();
    step();
    EXPECT_FALSE(pump.running());
}

TEST_F(Popups_test, HolderGivesThePumpFreshInstances) {
    // A clean world has them, so code under test can show a message.
    ASSERT_NE(Game_run_popups::Msg_free, nullptr);
    ASSERT_NE(Game_run_popups::Msg_free_x, nullptr);
    // Keeps the old instance alive, so the new one cannot get the same address and make the
    // comparison below meaningless.
    auto first = Game_run_popups::Msg_free;
    first->show_message("left over");
    Game_run_popups::reset_popups();
    EXPECT_NE(Game_run_popups::Msg_free, first);
    EXPECT_EQ(Game_run_popups::Msg_free->msg_on, 0);
    // The pump has its own pointers, which must change together with the holder's, or it would go
    // on showing the old instances.
    EXPECT_EQ(Game_run_popups::popup_pump.Msg_free, Game_run_popups::Msg_free);
    EXPECT_EQ(Game_run_popups::popup_pump.Msg_free_x, Game_run_popups::Msg_free_x);
    EXPECT_FALSE(Game_run_popups::popup_pump.running());
}

}  // namespace
