// The server time request: what reaches the game clock and the stored cloud times, and that
// every outcome ends silently.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/game_time.h"
#include "model/shop.h"
#include "online/time_net_mc.h"
#include "online_fixture.h"

namespace {

using namespace test_support;

// Plays scripted network replies to Time_net_mc and checks what it leaves in the static fields of
// Game_time. A test starts a request with its kind, steps frames, then compares the clock, the
// cloud times or the sent form with expected values. Game_time is shared state, so SetUp plants
// distinctive numbers first; a field still holding its planted number was left alone.
class Time_net_test : public online_test::Online_test {
protected:
    void SetUp() override {
        Online_test::SetUp();
        Game_time::login_time = 1600000000;  // the last good value
        Game_time::game_pass_sec = 45;
        Game_time::last_upload_time = 111;
        Game_time::last_download_time = 222;
    }
};

TEST_F(Time_net_test, AnswersByKind) {
    struct Case {
        const char* name;
        int type;
        std::string body;
        double login_time;  // expected afterwards
        double upload, download;
    };
    const double old = 1600000000;
    // An accepted now_time is stored 28800 seconds ahead: 1700000000 becomes 1700028800. A refused
    // one also blocks the cloud times, so last_u_time=9 in the kind 3 error row leaves 111 in
    // place. With an accepted time, each cloud time is judged by itself: "soon" gives -1 while the
    // 5 beside it is kept. A state other than 1 stores -1 in both for kind 3.
    const Case cases[] = {
        {"kind 2", 2, "check_database_state=1&now_time=1700000000", 1700028800, 111, 222},
        {"kind 3 with cloud times", 3,
         "check_database_state=1&now_time=1700000000&last_u_time=0&last_d_time=1690000000",
         1700028800, 0, 1690000000},
        {"kind 3, cloud time of no number", 3,
         "check_database_state=1&now_time=1700000000&last_u_time=soon&last_d_time=5", 1700028800,
         -1, 5},
        {"error", 2, "check_database_state=1&now_time=error", old, 111, 222},
        {"error, kind 3", 3, "check_database_state=1&now_time=error&last_u_time=9", old, 111, 222},
        {"missing", 2, "check_database_state=1", old, 111, 222},
        {"empty", 2, "check_database_state=1&now_time=", old, 111, 222},
        {"NaN", 2, "check_database_state=1&now_time=NaN", old, 111, 222},
        {"fraction", 2, "check_database_state=1&now_time=1700000000.5", old, 111, 222},
        {"too large", 2, "check_database_state=1&now_time=1e400", old, 111, 222},
        {"hex", 2, "check_database_state=1&now_time=0x10", old, 111, 222},
        {"white space around", 2, "check_database_state=1&now_time=%201700000000%20", 1700028800,
         111, 222},
        {"trouble, kind 2", 2, "check_database_state=2&now_time=1700000000", old, 111, 222},
        {"trouble, kind 3", 3, "check_database_state=2&now_time=1700000000", old, -1, -1},
        {"maintenance, kind 3", 3, "check_database_state=3", old, -1, -1},
        {"state of no kind, kind 3", 3, "now_time=1700000000", old, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest calls SetUp once before the body, so the rows renew the fixture by hand; otherwise
        // one row's clock would leak into the next.
        TearDown();
        SetUp();
        net->replies.push_back(answer_on(2, c.body));
        auto req = start<Time_net_mc>(c.type);
        EXPECT_EQ(frames_to_end(*req), 2);
        EXPECT_EQ(Game_time::login_time, c.login_time);
        EXPECT_EQ(Game_time::game_pass_sec, c.login_time == old ? 45 : 0);
        EXPECT_EQ(Game_time::last_upload_time, c.upload);
        EXPECT_EQ(Game_time::last_download_time, c.download);
        EXPECT_TRUE(msg_free().empty());
    }
}

TEST_F(Time_net_test, FailuresChangeNothingAndSayNothing) {
    struct Case {
        const char* name;
        Fake_reply reply;
        int frames;
    };
    // The request gives up after 360 frames without any reply, but waits 720 more once a status
    // has come: a status at frame 5 and then silence ends at 4 + 720 = 724. In the 500 row a
    // well-formed body follows the status and must still be ignored.
    const Case cases[] = {
        {"404", {{status_at(3, 404)}}, 3},
        {"500", {{status_at(3, 500), answer_at(3, "check_database_state=1&now_time=5")}}, 3},
        {"no network", {{error_at(3)}}, 3},
        {"time-out at frame 360", {{}, false}, 360},
        {"late answer", {{status_at(361, 200), answer_at(361, "check_database_state=1&now_time=5")}},
         360},
        {"stalled body", {{status_at(5, 200)}, false}, 4 + 720},
        {"unreadable", answer_on(3, "now_time"), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        net->replies.push_back(c.reply);
        // Kind 3 is used because a trouble state would store -1 for it; the 111 expected below
        // tells a failed or unreadable reply from that.
        auto req = start<Time_net_mc>(3);
        EXPECT_EQ(frames_to_end(*req), c.frames);
        EXPECT_EQ(Game_time::login_time, 1600000000);
        EXPECT_EQ(Game_time::game_pass_sec, 45);
        EXPECT_EQ(Game_time::last_upload_time, 111);
        EXPECT_TRUE(msg_free().empty());
    }
}

TEST_F(Time_net_test, FieldsByKindAndTheGemCheck) {
    Main::player_no_str_1 = "s1";
    Main::player_no_str_2 = "s2";
    Main::player_no_str_3 = "3";
    Data::email = "a@b.c";
    auto resume = start<Time_net_mc>(2);
    auto cloud = start<Time_net_mc>(3);
    // This must come after the first two starts: their bodies are expected without the player
    // numbers, although those are already set.
    Shop::gem_num_verify += 1;  // the gem balance fails its check: the identity goes along
    auto flagged = start<Time_net_mc>(2);
    ASSERT_EQ(net->sent.size(), 3u);
    EXPECT_NE(net->sent[0].url.find("/grb_test_time_net_v1.php?a="), std::string::npos);
    EXPECT_NE(net->sent[0].url, net->sent[1].url);  // each request draws its own "a"
    EXPECT_EQ(net->sent[0].body, "get_type=2");
    EXPECT_EQ(net->sent[1].body, "get_type=3&email=a%40b.c");
    EXPECT_EQ(net->sent[2].body, "get_type=2&player_no_str_1=s1&player_no_str_2=s2&player_no_str_3=3");
    // Lightly dimmed, its text in the middle of the screen.
    ASSERT_EQ(resume->cover->fills.size(), 1u);
    EXPECT_DOUBLE_EQ(resume->cover->fills[0].alpha, 0.2);
    EXPECT_NEAR(resume->net_text->y + resume->net_text->field_height() / 2, 640, 1);
}

TEST_F(Time_net_test, AbandonedRequestWritesNothingLate) {
    net->replies.push_back(answer_on(10, "check_database_state=1&now_time=1700000000"));
    auto req = start<Time_net_mc>(2);
    frame(3);
    req->remove_listener();
    // Long enough to pass both the answer due at frame 10 and the 360-frame time-out, so neither
    // may act on the removed request.
    frame(400);
    EXPECT_EQ(req->fun_on, 1);
    EXPECT_EQ(Game_time::login_time, 1600000000);
}

}  // namespace
