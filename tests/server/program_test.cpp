// The glorb-server program as the game's tests and play.sh use it: options, settings rows and a
// server on a free port that another process re-configures while it runs.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <string>

#include "../support/local_server.h"
#include "../support/process.h"
#include "server_fixture.h"

using test_support::quote;
using test_support::run;

namespace {

// Goes through quote() wherever it enters a command line, so a build path with spaces still works.
const std::string exe = GLORB_SERVER_EXE;

// Posts a bare login and returns the check_database_state field of the answer. Each call makes its
// own client, so nothing carries over between calls. A failed request comes back as the text "no
// answer", which the caller's EXPECT_EQ then prints instead of the test dereferencing an empty
// result.
std::string state_of_login(int port) {
    httplib::Client c("127.0.0.1", port);
    auto res = c.Post("/grb_login_v1.php?a=1", "login_cmd=1&now_version=10121&login_times=0",
                      "application/x-www-form-urlencoded");
    if (!res) return "no answer";
    return server_test::decode_answer(res->body)["check_database_state"];
}

}  // namespace

TEST(ServerProgram, HelpNamesEveryScriptSettingAndTheLoopbackAddress) {
    auto r = run(quote(exe) + " --help");
    EXPECT_EQ(r.code, 0);
    // The scripts and settings come from the server's own lists, so one added there without a line
    // in the help fails here.
    for (auto path : glorb::server::Service::script_paths()) EXPECT_NE(r.output.find(std::string(path)), std::string::npos) << path;
    for (const auto& info : glorb::server::setting_infos())
        EXPECT_NE(r.output.find(std::string(info.key)), std::string::npos) << info.key;
    for (const char* word : {"127.0.0.1", "--port", "--db", "--set", "--get", "--settings", "Argon2id",
                             "scripts/play.sh", "--server http://127.0.0.1:18321/", "--port 0"})
        EXPECT_NE(r.output.find(word), std::string::npos) << word;
}

TEST(ServerProgram, SettingsAreRowsSetAndReadFromTheCommandLine) {
    auto db = server_test::fresh_db_path("cli");
    std::string base = quote(exe) + " --db " + quote(db.string());
    // Nothing has been set yet and the database file does not exist, so this is the built-in
    // default.
    EXPECT_EQ(run(base + " --get clock_offset").output, "0\n");
    // One run takes several --set options. The announcement holds an equals sign of its own: only
    // the first one parts key from value, leaving "Hello, world = 1".
    auto set = run(base + " --set clock_offset=86400 --set gift_gems=-5 --set " + quote("announcement=Hello, world = 1") +
                   " --set blocked=7,3,7");
    EXPECT_EQ(set.code, 0) << set.output;
    EXPECT_EQ(run(base + " --get clock_offset").output, "86400\n");
    EXPECT_EQ(run(base + " --get announcement").output, "Hello, world = 1\n");
    // The blocked list is stored sorted and without repeats, so 7,3,7 reads back as 3,7.
    // latest_version was not set here and is listed all the same, with its default.
    auto all = run(base + " --settings").output;
    EXPECT_NE(all.find("blocked=3,7\n"), std::string::npos) << all;
    EXPECT_NE(all.find("latest_version=10121\n"), std::string::npos) << all;
    EXPECT_NE(all.find("gift_gems=-5\n"), std::string::npos) << all;

    for (const char* bad : {"--set nokey=1", "--set clock_offset=soon", "--set maintenance=2", "--set blocked=x",
                            "--set lockout_seconds=-1", "--set blocked=-3",
                            "--set clock_offset", "--get nokey", "--port 70000", "--bogus"}) {
        // The bad text is appended unquoted, so that "--set nokey=1" arrives as an option and its
        // value.
        auto r = run(base + " " + bad);
        EXPECT_NE(r.code, 0) << bad;
        EXPECT_NE(r.output.find("glorb-server:"), std::string::npos) << bad;
    }
    EXPECT_EQ(run(base + " --get clock_offset").output, "86400\n");  // a refused --set changes nothing
    server_test::remove_db(db);
}

TEST(ServerProgram, ServesOnAFreePortAndFollowsSettingsChangedWhileRunning) {
    auto db = server_test::fresh_db_path("run");
    test_support::LocalServer server(exe, db.string());
    ASSERT_GT(server.port(), 0) << server.first_line();
    EXPECT_EQ(server.base_url(), "http://127.0.0.1:" + std::to_string(server.port()) + "/");
    EXPECT_EQ(state_of_login(server.port()), "1");
    auto set = server.set("maintenance", "1");
    EXPECT_EQ(set.code, 0) << set.output;
    // The same server process now answers 3 instead of 1, so a changed row counts without a
    // restart.
    EXPECT_EQ(state_of_login(server.port()), "3");

    // Paused, it takes the connection and answers nothing: a stalled server for the game's tests.
    server.pause();
    httplib::Client c("127.0.0.1", server.port());
    // Keeps the wait on the paused server short; the client's default read timeout is far longer.
    c.set_read_timeout(std::chrono::milliseconds(300));
    EXPECT_FALSE(c.Post("/grb_test_time_net_v1.php", "get_type=2", "application/x-www-form-urlencoded"));
    server.resume();
    EXPECT_EQ(state_of_login(server.port()), "3");
    EXPECT_EQ(server.stop(), 0);
    server_test::remove_db(db);
}

TEST(ServerProgram, RefusesAPortThatIsTaken) {
    auto db = server_test::fresh_db_path("taken");
    test_support::LocalServer first(exe, db.string());
    ASSERT_GT(first.port(), 0);
    // Bounded, so that a second server that wrongly shares the port cannot hang the test.
    auto second = run("timeout 10 " + quote(exe) + " --db " + quote(db.string()) + " --port " + std::to_string(first.port()));
    EXPECT_NE(second.code, 0);
    // The exit code alone proves little, since timeout also exits non-zero when it has to end a
    // hung server. The message shows that the port was the reason.
    EXPECT_NE(second.output.find("cannot listen on 127.0.0.1:" + std::to_string(first.port())), std::string::npos)
        << second.output;
    first.stop();
    server_test::remove_db(db);
}
