// The game killed at random moments of play, as a phone kills it: every restart starts, the save
// is whole, and it holds exactly what the last finished write stored, or the write that was under
// way. The play is the opening of the whole-game play (tests/whole): the title, the login with
// its gift, the first scenes, battles to the first defeat, the battle panel's screens and shops,
// the stones and the skill menu. Each run logs its writes (--flush-log); the restart's first act
// is to dump the save.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/local_server.h"
#include "tests/support/process.h"
#include "tests/support/whole_game.h"

namespace {

namespace fs = std::filesystem;
using test_support::quote;

std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// What a flush log says: the saves written in full, in order, and the one under way when the
// log ends (empty when none was).
struct Writes {
    std::vector<std::string> stored;
    std::string pending;
};

Writes writes_of(const std::string& log) {
    Writes w;
    std::istringstream in(log);
    std::string line, json;
    bool in_json = false;
    while (std::getline(in, line)) {
        if (line == "flushing") {
            in_json = true;
            json.clear();
        } else if (line == "stored" || line == "failed") {
            if (line == "stored") w.stored.push_back(json);
            json.clear();
            in_json = false;
        } else if (in_json) {
            json += line + "\n";
        }
    }
    // A dump is whole once its closing line is in: before that the kill came mid-line.
    if (in_json && json.size() >= 3 && json.compare(json.size() - 3, 3, "}}\n") == 0) w.pending = json;
    return w;
}

// The save-dump at the head of a run's output.
std::string dump_of(const std::string& out) {
    size_t from = out.find("{\"slot\"");
    if (from == std::string::npos) return "";
    size_t end = out.find("}}\n", from);
    return end == std::string::npos ? "" : out.substr(from, end + 3 - from);
}

// AMF3 keeps a whole number beyond 29 bits as a real, so a stored int may read back as a number:
// both are compared as numbers.
std::string numbers_alike(const std::string& dump) {
    static const std::regex integer("\"type\":\"integer\"");
    return std::regex_replace(dump, integer, "\"type\":\"number\"");
}

const std::string empty_save = "{\"slot\":\"vantorra_0\",\"keys\":{}}\n";

class Kill_test : public ::testing::Test {
protected:
    fs::path work = fs::path(testing::TempDir()) / "kill";
    std::unique_ptr<test_support::LocalServer> server;

    void SetUp() override {
        fs::remove_all(work);
        fs::create_directories(work);
        server = std::make_unique<test_support::LocalServer>(GLORB_SERVER_EXE,
                                                             (work / "server.db").string());
        ASSERT_GT(server->port(), 0) << server->first_line();
        ASSERT_TRUE(test_support::whole_game::set_up(*server, "en"));
    }

    std::vector<std::string> game_args(const fs::path& dir, const fs::path& script) const {
        return {GLORB_EXE, "--headless", "--fast", "--seed", "5", "--data-dir", (dir / "data").string(),
                "--server", server->base_url(), "--flush-log", (dir / "flush.log").string(),
                "--script", script.string()};
    }

    // Starts the game on dir's data; its pid.
    pid_t start(const fs::path& dir, const fs::path& script) const {
        fs::create_directories(dir / "data");
        std::vector<std::string> args = game_args(dir, script);
        pid_t pid = fork();
        if (pid == 0) {
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            setenv("LANG", "en_US.UTF-8", 1);
            unsetenv("LC_ALL");
            freopen("/dev/null", "w", stdout);
            freopen((dir / "stderr.txt").c_str(), "w", stderr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        return pid;
    }
};

// How many writes a flush log says were finished.
size_t stored_in(const fs::path& log) {
    const std::string text = read(log);
    size_t n = 0;
    for (size_t at = text.find("stored\n"); at != std::string::npos; at = text.find("stored\n", at + 1)) ++n;
    return n;
}

// The same count of a log still being written, reading only what was added since the last look:
// a log holds a whole save per write, and the kill waits on it every few hundred microseconds.
class Stored_count {
public:
    explicit Stored_count(fs::path log) : log_(std::move(log)) {}
    size_t now() {
        std::ifstream in(log_, std::ios::binary);
        if (!in) return count_;
        in.seekg(std::streamoff(read_));
        std::string more((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        read_ += more.size();
        // A line cut at the end of what was read is looked at again next time.
        std::string text = partial_ + more;
        const size_t last_line = text.rfind('\n');
        partial_ = last_line == std::string::npos ? text : text.substr(last_line + 1);
        if (last_line == std::string::npos) return count_;
        for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos && end <= last_line; at = end + 1)
            count_ += text.compare(at, end - at, "stored") == 0 && end - at == 6;
        return count_;
    }

private:
    fs::path log_;
    size_t read_ = 0, count_ = 0;
    std::string partial_;
};

TEST_F(Kill_test, EveryRestartStartsWithTheLastWriteOrTheOneUnderWay) {
    // The cut without its pictures and layout checks, which only cost time here.
    const fs::path play = work / "play.script";
    {
        namespace whole = test_support::whole_game;
        std::istringstream cut(test_support::lines_before(whole::script("whole_en"), whole::kill_cut_marker));
        std::ofstream out(play);
        for (std::string line; std::getline(cut, line);)
            if (line.rfind("screenshot ", 0) != 0 && line != "check-layout") out << line << "\n";
    }
    // One whole run first: how often play writes.
    int status = 0;
    waitpid(start(work / "whole", play), &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read(work / "whole/stderr.txt");
    const size_t writes = stored_in(work / "whole/flush.log");
    ASSERT_GT(writes, 50u);

    // The restart dumps the save before anything else, then plays on to the rest page, through
    // whichever first scene of the hub it brings (22 lines, 3 or none) and the login's
    // popups (the announcement, and the gift when the killed run never logged in), each tap on
    // the popups' close X, where a scene takes it as well.
    const fs::path check = work / "check.script";
    std::ofstream check_script(check);
    check_script << "save-dump\nwait-pic btn_start 40\ntap-pic btn_start\nstep 120\n";
    for (int i = 0; i < 35; ++i) check_script << "tap 662 432\nstep 2\n";
    check_script << "wait-text = \"Battle\" 200\nquit\n";
    check_script.close();

    // Each run is killed a random few milliseconds after a random one of its writes (or before
    // its first), however busy the machine is; then it starts again and is looked at.
    struct Outcome {
        std::string name, failure;
        bool mid_write = false;
    };
    auto one_run = [&](int i, size_t after_writes, int extra_us) {
        Outcome o;
        const fs::path dir = work / ("run_" + std::to_string(i));
        o.name = dir.filename().string() + " killed " + std::to_string(extra_us) + " us after write " +
                 std::to_string(after_writes);
        const pid_t pid = start(dir, play);
        int st = 0;
        Stored_count stored(dir / "flush.log");
        while (stored.now() < after_writes && waitpid(pid, &st, WNOHANG) == 0)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        std::this_thread::sleep_for(std::chrono::microseconds(extra_us));
        kill(pid, SIGKILL);
        waitpid(pid, &st, 0);

        std::string cmd = "env -u LC_ALL LANG=en_US.UTF-8";
        for (const std::string& a : game_args(dir, check)) cmd += " " + quote(a);
        // The restart logs its writes elsewhere: the killed run's log stays as it was.
        cmd = std::regex_replace(cmd, std::regex("flush\\.log"), "flush_restart.log");
        const test_support::Result r = test_support::run(cmd);
        if (r.code != 0 || r.output.find("damaged") != std::string::npos) {
            o.failure = "the restart did not start as it should:\n" + r.output;
            return o;
        }
        const Writes w = writes_of(read(dir / "flush.log"));
        const std::string last = numbers_alike(w.stored.empty() ? empty_save : w.stored.back());
        const std::string got = numbers_alike(dump_of(r.output));
        if (!w.pending.empty() && got == numbers_alike(w.pending)) o.mid_write = true;
        else if (got != last) o.failure = "the save holds neither the last write nor the one under way:\n" + got;
        return o;
    };

    constexpr int runs = 100, at_once = 8;
    std::mt19937 rng(20261230);
    std::uniform_int_distribution<size_t> write(0, writes - 1);
    std::uniform_int_distribution<int> extra(0, 3000);
    int mid_write = 0;
    for (int first = 0; first < runs; first += at_once) {
        std::vector<std::future<Outcome>> batch;
        for (int i = first; i < std::min(runs, first + at_once); ++i)
            batch.push_back(std::async(std::launch::async, one_run, i, write(rng), extra(rng)));
        for (auto& f : batch) {
            Outcome o = f.get();
            EXPECT_EQ(o.failure, "") << o.name;
            mid_write += o.mid_write;
        }
    }
    RecordProperty("kills_mid_write", mid_write);
}

}  // namespace
