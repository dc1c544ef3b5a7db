// The login and the server time against the real local server over the real transport, frames
// in lockstep as a headless --fast run takes them: identity issued and kept, maintenance,
// database trouble, an outdated build, a blocked player, a gift paid once, the server's clock,
// and the same frames however slowly the server answers, a stalled one included.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "model/game_time.h"
#include "model/shop.h"
#include "online/darozaz_mc.h"
#include "online/time_net_mc.h"
#include "online_fixture.h"

namespace {

using Strings = std::vector<std::string>;

class Server_road_test : public online_test::Real_server_test {
protected:
    struct Outcome {
        int frames, net_state;
        bool continue_yn;
        Strings popups;
    };
    // One login from its creation to its end, and the popups it asked for.
    Outcome login() {
        Game_run_popups::reset_popups();
        auto l = start<Darozaz_mc>();
        const int frames = frames_to_end(*l, 2000);
        return {frames, l->net_state, l->continue_yn, msg_free()};
    }
};

bool hex_secret(const std::string& s) {
    return s.size() == 32 && s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST_F(Server_road_test, IdentityIssuedAtTheFirstStartAndKeptAtTheNext) {
    // Each request settles in the pump after its post: the login, then its report of the count.
    auto first = login();
    EXPECT_EQ(first.frames, 2);
    EXPECT_EQ(first.net_state, 1);
    EXPECT_TRUE(first.continue_yn);
    EXPECT_TRUE(first.popups.empty());
    EXPECT_TRUE(hex_secret(Main::player_no_str_1)) << Main::player_no_str_1;
    EXPECT_TRUE(hex_secret(Main::player_no_str_2)) << Main::player_no_str_2;
    EXPECT_NE(Main::player_no_str_1, Main::player_no_str_2);
    EXPECT_GT(std::stoll(Main::player_no_str_3), 0);
    EXPECT_EQ(Main::login_times, 1);
    const std::string s1 = Main::player_no_str_1, s2 = Main::player_no_str_2,
                      s3 = Main::player_no_str_3;
    const int32_t code = Main::check_code;

    auto second = login();
    EXPECT_EQ(second.net_state, 1);
    EXPECT_TRUE(second.continue_yn);
    EXPECT_EQ(Main::player_no_str_1, s1);
    EXPECT_EQ(Main::player_no_str_2, s2);
    EXPECT_EQ(Main::player_no_str_3, s3);
    EXPECT_EQ(Main::check_code, code);
    EXPECT_EQ(Main::login_times, 2);

    // A save older than the server's record of the player: refused with its message.
    Main::login_times = 1;
    Main::login_times_verify = Main::get_login_times_verify();
    auto older = login();
    EXPECT_EQ(older.net_state, 0);
    EXPECT_FALSE(older.continue_yn);
    EXPECT_EQ(older.popups, Strings{"DATA_RE_BACK"});

    // Another device without an identity is another player.
    Main::player_no_str_1 = Main::player_no_str_2 = Main::player_no_str_3 = "";
    Main::check_code = 0;
    EXPECT_TRUE(login().continue_yn);
    EXPECT_NE(Main::player_no_str_3, s3);
}

TEST_F(Server_road_test, ServerSettingsGiveTheirOutcome) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> settings;
        int net_state;
        bool continue_yn;
        Strings popups;
    };
    const Case cases[] = {
        {"maintenance", {{"maintenance", "1"}, {"maintenance_notice", "back at noon"}}, 3, false,
         {"DATABASE_M, back at noon"}},
        {"maintenance without notice", {{"maintenance", "1"}}, 3, false, {"DATABASE_M, "}},
        {"trouble with a notice", {{"database_trouble", "1"}, {"maintenance_notice", "soon"}}, 3,
         false, {"DATABASE_M, soon"}},
        {"trouble", {{"database_trouble", "1"}}, 4, false, {"DATABASE_ERROR"}},
        {"outdated build", {{"min_version", "10122"}}, 2, false, {}},
        {"this build is the oldest accepted", {{"min_version", "10121"}}, 1, true, {}},
        {"announcement", {{"announcement", "Hello & welcome = 1"}}, 1, true,
         {"Hello & welcome = 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* key : {"maintenance", "database_trouble", "min_version"}) set(key, "0");
        set("maintenance_notice", "");
        set("announcement", "");
        for (const auto& [k, v] : c.settings) set(k, v);
        const double clock = Game_time::login_time;
        auto o = login();
        EXPECT_EQ(o.net_state, c.net_state);
        EXPECT_EQ(o.continue_yn, c.continue_yn);
        EXPECT_EQ(o.popups, c.popups);
        if (!c.continue_yn) {
            EXPECT_EQ(Game_time::login_time, clock) << "nothing kept";
        }
    }
}

TEST_F(Server_road_test, BlockedPlayerIsRefused) {
    ASSERT_TRUE(login().continue_yn);
    set("blocked", Main::player_no_str_3);
    auto o = login();
    EXPECT_EQ(o.net_state, 1);
    EXPECT_FALSE(o.continue_yn);
    EXPECT_EQ(o.popups, Strings{"BLACK_LIST"});
}

TEST_F(Server_road_test, GiftOfGemsIsPaidOnce) {
    set("gift_no", "7");
    set("gift_code", "0");
    set("gift_gems", "30");
    const int32_t gems = Shop::gem_num;
    auto first = login();
    EXPECT_TRUE(first.continue_yn);
    EXPECT_EQ(first.popups, Strings{"GET_GEM(30)"});
    EXPECT_EQ(Shop::gem_num, gems + 30);
    EXPECT_TRUE(Shop::verify_gem_yn());
    auto again = login();
    EXPECT_TRUE(again.continue_yn);
    EXPECT_TRUE(again.popups.empty());
    EXPECT_EQ(Shop::gem_num, gems + 30);

    set("gift_no", "8");  // a new gift is paid again, a negative one takes gems away
    set("gift_gems", "-5");
    EXPECT_EQ(login().popups, Strings{"GET_GEM(-5)"});
    EXPECT_EQ(Shop::gem_num, gems + 25);
}

TEST_F(Server_road_test, GameClockFollowsTheServersClock) {
    set("clock_offset", "86400");
    const double expected = double(std::time(nullptr)) + 86400 + 28800;
    ASSERT_TRUE(login().continue_yn);
    EXPECT_NEAR(Game_time::login_time, expected, 60);
    EXPECT_EQ(Game_time::game_pass_sec, 0);

    set("clock_offset", "172800");
    Game_time::game_pass_sec = 12;
    auto t = start<Time_net_mc>(2);
    EXPECT_EQ(frames_to_end(*t), 1);
    EXPECT_NEAR(Game_time::login_time, expected + 86400, 60);
    EXPECT_EQ(Game_time::game_pass_sec, 0);

    set("time_error", "1");  // "error" leaves the clock on its last good value
    const double good = Game_time::login_time;
    Game_time::game_pass_sec = 7;
    auto e = start<Time_net_mc>(2);
    EXPECT_EQ(frames_to_end(*e), 1);
    EXPECT_EQ(Game_time::login_time, good);
    EXPECT_EQ(Game_time::game_pass_sec, 7);
    EXPECT_TRUE(msg_free().empty());
}

// In lockstep a slow server costs wall time, never frames: a login whose server answers late
// ends on the same frame as one answered at once.
TEST_F(Server_road_test, SlowServerTakesTheSameFrames) {
    const int quick = login().frames;
    Main::player_no_str_1 = Main::player_no_str_2 = Main::player_no_str_3 = "";
    Main::login_times = 0;
    Main::login_times_verify = Main::get_login_times_verify();
    server->pause();
    std::thread wake([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        server->resume();
    });
    auto slow = login();
    wake.join();
    EXPECT_EQ(slow.frames, quick);
    EXPECT_EQ(slow.net_state, 1);
    EXPECT_TRUE(slow.continue_yn);
}

// A server that takes the connection and never answers: the login still ends by its time-out
// of 540 frames, with the wall clock bounded by the transport's settle bound.
TEST_F(Server_road_test, StalledServerEndsTheLoginByItsTimeOut) {
    server->pause();
    const auto start_at = std::chrono::steady_clock::now();
    auto o = login();
    const auto took = std::chrono::steady_clock::now() - start_at;
    server->resume();
    EXPECT_EQ(o.frames, 540);
    EXPECT_EQ(o.net_state, 998);
    EXPECT_FALSE(o.continue_yn);
    EXPECT_TRUE(o.popups.empty());
    EXPECT_LT(took, std::chrono::seconds(60));
}

}  // namespace
