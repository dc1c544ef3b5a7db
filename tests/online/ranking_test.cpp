// The level ranking: the board it ends on, or the popup that says why it ended without one; it
// always ends, so the battle panel behind it never waits for ever.
#include <gtest/gtest.h>

#include <string>

#include "model/enemy.h"
#include "online/enemy_lv_ranking_mc.h"
#include "online_fixture.h"

namespace {

using namespace test_support;

class Ranking_test : public online_test::Online_test {
protected:
    void SetUp() override {
        Online_test::SetUp();
        Lang::text_leaderboard = "LEADERBOARD";
        Lang::text_current_rank = "RANK";
        Lang::text_player_num = "PLAYERS";
        Lang::text_no_rank_leaderboard = "NOT_RANKED";
        Main::player_no_str_1 = "s1";
        Main::player_no_str_2 = "s2";
        Main::player_no_str_3 = "3";
        Enemy::set_enemy_max_lv(120);
    }
    // The board's texts once it stands, "" for none shown.
    static std::string board_of(const Enemy_lv_ranking_mc& r) {
        std::string s;
        for (const auto& t : {r.title_text, r.rank_text, r.player_num_text, r.no_rank_text})
            if (t) s += (s.empty() ? "" : "|") + t->str;
        return s;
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
        {"refused by the server", answer_on(2, "check_database_state=1&stat=CH001"),
         "LEADERBOARD|NOT_RANKED", ""},
        {"state 1 without a place", answer_on(2, "check_database_state=1&stat=OK"), "",
         "UNKNOW_ERROR"},
        {"a place of no number", answer_on(2, "check_database_state=1&stat=OK&total=x&large=1"),
         "", "UNKNOW_ERROR"},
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
        TearDown();
        SetUp();
        net->replies.push_back(c.reply);
        auto r = start<Enemy_lv_ranking_mc>();
        const int ended = frames_to_end(*r, 400);
        if (c.board.empty()) {
            EXPECT_GT(ended, 0) << "ends without a board";
            EXPECT_EQ(board_of(*r), "");
        } else {
            EXPECT_EQ(ended, -1) << "waits on its board";
            EXPECT_EQ(board_of(*r), c.board);
            ASSERT_TRUE(r->btn_exit);
            tap_on(*r->btn_exit);
            frame();
            EXPECT_EQ(r->fun_on, 2);
        }
        EXPECT_EQ(msg_free(), c.message.empty() ? std::vector<std::string>{}
                                                : std::vector<std::string>{c.message});
    }
}

TEST_F(Ranking_test, TheIdentityAndBestLevelGoOutOnlyFromLevelTen) {
    auto r = start<Enemy_lv_ranking_mc>();
    ASSERT_EQ(net->sent.size(), 1u);
    EXPECT_NE(net->sent[0].url.find("/grb_lv_rank_v1.php?a="), std::string::npos);
    EXPECT_EQ(net->sent[0].body,
              "player_no_str_1=s1&player_no_str_2=s2&player_no_str_3=3&high_score=120");

    const struct {
        const char* name;
        int32_t best;
        bool tampered;
    } below[] = {{"level 9", 9, false}, {"a best level that fails its check", 120, true}};
    for (const auto& c : below) {
        SCOPED_TRACE(c.name);
        Enemy::set_enemy_max_lv(c.best);
        if (c.tampered) Enemy::enemy_max_lv_verify += 1;
        net->sent.clear();
        auto low = start<Enemy_lv_ranking_mc>();
        EXPECT_TRUE(net->sent.empty());
        EXPECT_EQ(board_of(*low), "LEADERBOARD|NOT_RANKED") << "the board at once";
    }
}

}  // namespace
