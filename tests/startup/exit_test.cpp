// The game left while a write of its save fails, as a failing disk makes it: the real binary,
// headless, against the local server. The player is told of the failure once while it lasts, and
// every way out stores what is still pending or, where the disk still refuses, says before the
// game closes that the latest progress is not saved. The disk's fault is the save's database
// refusing every write from another connection, so that the game's flush fails and keeps its
// changes pending, as it does on an I/O error.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/headless_game.h"
#include "tests/support/local_server.h"
#include "tests/support/save_dump.h"

namespace {

namespace fs = std::filesystem;
using test_support::Fed_game;
using test_support::Headless_game;
using test_support::Result;

// The save's database refusing every write while the fault lasts.
class Disk_fault {
public:
    explicit Disk_fault(fs::path db) : db_(std::move(db)) {}
    void start() const {
        exec("CREATE TRIGGER IF NOT EXISTS fault_insert BEFORE INSERT ON slot_kv"
             " BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END;"
             "CREATE TRIGGER IF NOT EXISTS fault_update BEFORE UPDATE ON slot_kv"
             " BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END;");
    }
    void end() const { exec("DROP TRIGGER IF EXISTS fault_insert; DROP TRIGGER IF EXISTS fault_update;"); }

private:
    void exec(const char* sql) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(db_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK) << db_;
        sqlite3_busy_timeout(db, 5000);
        char* err = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
        sqlite3_free(err);
        sqlite3_close(db);
    }
    fs::path db_;
};

// What a device of each language reads: the first line of the first scene, the notice of a
// failed write, what the game says as it closes with changes unsaved, and the exit's Yes.
struct Device {
    test_support::Device_language language;
    const char* first_line;
    const char* notice;
    const char* unsaved;
    const char* yes;
};
const Device english{test_support::both_languages[0], "Where am I?", "Your progress could not be saved",
                     "your latest progress could not be saved", "Yes"};
const Device chinese{test_support::both_languages[1], "這裡是哪裡", "遊戲進度無法儲存",
                     "最近的進度無法儲存", "是"};
void PrintTo(const Device& d, std::ostream* os) { *os << d.language.lang; }

std::string taps(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "tap 360 560\nstep 2\n";
    return s;
}

// A new game logged in, its first scene shown up to the line before its last.
std::string opening(const Device& d) {
    return "wait-pic btn_start 40\ntap-pic btn_start\nwait-text \"" + std::string(d.first_line) + "\" 120\nstep 40\n" +
           taps(21) + "save-dump\n";
}

// The tap past the scene's last line marks it seen and writes the mark: the write that fails.
const char* const failing_write = "tap 360 560\nstep 2\n";

std::string close_notice(const Device& d) {
    return "tap-pic cancel_x\nstep 2\nexpect-no-text \"" + std::string(d.notice) + "\"\n";
}

class Exit_test : public testing::Test {
protected:
    void SetUp() override {
        work = test_support::fresh_work("exit_after_fault", {});
        server = std::make_unique<test_support::LocalServer>(GLORB_SERVER_EXE, (work / "server.db").string());
        ASSERT_GT(server->port(), 0) << server->first_line();
    }
    void TearDown() override {
        server.reset();
        fs::remove_all(work);
    }

    Headless_game game(const Device& d, const fs::path& data) const {
        fs::create_directories(data);
        return Headless_game{d.language.device_lang, 3, data, server->base_url()};
    }
    // The save as the next start reads it.
    std::string restarted(const Device& d, const fs::path& data) const {
        const fs::path script = data.parent_path() / "restart.script";
        std::ofstream(script) << "save-dump\n";
        const Result r = game(d, data).play(script);
        EXPECT_EQ(r.code, 0) << r.output;
        return test_support::last_dump(r.output);
    }
    static std::string seen(const std::string& dump, size_t scene) {
        const auto flags = test_support::list_texts_of(dump, "new_event_arr");
        return scene < flags.size() ? flags[scene] : "absent";
    }

    fs::path work;
    std::unique_ptr<test_support::LocalServer> server;
};

// Every way out stores the scene's mark that the failed write left pending, once the disk takes
// writes again; while it still refuses them, the game says so before it closes and the run ends
// as a failure, the save as it was.
TEST_F(Exit_test, EveryWayOutStoresWhatAFailedWriteLeftPending) {
    const std::string exited = "expect-text \"the game has exited before this line\"\n";
    const struct {
        const char* name;
        std::string script;  // sent after the failed write
        int signal;          // sent once the script is in; 0 none
    } ways[] = {
        {"back key and Yes", "key back\nstep 1\ntap-text = \"Yes\"\nstep 2\n" + exited, 0},
        {"quit", "quit\n" + exited, 0},
        {"end of the script", "", 0},
        // The long step would run for minutes and then dump again: the signal ends it first.
        {"SIGTERM", "step 100000\nsave-dump\n", SIGTERM},
        {"SIGINT", "step 100000\nsave-dump\n", SIGINT},
        // No frame runs to take the signal: the game waits for a line that does not come. The
        // signal after a line lands while no read waits; the one alone, during the wait.
        {"SIGTERM as the game waits for its next line", "# the last line for now\n", SIGTERM},
        {"SIGINT as the game waits for its next line", "", SIGINT},
    };
    for (const auto& way : ways) {
        for (const bool mended : {true, false}) {
            SCOPED_TRACE(std::string(way.name) + (mended ? ", disk mended" : ", disk still failing"));
            const fs::path dir = work / (std::string(way.name) + (mended ? " mended" : " failing"));
            const fs::path data = dir / "data";
            const Disk_fault fault(data / "saves.sqlite");
            Result r;
            {
                Fed_game fed(game(english, data), dir / "out.txt");
                fed.send(opening(english));
                ASSERT_TRUE(fed.wait_for_dumps(1)) << test_support::read_text(dir / "out.txt");
                fault.start();
                fed.send(std::string(failing_write) + "save-dump\n");
                ASSERT_TRUE(fed.wait_for_dumps(2)) << test_support::read_text(dir / "out.txt");
                if (mended) fault.end();
                fed.send(way.script);
                if (way.signal) {
                    fed.signal(way.signal);
                    // The input stays open: the signal alone ends the run.
                    EXPECT_TRUE(fed.exits_within(5)) << "still running 5 s after the signal";
                }
                r = fed.finish();
            }
            fault.end();
            const auto dumps = test_support::dumps_of(r.output);
            EXPECT_EQ(dumps.size(), 2u) << r.output;
            ASSERT_GE(dumps.size(), 2u);
            EXPECT_EQ(seen(dumps[0], 2), "0");
            EXPECT_EQ(seen(dumps[1], 2), "1") << "the mark is kept in memory";
            EXPECT_EQ(r.code, mended ? 0 : 1) << r.output;
            EXPECT_EQ(r.output.find(english.unsaved) != std::string::npos, !mended) << r.output;
            EXPECT_EQ(seen(restarted(english, data), 2), mended ? "1" : "0");
        }
    }
}

// The notice of a failed write, in the device's language, over the page where it happened: told
// at the first failure, not again while writes keep failing, and again once a write has stored
// and a later one fails. Nothing told is lost: the game leaves with everything stored.
class Exit_notice : public Exit_test, public testing::WithParamInterface<Device> {};

TEST_P(Exit_notice, AFailedWriteIsToldOnceWhileItLasts) {
    const Device& d = GetParam();
    const std::string l = d.language.lang;
    const fs::path shots = test_support::screens_dir("exit");
    const fs::path data = work / "data";
    const Disk_fault fault(data / "saves.sqlite");
    const std::string no_notice = "expect-no-text \"" + std::string(d.notice) + "\"\n";
    const std::string wait_notice = "wait-text \"" + std::string(d.notice) + "\" 10\n";
    Result r;
    {
        Fed_game fed(game(d, data), work / "out.txt");
        auto out = [&] { return test_support::read_text(work / "out.txt"); };
        fed.send(opening(d));
        ASSERT_TRUE(fed.wait_for_dumps(1)) << out();
        fault.start();
        // The scene's mark fails: the notice over the rest page. The settings menu's scene then
        // ends with another failed write, told no more.
        fed.send(failing_write + wait_notice + "step 1\nscreenshot " + (shots / ("notice_" + l + ".png")).string() +
                 "\ncheck-layout\n" + close_notice(d) + "tap-pic btn_func_setting\nstep 20\n" + taps(7) +
                 "step 10\n" + no_notice + "save-dump\n");
        ASSERT_TRUE(fed.wait_for_dumps(2)) << out();
        // The disk mended, a change of the music volume stores everything pending, unannounced.
        fault.end();
        fed.send("tap-pic setting_music\nstep 20\ntap-pic arrow_r 1\nstep 10\n" + no_notice + "save-dump\n");
        ASSERT_TRUE(fed.wait_for_dumps(3)) << out();
        // Failing again after that write: told again, over the volume page.
        fault.start();
        fed.send("tap-pic arrow_r 1\n" + wait_notice + "step 1\nscreenshot " +
                 (shots / ("notice_again_" + l + ".png")).string() + "\ncheck-layout\n" + close_notice(d) +
                 "save-dump\n");
        ASSERT_TRUE(fed.wait_for_dumps(4)) << out();
        fault.end();
        fed.send("key back\nstep 1\ntap-text = \"" + std::string(d.yes) +
                 "\"\nstep 2\nexpect-text \"the game has exited before this line\"\n");
        r = fed.finish();
    }
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(r.output.find(d.unsaved), std::string::npos) << r.output;
    const std::string saved = restarted(d, data);
    EXPECT_EQ(seen(saved, 1), "1") << "the settings menu's scene";
    EXPECT_EQ(seen(saved, 2), "1") << "the first scene";
    EXPECT_EQ(test_support::number_of(saved, "vocontrol_music"), 7);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, Exit_notice, testing::Values(english, chinese),
                         [](const testing::TestParamInfo<Device>& p) { return std::string(p.param.language.lang); });

}  // namespace
