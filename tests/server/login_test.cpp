// Login, version check, identity, gifts, server time and ranking, over HTTP on loopback.
#include <sqlite3.h>

#include <ctime>
#include <functional>
#include <set>

#include "server_fixture.h"

using namespace server_test;

namespace {

class Login : public ServerTest {};

// Upper-case hex digits fail this check, so an identity written in another case would be noticed
// too.
bool is_secret(const std::string& s) {
    return s.size() == 32 && s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

}  // namespace

TEST_F(Login, EveryScriptAnswersTheDatabaseState) {
    struct Case {
        const char* maintenance;
        const char* trouble;
        const char* state;
    };
    // With both switches on the answer is 2, so database trouble takes precedence over
    // maintenance.
    const Case cases[] = {{"0", "0", "1"}, {"0", "1", "2"}, {"1", "0", "3"}, {"1", "1", "2"}};
    // Each form has to be well formed for its own script, with a net_job that script accepts;
    // otherwise the answer would be a 400 and the state would not be tested.
    const std::pair<const char*, Form> requests[] = {
        {"grb_login_v1.php", login_form({}, 0)},
        {"grb_test_time_net_v1.php", {{"get_type", "2"}}},
        {"grb_lv_rank_v1.php", {{"high_score", "10"}}},
        {"grb_cloud_other_v1.php", {{"net_job", "3"}, {"email", "a@b.c"}, {"password", "pw"}, {"now_version", "10121"}}},
        {"grb_cloud_upload_v1.php", {{"net_job", "7"}, {"email", "a@b.c"}, {"password", "pw"}, {"now_version", "10121"}}},
        {"grb_cloud_download_v1.php",
         {{"net_job", "9"}, {"email", "a@b.c"}, {"password", "pw"}, {"now_version", "10121"}}},
    };
    for (const auto& c : cases) {
        set("maintenance", c.maintenance);
        set("database_trouble", c.trouble);
        for (const auto& [script, form] : requests) {
            Posted a = post(script, form);
            ASSERT_EQ(a.status, 200) << script;
            EXPECT_EQ(a["check_database_state"], c.state) << script << " maintenance " << c.maintenance
                                                          << " trouble " << c.trouble;
            // rfind with position 0 matches only at the start, so this demands that the state is
            // the first field of the body and not merely present.
            EXPECT_EQ(a.body.rfind("check_database_state=", 0), 0u) << a.body;
        }
    }
}

TEST_F(Login, ABrokenDatabaseIsAnsweredAsDatabaseTrouble) {
    // The player must be made before the table is dropped, since issuing an identity needs it.
    Identity id = new_player();
    sqlite3* db = nullptr;
    // A second connection to the same file removes the table while the server is running, so the
    // server meets the failure in the middle of its work and not at its start.
    ASSERT_EQ(sqlite3_open(db_path_.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "DROP TABLE players", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    // The known player takes the path that looks an identity up, the empty one the path that
    // issues a new one. Both must report the failure as state 2 with status 200, and neither may
    // hand out an identity.
    for (const Identity& who : {id, Identity{}}) {
        Posted a = login(who, 1);
        EXPECT_EQ(a.status, 200);
        EXPECT_EQ(a["check_database_state"], "2");
        EXPECT_FALSE(a.has("play_1"));
    }
    // The time script still reports state 1, so its answer must not come to depend on the players
    // table.
    EXPECT_EQ(post("grb_test_time_net_v1.php", {{"get_type", "2"}})["check_database_state"], "1");
}

TEST_F(Login, TroubleAndMaintenanceCarryTheNotice) {
    struct Case {
        const char* maintenance;
        const char* trouble;
        const char* notice;
        const char* announce;
    };
    // Trouble with a notice is shown as maintenance by the game; without one as database trouble.
    const Case cases[] = {{"1", "0", "Back at 10:00", "1"}, {"1", "0", "", "1"},
                          {"0", "1", "Back at 10:00", "1"}, {"0", "1", "", "0"}};
    // The settings outlive a row, so each row writes all three of them and none inherits a notice
    // from the row before.
    for (const auto& c : cases) {
        set("maintenance", c.maintenance);
        set("database_trouble", c.trouble);
        set("maintenance_notice", c.notice);
        Posted a = login({}, 0);
        EXPECT_EQ(a["announce"], c.announce) << c.notice;
        // An absent field reads as "<missing>", so for the rows with an empty notice this also
        // requires that m_content is sent, with nothing in it.
        EXPECT_EQ(a["m_content"], c.notice);
        EXPECT_FALSE(a.has("play_1"));
    }
}

TEST_F(Login, AnswerRowsFollowVersionBlockAndLoginCount) {
    Identity id = new_player();
    // The record of 5 is what the login_times column is measured against: 5 and 9 are accepted, 4
    // is taken for an older save.
    report_login_times(id, 5);
    struct Case {
        const char* name;
        std::function<void()> setup;
        int login_times;
        int version;
        const char* version_new_yn;
        const char* black_yn;
        const char* times_normal_yn;
    };
    // The order of the rows matters. A login with 9 comes before later ones with 5 that still
    // succeed, so a login by itself does not raise the record. The checks also stop at the first
    // failure: an outdated version gets no black_yn, and a blocked player no times_normal_yn.
    const Case cases[] = {
        {"good", [] {}, 5, 10121, "true", "false", "true"},
        {"later count", [] {}, 9, 10121, "true", "false", "true"},
        {"older save", [] {}, 4, 10121, "true", "false", "false"},
        {"outdated", [&] { set("min_version", "10200"); }, 5, 10121, "false", "<missing>", "<missing>"},
        {"exact minimum", [&] { set("min_version", "10121"); }, 5, 10121, "true", "false", "true"},
        {"blocked", [&] { set("blocked", "999," + id.p3); }, 5, 10121, "true", "true", "<missing>"},
    };
    // Both settings are put back before setup runs. Without this the minimum of 10200 from the
    // outdated row would turn away the rows after it.
    for (const auto& c : cases) {
        set("min_version", "0");
        set("blocked", "");
        c.setup();
        Posted a = login(id, c.login_times, c.version);
        EXPECT_EQ(a["check_database_state"], "1") << c.name;
        EXPECT_EQ(a["version_new_yn"], c.version_new_yn) << c.name;
        EXPECT_EQ(a["black_yn"], c.black_yn) << c.name;
        EXPECT_EQ(a["times_normal_yn"], c.times_normal_yn) << c.name;
        EXPECT_EQ(a["update_version_num"], "10121") << c.name;
        EXPECT_TRUE(a.has("now_time")) << c.name;
        // Only the good row carries what the game takes on (identity, gift).
        bool good = std::string(c.times_normal_yn) == "true";
        EXPECT_EQ(a.has("play_1"), good) << c.name;
        EXPECT_EQ(a.has("gi_num"), good) << c.name;
    }
    set("latest_version", "10200");
    // The last row has left this player blocked, and the login still names the latest version,
    // because that field does not depend on the outcome.
    EXPECT_EQ(login(id, 5)["update_version_num"], "10200");
}

TEST_F(Login, IdentityIsIssuedOnceAndKept) {
    // An identity with all three parts empty stands for a new player and is the case in which the
    // server issues one.
    Posted first = login({}, 0);
    ASSERT_EQ(first["times_normal_yn"], "true");
    EXPECT_TRUE(is_secret(first["play_1"])) << first["play_1"];
    EXPECT_TRUE(is_secret(first["play_2"])) << first["play_2"];
    EXPECT_NE(first["play_1"], first["play_2"]);
    // stoll throws when the text does not start with a number, so a missing play_3 fails the test
    // here as well.
    EXPECT_GT(std::stoll(first["play_3"]), 0);
    EXPECT_EQ(first["check_code"].size(), 6u);
    Identity id{first["play_1"], first["play_2"], first["play_3"]};

    Posted again = login(id, 0);
    EXPECT_EQ(again["play_1"], id.p1);
    EXPECT_EQ(again["play_2"], id.p2);
    EXPECT_EQ(again["play_3"], id.p3);
    EXPECT_EQ(again["check_code"], first["check_code"]);

    // insert reports false in second when the value is already there. Both kinds of secret share
    // one set, so a play_1 that equals someone's play_2 would be caught too.
    std::set<std::string> numbers{id.p3}, secrets{id.p1, id.p2};
    for (int i = 0; i < 5; ++i) {
        Posted other = login({}, 0);
        EXPECT_TRUE(numbers.insert(other["play_3"]).second);
        EXPECT_TRUE(secrets.insert(other["play_1"]).second);
        EXPECT_TRUE(secrets.insert(other["play_2"]).second);
    }
}

TEST_F(Login, HighestReportedCountIsKept) {
    Identity id = new_player();
    report_login_times(id, 7);
    report_login_times(id, 3);  // a lower report never lowers the record
    // If the report of 3 had replaced the 7, a login with 6 would now pass.
    EXPECT_EQ(login(id, 6)["times_normal_yn"], "false");
    EXPECT_EQ(login(id, 7)["times_normal_yn"], "true");
    // Reports from someone who does not hold the secrets change nothing.
    report_login_times({"00000000000000000000000000000000", id.p2, id.p3}, 50);
    // Had the forged report of 50 been stored, 7 would be below the record and this login would be
    // refused.
    EXPECT_EQ(login(id, 7)["times_normal_yn"], "true");
}

TEST_F(Login, ForgedOrMalformedIdentityIsRefused) {
    Identity id = new_player();
    // Each row spoils one part of a real identity. A single empty part must not pass for a new
    // player, which takes all three empty, and a malformed part is answered like a wrong secret,
    // with black_yn and not with status 400.
    const Identity forged[] = {
        {std::string(32, 'a'), id.p2, id.p3},
        {id.p1, std::string(32, 'b'), id.p3},
        {id.p1, id.p2, ""},
        {"", id.p2, id.p3},
        {id.p1.substr(1), id.p2, id.p3},
        {id.p1, id.p2, "12x"},
        {"' OR 1=1 --", id.p2, id.p3},
    };
    for (const auto& f : forged) {
        Posted a = login(f, 1);
        EXPECT_EQ(a["black_yn"], "true") << f.p1 << " " << f.p3;
        EXPECT_FALSE(a.has("play_1"));
    }
}

TEST_F(Login, IdentityFromAReplacedDatabaseIsTakenOn) {
    // The number 4711 has not been issued here, so there are no stored secrets to compare with and
    // the claim can be accepted as it stands.
    Identity old{std::string(32, 'c'), std::string(32, 'd'), "4711"};
    Posted a = login(old, 12);
    EXPECT_EQ(a["black_yn"], "false");
    EXPECT_EQ(a["times_normal_yn"], "true");
    EXPECT_EQ(a["play_3"], "4711");
    // Taking the identity on also stores the count it came with: after 12, a login with 11 counts
    // as an older save.
    EXPECT_EQ(login(old, 11)["times_normal_yn"], "false");
    // The number is now held: other secrets for it are refused.
    EXPECT_EQ(login({std::string(32, 'e'), old.p2, old.p3}, 12)["black_yn"], "true");
    // Numbering goes on above the adopted number; otherwise a later new player could be given 4711
    // a second time.
    EXPECT_GT(std::stoll(login({}, 0)["play_3"]), 4711);
    // A claim far beyond any number issued is not taken on, so issued numbers stay small.
    EXPECT_EQ(login({old.p1, old.p2, "3000000000"}, 0)["black_yn"], "true");
}

TEST_F(Login, GiftIsPaidOncePerPlayer) {
    Identity a = new_player(), b = new_player();
    EXPECT_EQ(login(a, 1)["gi_num"], "0");
    set("gift_no", "7");
    set("gift_code", "0");
    set("gift_gems", "-5");
    // The player's record stands at 1, so a count of 0 is refused. The next login must still be
    // paid, which shows that the refusal did not mark the gift as received.
    EXPECT_EQ(login(a, 0)["times_normal_yn"], "false");  // a refused login pays nothing
    Posted first = login(a, 1);
    EXPECT_EQ(first["gi_code"], "0");
    EXPECT_EQ(first["gi_no"], "7");
    // A negative amount is passed through with its sign, neither raised to zero nor dropped.
    EXPECT_EQ(first["gi_num"], "-5");
    // Once paid, the gift fields fall back to zero, while the gift itself stays set for others: b
    // and a newcomer still receive it below.
    EXPECT_EQ(login(a, 1)["gi_num"], "0");
    EXPECT_EQ(login(a, 1)["gi_no"], "0");
    EXPECT_EQ(login(b, 1)["gi_num"], "-5");
    Posted newcomer = login({}, 0);
    // A new player is paid in the same answer that issues the identity.
    EXPECT_EQ(newcomer["gi_num"], "-5");
    set("gift_no", "8");
    set("gift_code", "2");
    set("gift_gems", "30");
    // The changed gift_no makes this a new gift, so a player who had number 7 is paid again for
    // number 8.
    EXPECT_EQ(login(a, 1)["gi_num"], "30");
    // The setting is still 2 here, so the 0 shows that a gift already paid is blanked as a whole,
    // code included.
    EXPECT_EQ(login(a, 1)["gi_code"], "0");
}

TEST_F(Login, AnnouncementGoesWithAGoodLogin) {
    Identity id = new_player();
    EXPECT_EQ(login(id, 1)["announce"], "0");
    set("announcement", "Double coins & gems = today");
    Posted a = login(id, 1);
    EXPECT_EQ(a["announce"], "1");
    // The text holds & and =, so it arrives whole only if the answer escapes them.
    EXPECT_EQ(a["m_content"], "Double coins & gems = today");
}

TEST_F(Login, ClockOffsetMovesEveryServerTime) {
    Identity id = new_player();
    // The time is asked of both scripts in one go, the login first, so that each offset below can
    // be checked on either of them.
    auto now_of = [&] {
        return std::pair{std::stoll(login(id, 1)["now_time"]),
                         std::stoll(post("grb_test_time_net_v1.php", {{"get_type", "2"}})["now_time"])};
    };
    int64_t before = std::time(nullptr);
    auto [login_now, time_now] = now_of();
    EXPECT_NEAR(login_now, before, 60);  // room for a busy machine
    EXPECT_NEAR(time_now, before, 60);
    set("clock_offset", "90000");
    auto [later_login, later_time] = now_of();
    // The shift is measured against the server's own earlier answer. The tolerance of 60 seconds
    // covers the time spent between the two calls and is small beside the offsets.
    EXPECT_NEAR(later_login - login_now, 90000, 60);
    EXPECT_NEAR(later_time - time_now, 90000, 60);
    set("clock_offset", "-3600");
    // A new offset replaces the old one and is not added to it: the sum of 90000 and -3600 would
    // put the time 86400 seconds ahead instead of one hour back.
    EXPECT_NEAR(now_of().second - time_now, -3600, 60);
    // The time script can be told to answer that it has no time; the login never is.
    set("time_error", "1");
    EXPECT_EQ(post("grb_test_time_net_v1.php", {{"get_type", "3"}, {"email", "x@y.z"}})["now_time"], "error");
    EXPECT_EQ(post("grb_test_time_net_v1.php", {{"get_type", "2"}})["check_database_state"], "1");
    // The offset of -3600 is still in force, so the login must keep applying it even while
    // time_error is on.
    EXPECT_NEAR(std::stoll(login(id, 1)["now_time"]), before - 3600, 60);
}

TEST_F(Login, UnknownScriptsAndBrokenFormsAreRefused) {
    // Script names are matched exactly, with their case and with nothing after them. The form sent
    // is a valid login, so the path alone is the reason for the 404.
    for (const char* path : {"/grb_nothing.php", "/", "/grb_login_v2.php", "/grb_login_v1.php/x", "/GRB_LOGIN_V1.PHP",
                             "/../grb_login_v1.php"})
        EXPECT_EQ(post_raw(path, encode(login_form({}, 0))).status, 404) << path;
    auto get = client_->Get("/grb_login_v1.php");
    ASSERT_TRUE(get);
    EXPECT_EQ(get->status, 404);

    // The rows cover a command out of range, a count that is no number, a missing field, a
    // repeated one, a broken escape and job numbers that belong to another script.
    const std::pair<const char*, std::string> broken[] = {
        {"grb_login_v1.php", "login_cmd=3&login_times=0"},
        {"grb_login_v1.php", "login_cmd=1&login_times=abc"},
        {"grb_login_v1.php", "login_times=0"},
        {"grb_login_v1.php", "login_cmd=1&login_times=1&login_times=2"},
        {"grb_login_v1.php", "login_cmd=1&login_times=%zz"},
        {"grb_test_time_net_v1.php", "get_type=5"},
        {"grb_cloud_other_v1.php", "net_job=8"},  // an upload job on the account script
        {"grb_cloud_upload_v1.php", "net_job=2"},
        {"grb_cloud_download_v1.php", "net_job=13"},
    };
    for (const auto& [script, body] : broken) {
        Posted a = post_raw(std::string("/") + script, body);
        EXPECT_EQ(a.status, 400) << script << " " << body;
        // The whole body is compared, so a refused form may carry no field beside the state.
        EXPECT_EQ(a.body, "check_database_state=2");
    }
}

TEST_F(Login, RankingFollowsTheBestSubmittedLevels) {
    Identity a = new_player(), b = new_player(), c = new_player();
    auto rank = [&](const Identity& id, const std::string& level) {
        return post("grb_lv_rank_v1.php", {{"player_no_str_1", id.p1},
                                           {"player_no_str_2", id.p2},
                                           {"player_no_str_3", id.p3},
                                           {"high_score", level}});
    };
    Posted first = rank(a, "10");
    // CH001 in stat marks a refused submission; here it must be absent.
    EXPECT_NE(first["stat"], "CH001");
    EXPECT_EQ(first["large"], "1");
    // Three players exist but one has submitted a level, so total counts those with a level and
    // not all players.
    EXPECT_EQ(first["total"], "1");
    rank(b, "50");
    Posted third = rank(c, "30");
    EXPECT_EQ(third["large"], "2");
    EXPECT_EQ(third["total"], "3");
    EXPECT_EQ(rank(b, "20")["large"], "1");  // a lower level keeps the best one
    // A place is one more than the number of players with a higher level. Only b with 50 is above
    // 30, so a and c both stand at 2.
    EXPECT_EQ(rank(a, "30")["large"], "2");  // ties share a place
    EXPECT_EQ(rank(c, "30")["large"], "2");

    // The 9 is not refused for being below a's best, since b's 20 was accepted below 50; the level
    // itself is too low, while 10 was taken. The last two rows fail on identity: a wrong secret
    // and an empty one.
    const std::pair<Identity, const char*> refused[] = {
        {a, "9"}, {a, "abc"}, {a, ""}, {a, "99999999999"}, {{std::string(32, 'f'), a.p2, a.p3}, "40"}, {{}, "40"}};
    for (const auto& [id, level] : refused) EXPECT_EQ(rank(id, level)["stat"], "CH001") << level;
    set("blocked", b.p3);
    EXPECT_EQ(rank(b, "60")["stat"], "CH001");
    // A blocked player no longer holds a place above the others.
    Posted after = rank(a, "30");
    // With b and its 50 left out, nobody is above 30: a moves from place 2 to 1, and the total
    // falls from 3 to 2.
    EXPECT_EQ(after["large"], "1");
    EXPECT_EQ(after["total"], "2");
}
