// Runs the real game binary: command line, script driver, and the window under Xvfb.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "tests/support/process.h"

namespace {

namespace fs = std::filesystem;

using test_support::quote;
using test_support::Result;
using test_support::run;

// Each test starts the built game as a child process, so what it can check is the exit code, the
// output and the files left on disk. The helpers share one piece of state, dir_: exe() points the
// save at its "data" subdirectory and script() writes its script beside that.
class Cli_test : public testing::Test {
protected:
    // The directory carries the name of the running test, which keeps the saves and scripts of the
    // tests apart. It is emptied first because the temporary directory outlives a run, and files
    // from the last one would otherwise still be there.
    void SetUp() override {
        dir_ = fs::path(testing::TempDir()) /
               ("shell_cli_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    // Gives the start of a command line, to which callers append options. Both paths are quoted
    // because the line goes through a shell, as the pipes and redirections added by other tests
    // show.
    std::string exe() const {
        return quote(GLORB_EXE) + " --data-dir " + quote((dir_ / "data").string());
    }
    // `extra` replaces the default --fast, so an empty string gives frames that follow the clock.
    // Each call overwrites the same play.txt; the name is fixed because the expected failure
    // messages begin with it.
    Result script(const std::string& text, const std::string& extra = "--fast") {
        auto path = dir_ / "play.txt";
        // The stream is a temporary that closes at the end of this statement, so the whole text is
        // on disk before the game starts.
        std::ofstream(path) << text;
        return run(exe() + " --headless " + extra + " --script " + quote(path.string()));
    }
    fs::path dir_;
};

// A refused command line ends with code 2, apart from the 1 that a failing script or save
// directory gives. The seed 18446744073709551616 is 2 to the power of 64, one more than 64
// unsigned bits hold, so it must be refused and not wrapped to 0.
TEST_F(Cli_test, OptionsAndBadValues) {
    const struct {
        const char* args;
        int code;
        const char* says;
    } cases[] = {
        {"--version", 0, "glorb 1.1.21"},
        {"--help", 0, "--headless"},
        {"--bogus", 2, "unknown option \"--bogus\""},
        {"--window", 2, "--window needs a size"},
        {"--window 0x720", 2, "\"0x720\" is not a size"},
        {"--window 405by720", 2, "is not a size"},
        {"--window 405x", 2, "is not a size"},
        {"--seed -1", 2, "\"-1\" is not a whole number"},
        {"--seed 12ab", 2, "is not a whole number"},
        {"--seed 18446744073709551616", 2, "is not a whole number"},
        {"--server ftp://x.example/", 2, "not an http:// or https:// address"},
        {"--data-dir", 2, "--data-dir needs a directory"},
        {"--script x.txt", 2, "--script needs --headless"},
        {"--headless --script", 2, "--script needs a file"},
    };
    for (const auto& c : cases) {
        // The bare binary is used here, not exe(), so that the row is the whole command line and a
        // final "--data-dir" really lacks its value.
        Result r = run(quote(GLORB_EXE) + " " + c.args);
        EXPECT_EQ(r.code, c.code) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
    }
}

// The save directory is refused when the path is a plain file, when a plain file stands in the
// middle of it, and when it grants no write permission. The script is empty input, so nothing but
// the directory can make these runs fail.
TEST_F(Cli_test, ADataDirectoryThatCannotHoldTheSaveStopsTheRun) {
    std::ofstream(dir_ / "a_file") << "not a directory";
    fs::create_directories(dir_ / "locked");
    // Read and execute stay on, so the directory can still be entered and listed; only creating
    // something in it fails.
    fs::permissions(dir_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    const bool root = geteuid() == 0;  // root writes anywhere
    for (const char* where : {"a_file", "a_file/below", "locked"}) {
        if (root && std::string(where) == "locked") continue;
        Result r = run(quote(GLORB_EXE) + " --headless --script - --data-dir " +
                       quote((dir_ / where).string()) + " < /dev/null");
        EXPECT_EQ(r.code, 1) << where << "\n" << r.output;
        EXPECT_NE(r.output.find("cannot keep the save in"), std::string::npos) << r.output;
    }
    fs::permissions(dir_ / "locked", fs::perms::owner_all);
    // A directory that does not exist yet is made.
    Result r = run(quote(GLORB_EXE) + " --headless --script - --data-dir " +
                   quote((dir_ / "new" / "deeper").string()) + " < /dev/null");
    EXPECT_EQ(r.code, 0) << r.output;
    // Two levels were missing, so this also covers the making of parents, not just of the last
    // directory.
    EXPECT_TRUE(fs::is_directory(dir_ / "new" / "deeper"));
}

// Most commands are covered simply by not failing. The last line is no command and would fail the
// script if it were read, so code 0 shows that quit ends the reading. The # inside quotes must
// stay text: taken as a comment, it would leave the quote unterminated.
TEST_F(Cli_test, ScriptCommandsRunToTheEnd) {
    auto shot = dir_ / "shot.png";
    Result r = script("# every command on an empty stage\n"
                      "\n"
                      "step 3   # a trailing comment\n"
                      "texts\n"
                      "expect-no-text \"Nothing # here\"\n"
                      "deactivate\n"
                      "activate\n"
                      "tap 360 640\n"
                      "press 10.5 20\n"
                      "move -30 2000\n"
                      "release -30 2000\n"
                      "drag 100 100 120 140 3\n"
                      "pics\n"
                      "expect-no-pic cancel_x\n"
                      "expect-no-text = \"x\"\n"
                      "key back\n"  // the exit question, left open
                      "sounds\n"
                      "screenshot " + shot.string() + "\n"
                      "save-dump\n"
                      "quit\n"
                      "this line is never read\n");
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("\"slot\":\"vantorra_0\""), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("music "), std::string::npos) << r.output;  // the tune or "none"
    std::ifstream png(shot, std::ios::binary);
    // Zeroed so that a missing or short file compares as a plain mismatch and not as leftover
    // memory.
    char sig[8] = {};
    png.read(sig, 8);
    // The PNG signature has its three letters after one leading byte, hence the offset of 1.
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
}

// Lines count from 1, so a failure after a good "step 1" is reported as play.txt:2. The row with
// "nan" matters because the C number parsers accept that word, and a coordinate needs a check
// beyond theirs.
TEST_F(Cli_test, FirstFailureNamesTheLine) {
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"step 1\nexpect-text \"Start\"\nquit\n", "play.txt:2: expect-text: no visible text contains \"Start\""},
        {"wait-text \"Start\" 5\n", "play.txt:1: wait-text: \"Start\" not visible after 5 frames"},
        {"tap-text \"Start\"\n", "play.txt:1: tap-text: no visible text contains \"Start\""},
        {"jump 3\n", "play.txt:1: unknown command \"jump\""},
        {"step\n", "play.txt:1: step: expected 1 argument, got 0"},
        {"step -2\n", "play.txt:1: step: expected a frame count, got \"-2\""},
        {"tap 10\n", "play.txt:1: tap: expected 2 arguments, got 1"},
        {"tap 10 nan\n", "X and Y must be numbers"},
        {"key home\n", "key: only \"back\" exists"},
        {"expect-text \"open\n", "play.txt:1: unterminated quoted text"},
        {"screenshot /nonexistent-dir/x.png\n", "screenshot: cannot write"},
        {"quit now\n", "quit: expected 0 arguments, got 1"},
        {"step 2\ntap-pic cancel_x\n",
         "play.txt:2: tap-pic: no visible picture is \"cancel_x\""},
        {"expect-text = \"Loading\"\n", "play.txt:1: expect-text: no visible text is \"Loading\""},
        {"drag 0 0 10 10\n", "play.txt:1: drag: expected X1 Y1 X2 Y2 FRAMES, got 4 arguments"},
        {"expect-opened https://glorb.example/\n",
         "play.txt:1: expect-opened: \"https://glorb.example/\" was not opened; nothing was"},
    };
    for (const auto& c : cases) {
        Result r = script(c.text);
        EXPECT_EQ(r.code, 1) << c.text << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.text << "\n" << r.output;
    }
}

TEST_F(Cli_test, ScriptFromStdinAndWallClockFrames) {
    // The doubled backslash leaves \n for the shell's printf to turn into a line end. The exit
    // code of a pipeline is that of its last command, which is the game.
    Result piped = run("printf 'step 2\\nexpect-no-text \"x\"\\n' | " + exe() +
                       " --headless --fast --seed 7 --script -");
    EXPECT_EQ(piped.code, 0) << piped.output;
    Result failed = run("printf 'expect-text \"x\"\\n' | " + exe() + " --headless --script -");
    EXPECT_EQ(failed.code, 1);
    EXPECT_NE(failed.output.find("<stdin>:1:"), std::string::npos) << failed.output;

    // A byte-order mark before the first command is not part of it.
    EXPECT_EQ(script("\xEF\xBB\xBFstep 1\n").code, 0);

    // Without --fast the frames follow the clock; only that it completes is checked here.
    EXPECT_EQ(script("step 2\n", "").code, 0);

    Result missing = run(exe() + " --headless --script " + quote((dir_ / "none.txt").string()));
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.output.find("cannot read script"), std::string::npos) << missing.output;

    // A directory opens as a stream that reads nothing: it would run no command and pass.
    Result folder = run(exe() + " --headless --script " + quote(dir_.string()));
    EXPECT_EQ(folder.code, 1) << folder.output;
    EXPECT_NE(folder.output.find("cannot read script \"" + dir_.string() + "\""),
              std::string::npos) << folder.output;
}

TEST_F(Cli_test, WindowLetterboxesAtAnySize) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
    // 405x720 has the stage's own shape and needs no bars. 800x600 is too wide: the scale is
    // 600/1280, the stage 337.5 pixels wide, with about 231 free on each side. 360x1000 is too
    // tall: the scale is 0.5, the stage 360x640, with 180 free above and below.
    const struct {
        int w, h;
    } sizes[] = {{405, 720}, {800, 600}, {360, 1000}};
    for (auto s : sizes) {
        std::string size = std::to_string(s.w) + "x" + std::to_string(s.h);
        // SDL_VIDEODRIVER is removed because an inherited value such as "dummy" would keep SDL
        // from opening its window on the virtual display.
        Result r = run("env -u SDL_VIDEODRIVER GLORB_EXIT_AFTER_FRAMES=4 xvfb-run -a -s "
                       "'-screen 0 1280x1280x24' " + exe() + " --mute --window " + size);
        ASSERT_EQ(r.code, 0) << size << "\n" << r.output;
        std::smatch m;
        std::regex line(R"(window (\d+) (\d+) viewport (-?\d+) (-?\d+) (\d+) (\d+))");
        // This has to stop the test on a miss: the groups of `m` would be empty and std::stoi
        // throws on an empty string.
        ASSERT_TRUE(std::regex_search(r.output, m, line)) << size << "\n" << r.output;
        int ww = std::stoi(m[1]), wh = std::stoi(m[2]);
        int vx = std::stoi(m[3]), vy = std::stoi(m[4]), vw = std::stoi(m[5]), vh = std::stoi(m[6]);
        EXPECT_EQ(ww, s.w) << size;
        EXPECT_EQ(wh, s.h) << size;
        // The stage keeps 720:1280, fills one side and is centred on the other.
        double scale = std::min(s.w / 720.0, s.h / 1280.0);
        // The tolerance leaves room for whole pixels: a width of 337.5 can only be reported as a
        // neighbour such as 337 or 338.
        EXPECT_NEAR(vw, 720 * scale, 1.5) << size;
        EXPECT_NEAR(vh, 1280 * scale, 1.5) << size;
        // The offset is compared with the reported width, not the ideal one, so a rounding of the
        // width is not counted a second time.
        EXPECT_NEAR(vx, (s.w - vw) / 2.0, 1.5) << size;
        EXPECT_NEAR(vy, (s.h - vh) / 2.0, 1.5) << size;
    }
}

}  // namespace
