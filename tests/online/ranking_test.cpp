// The level ranking: the board it ends on, or the popup that says why it ended without one; it
// always ends, so the battle panel behind it never waits for ever.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/enemy.h"
#include "online/enemy_lv_ranking_mc.h"
#include "online_fixture.h"
#include "platform/render.h"
#include "ui/layout.h"

namespace {

using namespace test_support;

// Runs the level ranking against scripted replies and compares what it ends on as plain data: the
// board's lines joined into one string, the queued popup texts, the request that went out and
// pixels of the drawn stage. The fixture sets marker texts, an identity and a best level of 120,
// high enough for a request to be sent. Starting the ranking sends that request at once, so a test
// queues its reply first and then steps frames until the ranking ends or stands on its board. The
// first test covers the replies, the second the request and the cases that send none, the third
// the layout in both forms of the board.
class Ranking_test : public online_test::Online_test {
protected:
    void SetUp() override {
        Online_test::SetUp();
        Lang::text_leaderboard = "LEADERBOARD";
        Lang::text_current_rank = "RANK";
        Lang::text_player_num = "PLAYERS";
        Lang::text_no_rank_leaderboard = "NOT_RANKED";
        Lang::text_rank_refused = "RANK_REFUSED";
        Main::player_no_str_1 = "s1";
        Main::player_no_str_2 = "s2";
        Main::player_no_str_3 = "3";
        Enemy::set_enemy_max_lv(120);
    }
    // The board's texts once it stands, "" for none shown.
    static std::string board_of(const Enemy_lv_ranking_mc& r) {
        // Lines that were not made are skipped and leave no empty slot, so a ranked board gives
        // "LEADERBOARD|RANK: 7|PLAYERS: 50" and an unranked one "LEADERBOARD|NOT_RANKED". The
        // separator goes in only once something stands before it.
        std::string s;
        for (const auto& t : {r.title_text, r.rank_text, r.player_num_text, r.no_rank_text})
            if (t) s += (s.empty() ? "" : "|") + t->str;
        return s;
    }
    // A node's box in stage pixels.
    static plat::Rect on_stage(const plat::Node& n) {
        // Two opposite corners are mapped rather than one corner and a size, so any scale on the
        // way up to the stage is part of the result. The box is right only for nodes that are not
        // rotated.
        const plat::Rect b = n.local_bounds();
        const plat::Point a = n.local_to_global({b.x, b.y});
        const plat::Point z = n.local_to_global({b.x + b.w, b.y + b.h});
        return {a.x, a.y, z.x - a.x, z.y - a.y};
    }
};

TEST_F(Ranking_test, EveryAnswerEndsOnABoardOrWithAMessage) {
    struct Case {
        const char* name;
        Fake_reply reply;
        std::string board;    // "" when it ends at once with the popup
        std::string message;  // the popup's text, "" for none
    };
    const Case cases[] = {
        {"ranked", answer_on(2, "check_database_state=1&stat=OK&total=50&large=7"),
         "LEADERBOARD|RANK: 7|PLAYERS: 50", ""},
        {"refused by the server", answer_on(2, "check_database_state=1&stat=CH001"), "",
         "RANK_REFUSED"},
        {"a refusal in other letters is none", answer_on(2, "check_database_state=1&stat=ch001&total=5&large=2"),
         "LEADERBOARD|RANK: 2|PLAYERS: 5", ""},
        // The rank and the total are whole numbers as the answer gives them, cut and wrapped.
        {"fractions cut", answer_on(2, "check_database_state=1&stat=OK&total=152.9&large=37.5"),
         "LEADERBOARD|RANK: 37|PLAYERS: 152", ""},
        {"a rank of 0", answer_on(2, "check_database_state=1&stat=OK&total=50&large=0"),
         "LEADERBOARD|RANK: 0|PLAYERS: 50", ""},
        {"state 1 without a place", answer_on(2, "check_database_state=1&stat=OK"),
         "LEADERBOARD|RANK: 0|PLAYERS: 0", ""},
        {"a place of no number", answer_on(2, "check_database_state=1&stat=OK&total=x&large=1"),
         "LEADERBOARD|RANK: 1|PLAYERS: 0", ""},
        {"no known state", answer_on(2, "check_database_state=7&stat=OK&total=5&large=1"), "",
         "UNKNOW_ERROR"},
        {"no state at all", answer_on(2, "stat=OK"), "", "UNKNOW_ERROR"},
        {"database trouble", answer_on(2, "check_database_state=2"), "", "DATABASE_ERROR"},
        {"maintenance", answer_on(2, "check_database_state=3"), "", "DATABASE_M"},
        {"404", {{status_at(2, 404)}}, "", "DATABASE_ERROR"},
        {"500", {{status_at(2, 500)}}, "", "UNKNOW_ERROR"},
        {"no network", {{error_at(2)}}, "", "NO_NETWORK"},
        {"no status in time", {{}, false}, "", "NETWORK_DELAY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework calls SetUp once per test, so each row rebuilds the fixture by hand;
        // otherwise popups and replies of one row would reach the next.
        TearDown();
        SetUp();
        net->replies.push_back(c.reply);
        auto r = start<Enemy_lv_ranking_mc>();
        // The result is -1 when the ranking still runs after 400 frames, which is how a standing
        // board shows itself. The bound has to stay above the ranking's own time-out, or the row
        // without a status would look like a board.
        const int ended = frames_to_end(*r, 400);
        if (c.board.empty()) {
            EXPECT_GT(ended, 0) << "ends without a board";
            EXPECT_EQ(board_of(*r), "");
        } else {
            EXPECT_EQ(ended, -1) << "waits on its board";
            EXPECT_EQ(board_of(*r), c.board);
            EXPECT_TRUE(r->btn_exit);
            // The check above does not stop the test when the button is missing, so this keeps the
            // null pointer from being used; the row's popup check is skipped with it.
            if (!r->btn_exit) continue;  // the other rows still run
            tap_on(*r->btn_exit);
            frame();
            EXPECT_EQ(r->fun_on, 2);
        }
        // The whole list is compared, so a popup beside a good board fails as much as a missing or
        // doubled one.
        EXPECT_EQ(msg_free(), c.message.empty() ? std::vector<std::string>{}
                                                : std::vector<std::string>{c.message});
    }
}

TEST_F(Ranking_test, TheIdentityAndBestLevelGoOutOnlyFromLevelTen) {
    auto r = start<Enemy_lv_ranking_mc>();
    // No frame has run yet: the request leaves during the start itself.
    ASSERT_EQ(net->sent.size(), 1u);
    EXPECT_NE(net->sent[0].url.find("/grb_lv_rank_v1.php?a="), std::string::npos);
    EXPECT_EQ(net->sent[0].body,
              "player_no_str_1=s1&player_no_str_2=s2&player_no_str_3=3&high_score=120");

    // Level 9 is one short of the limit with its check intact. The second row has a level that
    // would qualify, so only the broken check can hold its request back.
    const struct {
        const char* name;
        int32_t best;
        bool tampered;
    } below[] = {{"level 9", 9, false}, {"a best level that fails its check", 120, true}};
    for (const auto& c : below) {
        SCOPED_TRACE(c.name);
        Enemy::set_enemy_max_lv(c.best);
        // Shifted after the level is set, so that the value and its check disagree by one.
        if (c.tampered) Enemy::enemy_max_lv_verify += 1;
        // Drops the request of the ranking started above, so the list shows only what this start
        // sends.
        net->sent.clear();
        auto low = start<Enemy_lv_ranking_mc>();
        EXPECT_TRUE(net->sent.empty());
        EXPECT_EQ(board_of(*low), "LEADERBOARD|NOT_RANKED") << "the board at once";
    }
}

// Where a player reads the board: on the lower board, each line centred on the stage in its
// outlined yellow size, one under the other and above the Exit button, all over a single dark
// cover (the request's while it asks, then the board's, never both).
TEST_F(Ranking_test, TheBoardStandsOnTheLowerPartInOutlinedYellowLines) {
    struct Line {
        std::string text;
        const plat::Text_format* format;
    };
    struct Case {
        const char* name;
        int32_t best;
        std::vector<Line> lines;
    };
    // A sentence of real length in place of the short marker, so the width and height checks below
    // work on a long text.
    const std::string no_rank =
        "You are not ranked yet. Win a battle at enemy level 10 or higher to join the "
        "leaderboard.";
    const Case cases[] = {
        {"ranked", 120,
         {{"LEADERBOARD", &Text::textfo60_yel},
          {"RANK: 37", &Text::textfo40_yel},
          {"PLAYERS: 152", &Text::textfo40_yel}}},
        {"not ranked", 9, {{"LEADERBOARD", &Text::textfo60_yel}, {no_rank, &Text::textfo28_yel}}},
    };
    // A white stage beneath: the grey of an empty spot is what the covers left of it.
    auto white = plat::Shape::create();
    // Added before any ranking starts, so the covers are drawn over it.
    white->add_rect(0, 0, ui::s_width, ui::s_height, 0xFFFFFF);
    host->add_child(white);
    auto grey_at = [](int x, int y) {
        SDL_Surface* s = plat::render_stage_offscreen();
        SDL_LockSurface(s);
        // The pitch counts bytes, so the row is found on a byte pointer before the cast to 32-bit
        // pixels. The lowest byte is enough because the spot is grey and its colour channels are
        // equal.
        const uint32_t p = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                             y * s->pitch)[x];
        SDL_UnlockSurface(s);
        return int(p & 0xFF);
    };
    // Two covers would darken the spot twice: with an alpha of 0.5, one leaves 128 and two leave
    // about 64, far outside the tolerance of 2.
    const int dimmed = int(255 * (1 - Enemy_lv_ranking_mc::cover_alpha) + 0.5);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lang::text_no_rank_leaderboard = no_rank;
        Enemy::set_enemy_max_lv(c.best);
        // Only the ranked row asks for this reply; the unranked one sends nothing, and it comes
        // last, so its unused reply meets no later request.
        net->replies.push_back(answer_on(2, "check_database_state=1&stat=OK&total=152&large=37"));
        auto r = start<Enemy_lv_ranking_mc>();
        // The connecting text exists only between the start and the answer, so it is checked
        // before the frames that bring the board. An unranked player has the board at once.
        if (c.best >= Enemy_lv_ranking_mc::min_ranked_lv) {
            const plat::Text_field* asking = find_text(*r->root(), "Connecting internet...");
            ASSERT_TRUE(asking);
            const plat::Rect a = on_stage(*asking);
            EXPECT_LT(a.y + a.h, ui::lower_y) << "the connecting text in the upper part";
            EXPECT_NEAR(grey_at(20, 20), dimmed, 2) << "one cover while it asks";
            frame(3);
        }
        ASSERT_TRUE(r->board && r->btn_exit);
        EXPECT_NEAR(grey_at(20, 20), dimmed, 2) << "one cover under the board";
        EXPECT_EQ(r->board->symbol, "board_menu");
        EXPECT_EQ(r->board->x, 0);
        EXPECT_EQ(r->board->y, ui::lower_y);
        const double board_bottom = ui::lower_y + r->board->height();

        const plat::Rect exit = on_stage(*r->btn_exit);
        EXPECT_EQ(r->btn_exit->type, 3);
        EXPECT_EQ(r->btn_exit->info_text->text(), "Exit");
        EXPECT_NEAR(exit.x + exit.w / 2, ui::s_width / 2.0, 0.5);
        EXPECT_LE(exit.y + exit.h, board_bottom - 20);

        // Carries the lower edge of the line before: each line must begin at or below it, and
        // after the loop it holds the end of the last line for the check against Exit.
        double above = ui::lower_y + 20;  // the board's rim
        for (const Line& l : c.lines) {
            SCOPED_TRACE(l.text);
            const plat::Text_field* t = find_text(*r->root(), l.text);
            ASSERT_TRUE(t);
            EXPECT_EQ(t->format().size, l.format->size);
            EXPECT_EQ(t->format().color, l.format->color);
            ASSERT_TRUE(t->glow);
            EXPECT_EQ(t->glow->blur_x, Text_mc::black_outline.blur_x);
            EXPECT_EQ(t->glow->strength, Text_mc::black_outline.strength);
            const plat::Rect b = on_stage(*t);
            EXPECT_GE(b.y, above) << "below the line above it";
            above = b.y + b.h;
            // A field lower than its wrapped text would cut off the last lines.
            EXPECT_GE(b.h, t->text_height()) << "every line shows";
            EXPECT_GE(b.x, 40);
            EXPECT_LE(b.x + b.w, ui::s_width - 40);
            // The box keeps 40 px free on each side, and the text itself must fit the same width,
            // 80 px less than the stage.
            EXPECT_LE(t->text_width(), ui::s_width - 80);
            EXPECT_NEAR(b.x + b.w / 2, ui::s_width / 2.0, 1) << "centred on the stage";
        }
        EXPECT_LE(above, exit.y) << "the lines end above Exit";

        // Empties the list of sounds played so far, so that the check below sees only the one from
        // Exit.
        effects();
        tap_on(*r->btn_exit);
        frame();
        EXPECT_EQ(r->fun_on, 2);
        EXPECT_EQ(effects(), std::vector<std::string>{"sud_cancel"});
    }
}

}  // namespace
