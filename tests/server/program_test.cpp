// The glorb-server program as the game's tests and play.sh use it: options, settings rows and a
// server on a free port that another process re-configures while it runs.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "../support/process.h"
#include "server_fixture.h"

using test_support::quote;
using test_support::run;

namespace {

const std::string exe = GLORB_SERVER_EXE;

// The program serving on a free port, started the way the game's own tests start it.
class Running {
public:
    explicit Running(const std::string& db) {
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            execl(exe.c_str(), exe.c_str(), "--port", "0", "--db", db.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        FILE* f = fdopen(out[0], "r");
        char line[256] = {};
        if (f && std::fgets(line, sizeof line, f)) first_line_ = line;
        if (f) std::fclose(f);
        auto colon = first_line_.rfind(':');
        if (first_line_.rfind("listening 127.0.0.1:", 0) == 0) port_ = std::atoi(first_line_.c_str() + colon + 1);
    }
    ~Running() {
        if (pid_ > 0 && !stopped_) stop();
    }
    int stop() {
        stopped_ = true;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    int port() const { return port_; }
    const std::string& first_line() const { return first_line_; }

private:
    pid_t pid_ = -1;
    int port_ = 0;
    bool stopped_ = false;
    std::string first_line_;
};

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
    for (auto path : glorb::server::Service::script_paths()) EXPECT_NE(r.output.find(std::string(path)), std::string::npos) << path;
    for (const auto& info : glorb::server::setting_infos())
        EXPECT_NE(r.output.find(std::string(info.key)), std::string::npos) << info.key;
    for (const char* word : {"127.0.0.1", "--port", "--db", "--set", "--get", "--settings", "Argon2id"})
        EXPECT_NE(r.output.find(word), std::string::npos) << word;
}

TEST(ServerProgram, SettingsAreRowsSetAndReadFromTheCommandLine) {
    auto db = server_test::fresh_db_path("cli");
    std::string base = quote(exe) + " --db " + quote(db.string());
    EXPECT_EQ(run(base + " --get clock_offset").output, "0\n");
    auto set = run(base + " --set clock_offset=86400 --set " + quote("announcement=Hello, world = 1") +
                   " --set blocked=7,3,7");
    EXPECT_EQ(set.code, 0) << set.output;
    EXPECT_EQ(run(base + " --get clock_offset").output, "86400\n");
    EXPECT_EQ(run(base + " --get announcement").output, "Hello, world = 1\n");
    auto all = run(base + " --settings").output;
    EXPECT_NE(all.find("blocked=3,7\n"), std::string::npos) << all;
    EXPECT_NE(all.find("latest_version=10121\n"), std::string::npos) << all;

    for (const char* bad : {"--set nokey=1", "--set clock_offset=soon", "--set maintenance=2", "--set blocked=x",
                            "--set clock_offset", "--get nokey", "--port 70000", "--bogus"}) {
        auto r = run(base + " " + bad);
        EXPECT_NE(r.code, 0) << bad;
        EXPECT_NE(r.output.find("glorb-server:"), std::string::npos) << bad;
    }
    EXPECT_EQ(run(base + " --get clock_offset").output, "86400\n");  // a refused --set changes nothing
    server_test::remove_db(db);
}

TEST(ServerProgram, ServesOnAFreePortAndFollowsSettingsChangedWhileRunning) {
    auto db = server_test::fresh_db_path("run");
    Running server(db.string());
    ASSERT_GT(server.port(), 0) << server.first_line();
    EXPECT_EQ(state_of_login(server.port()), "1");
    auto set = run(quote(exe) + " --db " + quote(db.string()) + " --set maintenance=1");
    EXPECT_EQ(set.code, 0) << set.output;
    EXPECT_EQ(state_of_login(server.port()), "3");
    EXPECT_EQ(server.stop(), 0);
    server_test::remove_db(db);
}
