// The login and version check against a scripted network: the protocol's order of events and
// time-outs, the answer rows, the identity, gifts and the report of the raised count.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "model/enemy.h"
#include "model/game_time.h"
#include "model/shop.h"
#include "online/darozaz_mc.h"
#include "online_fixture.h"

namespace {

using namespace test_support;
using Strings = std::vector<std::string>;

// The complete first answer: accepted version, not blocked, all four identity fields and a server
// time. Tests append fields to it, as with `good + c.gift`, so it must stay without a trailing `&`
// and without gift or announcement fields.
const std::string good =
    "check_database_state=1&version_new_yn=true&black_yn=false&times_normal_yn=true"
    "&update_version_num=10122&now_time=1700000000&play_1=p1&play_2=p2&play_3=77&check_code=55";

class Login_test : public online_test::Online_test {};

// No frame is run here: `start` alone already posts the first request, so the body can be read at
// once. No reply is scripted either, which leaves the login in its waiting state for the last
// three checks.
TEST_F(Login_test, FirstRequestSendsIdentityVersionAndPurse) {
    Main::platform = 2;
    Shop::add_coin(12);
    auto login = start<Darozaz_mc>();
    ASSERT_EQ(net->sent.size(), 1u);
    const auto& s = net->sent[0];
    EXPECT_NE(s.url.find("/grb_login_v1.php?a="), std::string::npos);
    // `stoi` stops at the first character that is no digit, so text after the number does no harm.
    // Adding 3 skips `?a=` itself.
    const int a = std::stoi(s.url.substr(s.url.find("?a=") + 3));
    EXPECT_TRUE(a >= 1 && a <= 99999) << a;
    // A new game has no identity yet, so its three parts go out as empty strings and `check_code`
    // and `login_times` as 0. The purse values are read from the model, not written out, so the
    // test holds whatever a new game starts with.
    for (auto [name, value] : std::vector<std::pair<std::string, std::string>>{
             {"login_cmd", "1"}, {"now_platform", "2"}, {"now_version", "10121"},
             {"player_no_str_1", ""}, {"player_no_str_2", ""}, {"player_no_str_3", ""},
             {"check_code", "0"}, {"login_times", "0"},
             {"coin_num", std::to_string(int64_t(Shop::coin_num))},
             {"gem_num", std::to_string(Shop::gem_num)},
             {"high_score", std::to_string(Enemy::enemy_lv)}})
        EXPECT_EQ(sent_field(s.body, name), value) << name;
    // Only the presence of these fields is checked; their values are left open.
    for (const char* name : {"service_a", "flow", "c_num", "cc_num", "uu_num"})
        EXPECT_TRUE(sent_has(s.body, name)) << name;
    // `fun_on` is 1 while the login waits and 2 once it has ended, which is what `frames_to_end`
    // looks for.
    EXPECT_EQ(login->fun_on, 1);
    EXPECT_EQ(login->net_state, 0);
    EXPECT_FALSE(login->continue_yn);
}

// Every row of the answer table, first request only (the second one's answer is not read).
TEST_F(Login_test, AnswerRowsGiveTheirOutcomeAndPopup) {
    // `net_state`, `continue_yn` and `popups` are the state expected after the login has ended.
    // `popups` lists the layers bottom first, as `msg_free` returns them.
    struct Row {
        const char* name;
        std::string body;
        int net_state;
        bool continue_yn;
        Strings popups;
    };
    // `ok` leaves out `black_yn` and `times_normal_yn` so that rows can vary or omit them; `fine`
    // adds their good values. Neither holds an identity, which comes from `id` or from a row's own
    // partial version.
    const std::string ok = "check_database_state=1&version_new_yn=true&now_time=1700000000";
    const std::string id = "&play_1=p1&play_2=p2&play_3=77&check_code=55";
    const std::string fine = ok + "&black_yn=false&times_normal_yn=true";
    const Row rows[] = {
        {"good", fine + id, 1, true, {}},
        // A new player's identity is taken whole or the login fails, keeping nothing.
        {"identity without play_2", fine + "&play_1=p1&play_3=77&check_code=55", 0, false, {"UNKNOW_ERROR"}},
        {"identity with play_1 empty", fine + "&play_1=&play_2=p2&play_3=77&check_code=55", 0, false,
         {"UNKNOW_ERROR"}},
        {"body cut after play_1", fine + "&play_1=p1", 0, false, {"UNKNOW_ERROR"}},
        {"player number not a number", fine + "&play_1=p1&play_2=p2&play_3=7x&check_code=55", 0, false,
         {"UNKNOW_ERROR"}},
        {"check code missing", fine + "&play_1=p1&play_2=p2&play_3=77", 0, false, {"UNKNOW_ERROR"}},
        {"older save", ok + "&black_yn=false&times_normal_yn=false", 0, false, {"DATA_RE_BACK"}},
        {"times of no kind", ok + "&black_yn=false&times_normal_yn=yes", 0, false, {}},
        {"blocked", ok + "&black_yn=true&times_normal_yn=true", 1, false, {"BLACK_LIST"}},
        {"black_yn missing", ok + "&times_normal_yn=true", 1, false, {"BLACK_LIST"}},
        {"outdated", "check_database_state=1&version_new_yn=false&black_yn=false", 2, false, {}},
        {"version missing", "check_database_state=1&black_yn=false&times_normal_yn=true", 2,
         false, {}},
        {"trouble with notice", "check_database_state=2&announce=1&m_content=back at 5", 3,
         false, {"DATABASE_M, back at 5"}},
        {"trouble", "check_database_state=2&announce=0&m_content=x", 4, false,
         {"DATABASE_ERROR"}},
        {"maintenance", "check_database_state=3&announce=1&m_content=till noon", 3, false,
         {"DATABASE_M, till noon"}},
        {"maintenance without notice", "check_database_state=3", 3, false, {"DATABASE_M, "}},
        {"state with a space", "check_database_state=1%20&version_new_yn=true", 0, false,
         {"UNKNOW_ERROR"}},
        {"state 01", "check_database_state=01&version_new_yn=true", 0, false, {"UNKNOW_ERROR"}},
        {"state missing", "version_new_yn=true&black_yn=false&times_normal_yn=true", 0, false,
         {"UNKNOW_ERROR"}},
        {"empty answer", "", 0, false, {"UNKNOW_ERROR"}},
        {"not name=value text", "<html>oops</html>", 0, false, {"UNKNOW_ERROR"}},
        {"broken escape", "check_database_state=%zz", 0, false, {"UNKNOW_ERROR"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The framework calls `SetUp` once per test, not per row, so each row rebuilds the world
        // by hand. Replies must be pushed after this, because `SetUp` installs a new fake network
        // and points `net` at it.
        TearDown();
        SetUp();
        net->replies.push_back(answer_on(3, r.body));
        net->replies.push_back(answer_on(1, "check_database_state=1"));
        auto login = start<Darozaz_mc>();
        // Any positive count will do here; -1 would mean the login was still running after 3000
        // frames. Exact frame counts are checked in `ProtocolFailuresEndWithTheirCode`.
        EXPECT_GT(frames_to_end(*login), 0);
        EXPECT_EQ(login->net_state, r.net_state);
        EXPECT_EQ(login->continue_yn, r.continue_yn);
        EXPECT_EQ(msg_free(), r.popups);
        // Only a good answer goes on to its second request.
        EXPECT_EQ(net->sent.size(), r.continue_yn ? 2u : 1u);
        if (!r.continue_yn) {
            EXPECT_EQ(Main::player_no_str_1, "") << "no part of an identity kept";
            EXPECT_EQ(Main::player_no_str_3, "");
            EXPECT_EQ(Game_time::login_time, 0);
        }
        // `start` put the root under `host`, so an empty parent shows that the login took its own
        // overlay off the screen when it ended.
        EXPECT_FALSE(login->root()->parent());
    }
}

// Failures of the first request, by the protocol; each one ends the login.
TEST_F(Login_test, ProtocolFailuresEndWithTheirCode) {
    struct Case {
        const char* name;
        Fake_reply reply;
        int frames;  // frames from the creation to fun_on 2
        int net_state;
        Strings popups;
    };
    // The comments' 15 s over 540 frames give 36 frames a second. `frame` pumps the network before
    // it ticks the clock, so an event due on frame n is seen before that frame is counted. For the
    // stalled body the status comes on frame 10, whose own tick is the first of 1080, so the end
    // falls on frame 10 + 1079 = 1089, written as 9 + 1080.
    const Case cases[] = {
        {"404", {{status_at(4, 404), answer_at(4, good)}}, 4, 0, {"DATABASE_ERROR"}},
        {"500", {{status_at(4, 500)}}, 4, 0, {"UNKNOW_ERROR"}},
        {"503 then a good body", {{status_at(2, 503), answer_at(3, good)}}, 2, 0,
         {"UNKNOW_ERROR"}},
        {"no network", {{error_at(6)}}, 6, 999, {}},
        {"no answer at all: time-out at frame 540", {{}, false}, 540, 998, {}},
        {"status a frame too late", {{status_at(541, 200), answer_at(541, good)}}, 540, 998, {}},
        {"answer before any status", {{answer_at(2, good), status_at(3, 200)}}, 540, 998, {}},
        {"answer after the time-out", {{answer_at(600, good)}}, 540, 998, {}},
        // A body that never completes ends by the total time-out: twice 540 after the status.
        {"stalled body", {{status_at(10, 200)}, false}, 9 + 1080, 998, {}},
        {"body broken off", {{status_at(10, 200), error_at(20)}}, 20, 998, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        net->replies.push_back(c.reply);
        auto login = start<Darozaz_mc>();
        // The exact frame matters: an error status must end the login at once, not wait for a
        // body. With the 503 on frame 2, the good body due on frame 3 comes too late to count.
        EXPECT_EQ(frames_to_end(*login), c.frames);
        EXPECT_EQ(login->net_state, c.net_state);
        EXPECT_FALSE(login->continue_yn);
        EXPECT_EQ(msg_free(), c.popups);
        // One request in all: a failure brings neither a retry nor the second post.
        EXPECT_EQ(net->sent.size(), 1u);
        EXPECT_EQ(Game_time::login_time, 0);  // nothing kept from a failed login
        EXPECT_TRUE(Main::player_no_str_1.empty());
    }
}

TEST_F(Login_test, StatusAtFrame539StopsTheTimeOutHoweverLongTheAnswerTakes) {
    // The status comes in the pump before frame 540 is counted: the 15 s are not over.
    net->replies.push_back({{status_at(540, 200), answer_at(1500, good)}});
    // Delays count from the post they answer. The first answer lands on frame 1500 and the second
    // one frame later, so after the 540 frames below 961 remain. Frame 1500 is still inside the
    // total time-out, which would run out on 539 + 1080 = 1619.
    net->replies.push_back(answer_on(1, "check_database_state=1"));
    auto login = start<Darozaz_mc>();
    frame(540);
    EXPECT_EQ(login->fun_on, 1);
    // The status alone sets this, while the body is still 960 frames away.
    EXPECT_TRUE(login->network_ok_yn);
    EXPECT_EQ(frames_to_end(*login), 961);
    EXPECT_EQ(login->net_state, 1);
    EXPECT_TRUE(login->continue_yn);
}

TEST_F(Login_test, GoodAnswerSetsClockIdentityAndReportsTheRaisedCount) {
    // A value other than 0, so that the reset to 0 checked below can be seen.
    Game_time::game_pass_sec = 99;
    net->replies.push_back(answer_on(1, good));
    net->replies.push_back(answer_on(1, "check_database_state=1"));
    auto login = start<Darozaz_mc>();
    // A single frame takes in the first answer, raises the count and posts the second request.
    frame();
    // The count is raised and stored before the second post.
    EXPECT_EQ(Main::login_times, 1);
    // The count has a separate check value, which must be renewed with it; otherwise the next
    // login would refuse to send.
    EXPECT_TRUE(Main::verify_login_times_yn());
    EXPECT_TRUE(slot->wrote("login_times"));
    EXPECT_GE(slot->flushes, 1);
    ASSERT_EQ(net->sent.size(), 2u);
    const auto& second = net->sent[1];
    EXPECT_NE(second.url, net->sent[0].url);  // a fresh "a"
    EXPECT_EQ(sent_field(second.body, "login_cmd"), "2");
    EXPECT_EQ(sent_field(second.body, "player_no_str_1"), "p1");
    EXPECT_EQ(sent_field(second.body, "player_no_str_2"), "p2");
    EXPECT_EQ(sent_field(second.body, "player_no_str_3"), "77");
    // The raised count, where the first request of a new game sends 0.
    EXPECT_EQ(sent_field(second.body, "login_times"), "1");
    EXPECT_EQ(login->fun_on, 1);  // the overlay stays up for the second request

    EXPECT_EQ(frames_to_end(*login), 1);
    EXPECT_EQ(login->net_state, 1);
    EXPECT_TRUE(login->continue_yn);
    EXPECT_EQ(login->update_version_num, 10122);
    // The clock is set to `now_time` plus 28800 seconds, that is 8 hours: 1700000000 + 28800 =
    // 1700028800.
    EXPECT_EQ(Game_time::login_time, 1700028800.0);
    EXPECT_EQ(Game_time::game_pass_sec, 0);
    EXPECT_EQ(Main::player_no_str_1, "p1");
    EXPECT_EQ(Main::player_no_str_2, "p2");
    EXPECT_EQ(Main::player_no_str_3, "77");
    EXPECT_EQ(Main::check_code, 55);
    EXPECT_TRUE(msg_free().empty());
}

// The answer carries a different identity (p1, p2, 77 and 55). It may fill an empty identity but
// must not replace one the player already has, in memory or in the second request.
TEST_F(Login_test, HeldIdentityIsKeptAndSent) {
    Main::player_no_str_1 = "mine1";
    Main::player_no_str_2 = "mine2";
    Main::player_no_str_3 = "12";
    Main::check_code = 9;
    net->replies.push_back(answer_on(1, good));
    // An empty body is enough, since the content of the second answer has no effect on the
    // outcome.
    net->replies.push_back(answer_on(1, ""));
    auto login = start<Darozaz_mc>();
    EXPECT_EQ(sent_field(net->sent[0].body, "player_no_str_1"), "mine1");
    EXPECT_EQ(sent_field(net->sent[0].body, "check_code"), "9");
    frames_to_end(*login);
    EXPECT_EQ(Main::player_no_str_1, "mine1");
    EXPECT_EQ(Main::player_no_str_2, "mine2");
    EXPECT_EQ(Main::player_no_str_3, "12");
    EXPECT_EQ(Main::check_code, 9);
    EXPECT_EQ(sent_field(net->sent[1].body, "player_no_str_1"), "mine1");
}

// The second request ends the login whatever comes, silently, with the good outcome standing.
TEST_F(Login_test, SecondRequestEndsTheLoginWhateverComes) {
    const Fake_reply seconds[] = {
        answer_on(2, "nonsense without equals"), {{status_at(2, 404)}}, {{error_at(2)}},
        {{}, false},  // its 10 s time-out
    };
    // The first answer takes frame 1 and the second comes 2 frames after its post, giving 3. The
    // time-out gives 360 and not 361, because the second post goes out in the pump of frame 1 and
    // that frame's tick already counts.
    const int frames[] = {3, 3, 3, 360};
    for (size_t i = 0; i < std::size(seconds); ++i) {
        SCOPED_TRACE(i);
        TearDown();
        SetUp();
        net->replies.push_back(answer_on(1, good));
        net->replies.push_back(seconds[i]);
        auto login = start<Darozaz_mc>();
        EXPECT_EQ(frames_to_end(*login), frames[i]);
        EXPECT_EQ(login->net_state, 1);
        EXPECT_TRUE(login->continue_yn);
        EXPECT_TRUE(msg_free().empty());
        EXPECT_EQ(Main::login_times, 1);
    }
}

TEST_F(Login_test, AnnouncementAndGifts) {
    struct Case {
        // `gems` is the expected change in the purse, not its total, and may be negative.
        const char* gift;
        int gems;
        bool sound;
        Strings popups;
    };
    // Kinds 0 and 1 change the gems; kind 2 leaves them alone and shows no popup, yet still plays
    // the sound. Fractions are cut, so 30.9 gives 30, and an amount of 0 or NaN gives nothing at
    // all. An announcement lies beneath the gift's popup.
    const Case cases[] = {
        {"&gi_code=0&gi_num=0", 0, false, {}},
        {"&gi_code=0&gi_num=-5", -5, true, {"GET_GEM(-5)"}},
        {"&gi_code=1&gi_no=4&gi_num=30", 30, true, {"GET_GEM(30)"}},
        {"&gi_code=2&gi_num=30", 0, true, {}},
        {"&gi_code=0&gi_num=30.9", 30, true, {"GET_GEM(30)"}},
        {"&gi_code=0&gi_num=NaN", 0, false, {}},
        {"&gi_code=error&gi_num=7", 7, true, {"GET_GEM(7)"}},  // no number reads 0: kind 0
        {"&announce=1&m_content=Hello&gi_code=0&gi_num=3", 3, true, {"Hello", "GET_GEM(3)"}},
        {"&announce=0&m_content=Hidden", 0, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gift);
        TearDown();
        SetUp();
        // Read after `SetUp`, which resets the purse, so the difference below holds the gift
        // alone.
        const int before = Shop::gem_num;
        net->replies.push_back(answer_on(1, good + c.gift));
        net->replies.push_back(answer_on(1, ""));
        auto login = start<Darozaz_mc>();
        frames_to_end(*login);
        EXPECT_TRUE(login->continue_yn);
        EXPECT_EQ(Shop::gem_num - before, c.gems);
        EXPECT_TRUE(Shop::verify_gem_yn());
        EXPECT_EQ(Game_run_flags::gem_change_yn, c.gems != 0);
        const auto played = effects();
        // Other effects may play during a login, so the list is searched for this one instead of
        // compared whole.
        const bool many = std::find(played.begin(), played.end(), "sud_manyhappen") != played.end();
        EXPECT_EQ(many, c.sound);
        EXPECT_EQ(msg_free(), c.popups);
    }
}

// A bad time does not fail the login: it still goes on, and the clock keeps both of its earlier
// values.
TEST_F(Login_test, ServerTimeThatIsNoWholeNumberNeverReachesTheClock) {
    for (const char* t : {"", "&now_time=error", "&now_time=NaN", "&now_time=1.5",
                          "&now_time=1e400", "&now_time=-3", "&now_time=Infinity"}) {
        SCOPED_TRACE(t);
        TearDown();
        SetUp();
        Game_time::login_time = 1600000000;
        Game_time::game_pass_sec = 30;
        // The body is written out because `good` already has a `now_time`. With the empty string
        // as `t` the field is missing altogether.
        net->replies.push_back(answer_on(
            1, "check_database_state=1&version_new_yn=true&black_yn=false&times_normal_yn=true"
               "&play_1=p1&play_2=p2&play_3=77&check_code=55" +
                   std::string(t)));
        net->replies.push_back(answer_on(1, ""));
        auto login = start<Darozaz_mc>();
        frames_to_end(*login);
        EXPECT_TRUE(login->continue_yn);
        EXPECT_EQ(Game_time::login_time, 1600000000);
        EXPECT_EQ(Game_time::game_pass_sec, 30);
    }
}

TEST_F(Login_test, FailedCheckOfItsValuesSendsNothingAndEnds) {
    // Each of these guards a value the request would send. Raising only the check value makes the
    // pair disagree while the value itself stays plausible.
    int32_t* checks[] = {&Shop::gem_num_verify, &Main::login_times_verify,
                         &Enemy::enemy_lv_verify};
    for (int32_t* check : checks) {
        TearDown();
        SetUp();
        *check += 1;
        auto login = start<Darozaz_mc>();
        EXPECT_EQ(frames_to_end(*login), 1);
        EXPECT_EQ(login->net_state, 0);
        EXPECT_FALSE(login->continue_yn);
        // The values are checked before the first post, so nothing goes out, and the login ends on
        // its first frame.
        EXPECT_TRUE(net->sent.empty());
        EXPECT_TRUE(Data::black_yn);  // the save is flagged
        EXPECT_EQ(msg_free(), Strings{"UNKNOW_ERROR"});
    }
    // The coins' check value gets a pass of its own, which looks only at the quick end and the
    // empty network.
    TearDown();
    SetUp();
    Shop::coin_verify += 1;
    auto login = start<Darozaz_mc>();
    EXPECT_EQ(frames_to_end(*login), 1);
    EXPECT_TRUE(net->sent.empty());
}

TEST_F(Login_test, CoverTakesEveryTapAndRemoveListenerAbandons) {
    int beneath = 0;
    auto page = plat::Shape::create();
    // The page fills the stage and is added before the login, so it lies beneath the overlay and
    // would count any tap let through.
    page->add_rect(0, 0, 720, 1280, 0x336699);
    host->add_child(page);
    auto sub = page->on_tap([&](plat::Pointer_event&) { ++beneath; });
    net->replies.push_back(answer_on(5, good));
    auto login = start<Darozaz_mc>();
    EXPECT_EQ(login->net_text->text(), "Connecting internet...");
    // One tap in the middle and one near the bottom left corner, to show that the cover reaches
    // the edges and not only the text.
    plat::Input::press({360, 640});
    plat::Input::release({360, 640});
    plat::Input::press({10, 1270});
    plat::Input::release({10, 1270});
    EXPECT_EQ(beneath, 0);
    login->remove_listener();
    // 600 frames pass both the answer due on frame 5 and the time-out at 540, so neither may touch
    // the login any more.
    frame(600);
    EXPECT_EQ(login->fun_on, 1);  // abandoned: nothing more happens to it
    EXPECT_EQ(Game_time::login_time, 0);
    // The pending request is also withdrawn from the network, not merely ignored.
    EXPECT_FALSE(net->cancelled.empty());
}

}  // namespace

namespace {

// A loopback port that nothing listens on: bound, read and closed again.
int closed_port() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, which lets the system pick a free one; `getsockname` then tells which. As
    // `listen` is never called, a connection to it is refused.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    close(fd);
    return ntohs(a.sin_port);
}

// The real transport must report a refused connection just as the scripted `error_at` does before
// a status: code 999 and no popup from the login itself.
TEST_F(Login_test, ConnectionRefusedIsNoNetwork) {
    plat::Http::reset();  // the real transport
    plat::Http::set_lockstep(true);
    // The setting is shared with other tests, so it is put back at the end. The checks between are
    // `EXPECT`s, which do not leave the function when they fail, so the last line is still
    // reached.
    const std::string old = plat::Settings::get("server.url");
    plat::Settings::set("server.url", "http://127.0.0.1:" + std::to_string(closed_port()) + "/");
    auto login = start<Darozaz_mc>();
    EXPECT_EQ(frames_to_end(*login, 20), 1);
    EXPECT_EQ(login->net_state, 999);
    EXPECT_TRUE(msg_free().empty());
    plat::Settings::set("server.url", old);
}

}  // namespace
