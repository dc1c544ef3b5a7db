#include "ui/text_box_mc.h"

#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace {

using namespace plat;

class Text_box_test : public ui_test::Stage_test {};

const std::string one_line = "Gems buy skills.";

std::string long_text() {
    std::string s;
    for (int i = 0; i < 20; ++i) s += "The glorb grows stronger with every win. ";
    return s;
}

// The height of paragraph 1's field for a text at the width of a box 620 px wide.
double field_height(const std::string& s) {
    return Text_box_mc(620, 2000, false, "", s).info_text->field_height();
}

TEST_F(Text_box_test, ParagraphsStackUnderTheTitle) {
    auto box = Text_box_mc::create(620, 400, true, "Title", "First", "Second", "Third");
    ASSERT_TRUE(box->title_text && box->info_text_2 && box->info_text_3);
    EXPECT_EQ(box->title_text->y, 0);
    EXPECT_EQ(box->info_text->y, 50);
    EXPECT_EQ(box->info_text_2->y, 50 + box->info_text->field_height() + 10);
    EXPECT_EQ(box->info_text_3->y,
              box->info_text_2->y + box->info_text_2->field_height() + 10);
    EXPECT_EQ(box->info_text->field_height(), box->info_text->text_height() + 36);
    EXPECT_EQ(box->title_text->field_height(), box->title_text->text_height() + 20);
    EXPECT_EQ(box->info_text->field_width(), 620 - 40);
    EXPECT_EQ(box->panel->x, 20);
    EXPECT_EQ(box->panel->y, 20);

    // Paragraph 1 alone, without title: no empty fields, and the content is that one field.
    auto alone = Text_box_mc::create(620, 400, false, "", one_line);
    EXPECT_EQ(alone->info_text->y, 0);
    EXPECT_FALSE(alone->title_text || alone->info_text_2 || alone->info_text_3);
    EXPECT_EQ(alone->panel->content()->num_children(), 1);
    EXPECT_EQ(alone->panel->content()->height(), alone->info_text->field_height());
}

TEST_F(Text_box_test, ScrollsFromOnePixelOfOverflow) {
    const double c = field_height(one_line);
    // A box whose clip is exactly the content's height is static; one pixel less scrolls by 1.
    for (int over : {0, 1}) {
        SCOPED_TRACE(over);
        auto box = Text_box_mc::create(620, int(c) + 40 - over, false, "", one_line);
        Stage::root().add_child(box);
        EXPECT_EQ(box->panel->scrollable(), over == 1);
        EXPECT_EQ(box->panel->hint_arrow->visible, over == 1);
        drag(100, 40, -30);
        EXPECT_EQ(box->panel->content()->y, -over);
        EXPECT_FALSE(box->panel->draging_yn);  // the box holds no taps
        Stage::root().remove_all_children();
    }
}

TEST_F(Text_box_test, ArrowStandsOnTheBottomEdge) {
    auto box = Text_box_mc::create(620, 200, false, "", long_text());
    ASSERT_TRUE(box->panel->scrollable());
    const auto& arrow = *box->panel->hint_arrow;
    EXPECT_EQ(box->panel->y + arrow.y + arrow.height(), 200);
    EXPECT_DOUBLE_EQ(box->panel->x + arrow.x + arrow.width() / 2, 310);
}

TEST_F(Text_box_test, LeavingTheStageTakesItDown) {
    auto holder = Container::create();
    Stage::root().add_child(holder);
    auto box = Text_box_mc::create(620, 200, false, "", long_text());
    holder->add_child(box);
    auto content = box->panel->content();
    // Removed with its holder in the middle of a drag.
    Input::press({100, 100});
    Input::move({100, 60});
    ASSERT_EQ(content->y, -40);
    Stage::root().remove_child(holder);
    EXPECT_EQ(box->num_children(), 0);
    EXPECT_FALSE(box->panel || box->info_text);
    EXPECT_FALSE(dragging());
    // A later release anywhere has no effect.
    Input::move({100, -400});
    Input::release({100, -400});
    EXPECT_EQ(content->y, -40);
    step();
}

}  // namespace
