/*
 * Checks the node tree mostly by its state and not by its pixels: who is whose child and in which
 * order, what area a node covers, what is told when it leaves the stage and which node a point
 * hits. The stage root and the input are shared by the whole process, so the fixture empties the
 * root around each test and resets the input before it. Tests that need no stage build loose
 * containers; those about removal and hits hang their trees under the root.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/runtime.h"

using namespace plat;

namespace {

class Display_list : public ::testing::Test {
protected:
    // A node left over from an earlier test would catch hits meant for this one.
    void SetUp() override {
        Stage::root().remove_all_children();
        Input::reset();
    }
    void TearDown() override { Stage::root().remove_all_children(); }

    // The rectangle is drawn from the shape's own origin and moved by x and y, so the tests also
    // cover the node's position and not only its drawing.
    static std::shared_ptr<Shape> box(double x, double y, double w, double h, double alpha = 1) {
        auto s = Shape::create();
        s->add_rect(0, 0, w, h, 0xFF0000, alpha);
        s->x = x;
        s->y = y;
        return s;
    }
};

// Bottom to top, as plain pointers for comparing; they hold nothing alive.
std::vector<Node*> order(const Container& c) {
    std::vector<Node*> v;
    for (const auto& n : c.children()) v.push_back(n.get());
    return v;
}

TEST_F(Display_list, AddingPutsOnTopAndReaddingMovesToTop) {
    auto c = Container::create();
    auto a = Container::create(), b = Container::create(), d = Container::create();
    c->add_child(a);
    c->add_child(b);
    c->add_child(d);
    EXPECT_EQ(order(*c), (std::vector<Node*>{a.get(), b.get(), d.get()}));
    // The child is moved and not added twice, so the count stays 3.
    c->add_child(a);
    EXPECT_EQ(order(*c), (std::vector<Node*>{b.get(), d.get(), a.get()}));
    EXPECT_EQ(c->num_children(), 3);

    auto e = Container::create();
    // Index 1 puts it above b: the order is now b, e, d, a.
    c->add_child_at(e, 1);
    EXPECT_EQ(c->child_index(e.get()), 1);
    // The node leaves its old place first, so three others remain and the index is cut to 3.
    c->add_child_at(e, 99);  // past the end: on top
    EXPECT_EQ(c->child_index(e.get()), 3);
    c->add_child_at(a, -5);  // before the start: at the bottom
    EXPECT_EQ(c->child_index(a.get()), 0);

    c->remove_child(b);
    EXPECT_EQ(c->child_index(b.get()), -1);
    EXPECT_EQ(b->parent(), nullptr);
    c->remove_child(b);  // not a child any more: nothing happens
    EXPECT_EQ(c->num_children(), 3);

    // Adding to another parent takes the child away from the first.
    auto other = Container::create();
    // Only a and e are left in c after this.
    other->add_child(d);
    EXPECT_EQ(c->child_index(d.get()), -1);
    EXPECT_EQ(d->parent(), other.get());

    c->remove_all_children();
    EXPECT_EQ(c->num_children(), 0);
    EXPECT_EQ(a->parent(), nullptr);
}

TEST_F(Display_list, RefusesCycles) {
    auto a = Container::create(), b = Container::create();
    a->add_child(b);
    // a already holds b, so this would make a its own ancestor. The call is ignored without an
    // error and leaves the tree as it was.
    b->add_child(a);
    a->add_child(a);
    EXPECT_EQ(b->num_children(), 0);
    EXPECT_EQ(a->num_children(), 1);
    EXPECT_EQ(a->parent(), nullptr);
}

TEST_F(Display_list, BoundsAreUnionOfChildrenScaledAndClipped) {
    auto c = Container::create();
    c->add_child(box(10, 20, 30, 40));
    c->add_child(box(-5, 50, 10, 100));
    // The boxes span x from -5 to 40 and y from 20 to 150, which gives 45 by 130.
    Rect b = c->local_bounds();
    EXPECT_DOUBLE_EQ(b.x, -5);
    EXPECT_DOUBLE_EQ(b.y, 20);
    EXPECT_DOUBLE_EQ(b.w, 45);
    EXPECT_DOUBLE_EQ(b.h, 130);

    c->x = 100;
    c->scale_x = 2;
    c->scale_y = 0.5;
    // bounds() is in the parent's coordinates: x = 100 + 2 * -5 = 90, w = 2 * 45, y = 0.5 * 20 and
    // h = 0.5 * 130.
    b = c->bounds();
    EXPECT_DOUBLE_EQ(b.x, 90);
    EXPECT_DOUBLE_EQ(b.w, 90);
    EXPECT_DOUBLE_EQ(b.y, 10);
    EXPECT_DOUBLE_EQ(b.h, 65);
    EXPECT_DOUBLE_EQ(c->width(), 90);

    // An empty child adds nothing; a clip cuts the bounds.
    c->add_child(Container::create());
    EXPECT_DOUBLE_EQ(c->local_bounds().w, 45);
    // The clip counts in the container's own coordinates, before position and scale. The height is
    // what is left between 20 and 60.
    c->clip = Rect{0, 0, 20, 60};
    b = c->local_bounds();
    EXPECT_DOUBLE_EQ(b.x, 0);
    EXPECT_DOUBLE_EQ(b.w, 20);
    EXPECT_DOUBLE_EQ(b.h, 40);

    EXPECT_DOUBLE_EQ(Container::create()->width(), 0);
}

TEST_F(Display_list, LocalAndGlobalConversion) {
    auto outer = Container::create();
    auto inner = Container::create();
    outer->x = 100;
    outer->y = 50;
    outer->scale_x = outer->scale_y = 2;
    inner->x = 10;
    inner->y = 5;
    outer->add_child(inner);
    Stage::root().add_child(outer);
    // The outer scale applies to the inner offset as well as to the point: x = 100 + 2 * 13 = 126
    // and y = 50 + 2 * 9 = 68. The way back divides before it subtracts the inner offset.
    Point g = inner->local_to_global({3, 4});
    EXPECT_DOUBLE_EQ(g.x, 100 + 2 * (10 + 3));
    EXPECT_DOUBLE_EQ(g.y, 50 + 2 * (5 + 4));
    Point l = inner->global_to_local(g);
    EXPECT_DOUBLE_EQ(l.x, 3);
    EXPECT_DOUBLE_EQ(l.y, 4);
}

TEST_F(Display_list, RemovedFromStageReachesNodeAndDescendants) {
    std::vector<std::string> log;
    auto panel = Container::create();
    auto row = Container::create();
    auto label = Text_field::create();
    std::vector<Subscription> subs;
    // One shared log shows both who was told and in what order, the parent before its descendants.
    subs.push_back(panel->on_removed_from_stage([&] { log.push_back("panel"); }));
    subs.push_back(row->on_removed_from_stage([&] { log.push_back("row"); }));
    subs.push_back(label->on_removed_from_stage([&] { log.push_back("label"); }));
    row->add_child(label);
    panel->add_child(row);

    // Off the stage nothing fires.
    panel->remove_child(row);
    EXPECT_TRUE(log.empty());
    panel->add_child(row);

    Stage::root().add_child(panel);
    Stage::root().add_child(Container::create());
    Stage::root().add_child(panel);  // re-adding to the top is not leaving the stage
    auto other = Container::create();
    Stage::root().add_child(other);
    other->add_child(panel);  // nor is moving under another node on stage
    EXPECT_TRUE(log.empty());

    bool on_stage_during_callback = false;
    // A second callback on the same node, which finds out whether the node still counts as on
    // stage while it is being told.
    auto during = panel->on_removed_from_stage([&] { on_stage_during_callback = panel->on_stage(); });
    // The panel keeps its parent here, yet it and all below it leave the stage with that parent.
    Stage::root().remove_child(other);  // an ancestor leaves
    EXPECT_EQ(log, (std::vector<std::string>{"panel", "row", "label"}));
    EXPECT_TRUE(on_stage_during_callback);
    EXPECT_FALSE(panel->on_stage());

    // Moving from the stage to a parent off stage fires too; remove_all_children as well.
    log.clear();
    Stage::root().add_child(panel);
    auto off = Container::create();
    // The panel stays on stage, so only the row and its label are told.
    off->add_child(row);
    EXPECT_EQ(log, (std::vector<std::string>{"row", "label"}));
    log.clear();
    // Puts the row back on stage, so that emptying the root reaches all three again.
    panel->add_child(row);
    Stage::root().remove_all_children();
    EXPECT_EQ(log, (std::vector<std::string>{"panel", "row", "label"}));
}

TEST_F(Display_list, ChildOutlivingItsContainerHasNoParent) {
    auto child = Container::create();
    auto layer = Container::create();
    layer->add_child(child);
    // Drops the last reference to the layer while the child lives on. Its link to the parent must
    // be cleared then, or it would point at a destroyed container.
    layer.reset();
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_FALSE(child->on_stage());
}

TEST_F(Display_list, RemovedCallbackMayTearDownTree) {
    auto panel = Container::create();
    auto child = Container::create();
    panel->add_child(child);
    Stage::root().add_child(panel);
    int calls = 0;
    auto counted = child->on_removed_from_stage([&] { ++calls; });
    // Takes the child away while the removal is still being announced. The child must neither be
    // missed nor told twice.
    auto tear_down = panel->on_removed_from_stage([&] { panel->remove_all_children(); });
    Stage::root().remove_child(panel);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(panel->num_children(), 0);
    EXPECT_FALSE(panel->on_stage());
}

TEST_F(Display_list, HitTestRules) {
    // Stage: a full-screen 1 % backing, a 0 % tap area, a clipped scrolling list, a hidden box,
    // a non-mouse-enabled cover and a button whose children are not separate targets.
    auto backing = box(0, 0, 720, 1280, 0.01);
    auto tap_area = box(600, 0, 120, 100, 0);
    // The window covers stage rows 200 to 300. The first row lies at 250 to 290 and inside it; the
    // second at 350 to 390 and below it.
    auto list = Container::create();
    list->y = 200;
    list->clip = Rect{0, 0, 300, 100};
    auto row_visible = box(0, 50, 300, 40);
    auto row_hidden = box(0, 150, 300, 40);  // scrolled below the clip
    list->add_child(row_visible);
    list->add_child(row_hidden);
    auto hidden = box(400, 400, 100, 100);
    hidden->visible = false;
    auto cover = box(400, 400, 100, 100);
    cover->mouse_enabled = false;
    auto button = Container::create();
    button->x = 0;
    button->y = 600;
    button->mouse_children = false;
    auto face = box(0, 0, 200, 80);
    button->add_child(face);
    auto text = Text_field::create();
    // No text is set, so a hit on this field can only come from its box.
    text->set_width(200);
    text->set_height(30);
    text->y = 700;
    // The order matters: the backing goes in first and so catches whatever the nodes above it let
    // through.
    for (const Node_ptr& n : std::vector<Node_ptr>{backing, tap_area, list, hidden, cover, button, text})
        Stage::root().add_child(n);

    // The point is in stage coordinates; a null node means that nothing is hit.
    struct Case {
        Point p;
        Node* expected;
    };
    // The last two points lie just off the stage: the backing covers x from 0 up to but not
    // including 720.
    const Case cases[] = {
        {{10, 10}, backing.get()},        // 1 % alpha still catches
        {{650, 50}, tap_area.get()},      // 0 % alpha still catches
        {{100, 260}, row_visible.get()},  // inside the clip
        {{100, 360}, backing.get()},      // a row outside its clip is not hit
        {{450, 450}, backing.get()},      // hidden and not-mouse-enabled nodes let it through
        {{50, 620}, button.get()},        // hit as a whole
        {{50, 710}, text.get()},          // text fields by their box
        {{-1, 10}, nullptr},
        {{720, 10}, nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Input::hit_test(c.p), c.expected) << c.p.x << "," << c.p.y;
    }
    // Topmost wins.
    auto top = box(0, 0, 50, 50);
    Stage::root().add_child(top);
    EXPECT_EQ(Input::hit_test({10, 10}), top.get());
    // Moved below the backing, which covers the same point and now wins.
    Stage::root().add_child_at(top, 0);
    EXPECT_EQ(Input::hit_test({10, 10}), backing.get());
}

TEST_F(Display_list, ImagesCreateCopyRelease) {
    auto a = Image::create(4, 3, false, 0x00FF00);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->width(), 4);
    EXPECT_EQ(a->height(), 3);
    auto b = Image::create(2, 2);
    // Asks for 8 by 8, but from 1,1 the source has only 3 by 2 left and the target holds 2 by 2,
    // so 2 by 2 pixels are copied.
    b->copy_pixels(*a, 1, 1, 8, 8, 0, 0);  // clipped to both images
    auto bm = Bitmap::create(b);
    EXPECT_DOUBLE_EQ(bm->width(), 2);
    // The bitmap refers to the image and has no copy of its own, so releasing the image leaves the
    // bitmap without a size too.
    b->release();
    EXPECT_EQ(b->width(), 0);
    EXPECT_DOUBLE_EQ(bm->width(), 0);

    // A name that yields no picture gives null here, so callers can test for it.
    EXPECT_EQ(Image::load("no_such_symbol_anywhere"), nullptr);
    EXPECT_EQ(Image::load("../etc/passwd"), nullptr);
    // Creating a bitmap by an unknown name ends the process with that name in the message. The
    // death test runs it in a child process, so this one carries on.
    EXPECT_DEATH(Bitmap::create("no_such_symbol_anywhere"), "no_such_symbol_anywhere");
}

}  // namespace
