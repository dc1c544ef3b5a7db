// The privacy consent popup: its two answers, the link by the game's language, and the 8 px
// rule that tells a drag of the notice from a tap on the link.
#include <gtest/gtest.h>

#include <string>

#include "model/game_time.h"
#include "online/private_policy_mc.h"
#include "online_fixture.h"

namespace {

class Policy_test : public online_test::Online_test {
protected:
    void SetUp() override {
        Online_test::SetUp();
        Lang::text_private_notice_1 = "Privacy Notice";
        std::string para;
        for (int i = 0; i < 6; ++i) para += "The game sends data to its server and the ad service. ";
        Lang::text_private_notice_2 = Lang::text_private_notice_3 = para;
        Lang::text_private_notice_4 = Lang::text_private_notice_5 = para;
        Lang::text_private_notice_6 = "Read the policy";
        Lang::text_private_notice_7 = "I agree";
        Lang::text_private_notice_8 = "I do not agree";
        Lang::which_lang = 2;
    }
    // Press on the link, move by dy in steps with a frame after each, release there.
    static void drag_on(const plat::Node& n, double dy) {
        plat::Rect b = n.local_bounds();
        plat::Point p = n.local_to_global({b.x + 40, b.y + b.h / 4});
        plat::Input::press(p);
        for (int i = 1; i <= 4; ++i) {
            plat::Input::move({p.x, p.y + dy * i / 4});
            frame();
        }
        plat::Input::release({p.x, p.y + dy});
    }
};

TEST_F(Policy_test, EachAnswerStoresTheConsentAndEnds) {
    for (int answer : {1, 2}) {
        SCOPED_TRACE(answer);
        TearDown();
        SetUp();
        Game_time::ad_time_arr[9] = answer == 1 ? 2 : 1;  // a new answer replaces the old
        auto p = start<Private_policy_mc>();
        EXPECT_EQ(p->check_vars, 0);
        slot->clear_log();
        tap_on(answer == 1 ? *p->btn_agree : *p->btn_refuse);
        EXPECT_EQ(p->fun_on, 2);
        EXPECT_EQ(p->check_vars, answer);
        EXPECT_EQ(Game_time::ad_time_arr[9], answer);
        EXPECT_EQ(slot->written, std::vector<std::string>{"ad_time_arr"});
        EXPECT_EQ(slot->flushes, 1);
        EXPECT_EQ(effects(), std::vector<std::string>{"sud_ok"});
        EXPECT_FALSE(p->root()->parent());
    }
}

TEST_F(Policy_test, LayoutOnTheBoardAndNoOtherWayOut) {
    auto p = start<Private_policy_mc>();
    ASSERT_EQ(p->cover->fills.size(), 1u);
    EXPECT_DOUBLE_EQ(p->cover->fills[0].alpha, 0.6);
    EXPECT_EQ(p->board->symbol, "board_10");
    const plat::Rect board = p->board->bounds();
    EXPECT_EQ(p->panel->y, board.y + 20);
    EXPECT_EQ(p->panel->clip_w(), board.w);
    // The clip leaves room below it for the hint arrow, which never covers the agree label.
    EXPECT_LE(p->panel->clip_h(), board.h - p->agree_text->field_height() -
                                      p->refuse_text->field_height() - 60);
    EXPECT_LE(p->panel->y + p->panel->hint_arrow->y + p->panel->hint_arrow->height(),
              p->btn_agree->y);
    EXPECT_EQ(p->title->format().size, 48);
    EXPECT_EQ(p->link->format().color, Text::textfo36_blu.color);
    EXPECT_NE(p->notice->text().find("\n\r"), std::string::npos);
    // The agree label lies 20 px above the refuse label, both on the board.
    EXPECT_EQ(p->btn_agree->y + p->agree_text->field_height() + 20, p->btn_refuse->y);
    EXPECT_LE(p->btn_refuse->y + p->refuse_text->field_height(), board.y + board.h);
    EXPECT_EQ(p->btn_agree->width(), p->agree_text->field_width() + 30);
    // The back key, the cover and the board end nothing.
    plat::App::back_key();
    tap_on(*p->cover);
    tap_on(*p->board);
    frame();
    EXPECT_EQ(p->fun_on, 1);
}

TEST_F(Policy_test, LinkOpensThePageOfTheGamesLanguage) {
    for (int lang : {1, 2}) {
        Lang::which_lang = lang;
        Lang::text_private_notice_2 = Lang::text_private_notice_3 = "Short.";
        Lang::text_private_notice_4 = Lang::text_private_notice_5 = "Short.";
        auto p = start<Private_policy_mc>();
        drag_on(*p->title, -2000);  // the link into view
        tap_on(*p->link);
        EXPECT_EQ(plat::Device::take_opened_urls(),
                  std::vector<std::string>{lang == 1 ? "https://glorbgame.com/zh-tw/privacy"
                                                     : "https://glorbgame.com/en/privacy"});
        EXPECT_EQ(p->fun_on, 1);  // the popup stays open
        EXPECT_EQ(effects(), std::vector<std::string>{"sud_ok"});
    }
}

TEST_F(Policy_test, DragOfEightPixelsIsNoTapOnTheLink) {
    auto p = start<Private_policy_mc>();
    ASSERT_TRUE(p->panel->scrollable());
    EXPECT_TRUE(p->show_info_arrow_yn());
    // Scroll down so the link is in view, then judge drags that end on it.
    drag_on(*p->title, -2000);
    EXPECT_FALSE(p->show_info_arrow_yn());  // the end is in view
    p->panel->draging_yn = false;
    plat::Device::take_opened_urls();
    struct Case {
        double dy;
        bool opens;
    };
    // At the lower end only a drag downwards moves the text; one against the bound is a tap.
    for (Case c : {Case{5, true}, Case{7, true}, Case{8, false}, Case{30, false},
                   Case{-30, true}}) {
        SCOPED_TRACE(c.dy);
        drag_on(*p->link, c.dy);
        EXPECT_EQ(plat::Device::take_opened_urls().size(), c.opens ? 1u : 0u);
        EXPECT_FALSE(p->draging_yn());  // a dragged tap on the link only clears the flag
        drag_on(*p->link, -c.dy);      // back where it was
        plat::Device::take_opened_urls();
        p->panel->draging_yn = false;
    }
}

}  // namespace
