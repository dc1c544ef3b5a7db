// The online road as a player meets it: the real binary, headless and --fast, against the real
// local server, over several starts of one game. Identity issued and kept, a gift paid once,
// maintenance and an outdated build stopping the start, a stalled server ending on the retry
// board within a minute, and the same frames and save from the same seed on an idle and a busy
// machine with a slow server.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/headless_game.h"
#include "tests/support/local_server.h"

namespace {

namespace fs = std::filesystem;

fs::path fresh(const std::string& name) { return test_support::fresh_work("road_" + name); }

std::string script(const std::string& name) {
    return std::string(GLORB_SOURCE_DIR) + "/tests/online/" + name;
}

test_support::Result play(const std::string& name, const fs::path& data, const std::string& server) {
    return test_support::Headless_game{"en_US.UTF-8", 11, data, server}.play(script(name));
}

// The typed value of one key in the last save-dump of a run's output.
std::string key_of(const std::string& output, const std::string& key) {
    const size_t at = output.rfind("{\"slot\"");
    if (at == std::string::npos) return "";
    const std::string dump = output.substr(at);
    std::smatch m;
    std::regex re("\"" + key + "\":\\{\"type\":\"[a-z]+\",\"value\":([^}]*)\\}");
    return std::regex_search(dump, m, re) ? m[1].str() : "";
}

void set(const test_support::LocalServer& s, const std::string& key, const std::string& value) {
    auto r = s.set(key, value);
    ASSERT_EQ(r.code, 0) << r.output;
}

TEST(Road_scripts, StartsOfOneGameAgainstTheLocalServer) {
    const fs::path work = fresh("starts");
    const fs::path data = work / "data";
    test_support::LocalServer server(GLORB_SERVER_EXE, (work / "server.db").string());
    ASSERT_GT(server.port(), 0) << server.first_line();
    set(server, "gift_no", "1");
    set(server, "gift_gems", "30");

    auto first = play("first_start.script", data, server.base_url());
    ASSERT_EQ(first.code, 0) << first.output;
    const std::string id1 = key_of(first.output, "player_no_str_1");
    const std::string id3 = key_of(first.output, "player_no_str_3");
    EXPECT_TRUE(std::regex_match(id1, std::regex("\"[0-9a-f]{32}\""))) << id1;
    EXPECT_TRUE(std::regex_match(id3, std::regex("\"[1-9][0-9]*\""))) << id3;
    EXPECT_EQ(key_of(first.output, "login_times"), "1");
    const std::string gems = key_of(first.output, "gem_num");

    auto next = play("next_start.script", data, server.base_url());
    ASSERT_EQ(next.code, 0) << next.output;
    EXPECT_EQ(key_of(next.output, "player_no_str_1"), id1);
    EXPECT_EQ(key_of(next.output, "player_no_str_2"), key_of(first.output, "player_no_str_2"));
    EXPECT_EQ(key_of(next.output, "player_no_str_3"), id3);
    EXPECT_EQ(key_of(next.output, "check_code"), key_of(first.output, "check_code"));
    EXPECT_EQ(key_of(next.output, "login_times"), "2");
    EXPECT_EQ(key_of(next.output, "gem_num"), gems) << "the gift is paid once";

    set(server, "maintenance", "1");
    set(server, "maintenance_notice", "back at noon");
    auto closed = play("maintenance.script", data, server.base_url());
    EXPECT_EQ(closed.code, 0) << closed.output;
    set(server, "maintenance", "0");

    set(server, "min_version", "10122");
    auto outdated = play("outdated.script", data, server.base_url());
    EXPECT_EQ(outdated.code, 0) << outdated.output;
    set(server, "min_version", "0");

    // A stalled server: the retry board comes by the login's time-out, after the transport has
    // waited its bound for the answer, well inside a minute.
    server.pause();
    const auto start = std::chrono::steady_clock::now();
    auto stalled = play("stalled.script", data, server.base_url());
    const auto took = std::chrono::steady_clock::now() - start;
    server.resume();
    EXPECT_EQ(stalled.code, 0) << stalled.output;
    EXPECT_LT(took, std::chrono::seconds(60));

    // Neither a refused start nor a stalled one counted a login; the next one does.
    auto after = play("next_start.script", data, server.base_url());
    ASSERT_EQ(after.code, 0) << after.output;
    EXPECT_EQ(key_of(after.output, "player_no_str_1"), id1);
    EXPECT_EQ(key_of(after.output, "login_times"), "3");
}

// Threads that keep every core busy, at the lowest priority, while they live.
class Busy_machine {
public:
    Busy_machine() {
        const unsigned n = std::max(2u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < n; ++i)
            threads_.emplace_back([this] {
                setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 19);
                volatile uint64_t x = 0;
                while (!stop_) x = x * 6364136223846793005ull + 1;
            });
    }
    ~Busy_machine() {
        stop_ = true;
        for (auto& t : threads_) t.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};

// The server's clock is the wall clock: the keys that hold it differ from run to run, whatever
// the machine does, and are left out of the comparison.
std::string without_clock(std::string output) {
    return std::regex_replace(output, std::regex("\"leave_time\":\\{[^}]*\\}"), "\"leave_time\":_");
}

TEST(Road_scripts, SameSeedGivesTheSameFramesOnAnIdleAndABusyMachine) {
    // One game's identity on two servers of the same database, so both runs log in alike.
    const fs::path work = fresh("replay");
    {
        test_support::LocalServer setup(GLORB_SERVER_EXE, (work / "a.db").string());
        ASSERT_GT(setup.port(), 0);
        ASSERT_EQ(play("next_start.script", work / "data", setup.base_url()).code, 0);
        setup.stop();
    }
    for (const char* suffix : {"", "-wal", "-shm"})
        if (fs::exists(work / ("a.db" + std::string(suffix))))
            fs::copy_file(work / ("a.db" + std::string(suffix)), work / ("b.db" + std::string(suffix)));
    fs::copy(work / "data", work / "data_b", fs::copy_options::recursive);

    test_support::LocalServer idle_server(GLORB_SERVER_EXE, (work / "a.db").string());
    test_support::LocalServer busy_server(GLORB_SERVER_EXE, (work / "b.db").string());
    ASSERT_GT(idle_server.port(), 0);
    ASSERT_GT(busy_server.port(), 0);
    auto idle = play("replay.script", work / "data", idle_server.base_url());
    ASSERT_EQ(idle.code, 0) << idle.output;

    test_support::Result busy;
    {
        Busy_machine load;
        // The server sleeps through the start and wakes while the login waits for it.
        busy_server.pause();
        std::thread wake([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(700));
            busy_server.resume();
        });
        busy = play("replay.script", work / "data_b", busy_server.base_url());
        wake.join();
    }
    ASSERT_EQ(busy.code, 0) << busy.output;
    EXPECT_NE(idle.output.find("Battle"), std::string::npos);
    EXPECT_EQ(without_clock(busy.output), without_clock(idle.output));
}

}  // namespace
