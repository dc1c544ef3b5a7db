#pragma once
// The real game binary run headless from tests as a player's device would: a work folder of its
// own, a committed script of a test folder with its picture folder filled in, the command line
// with the device's language, a seed, a data directory and a server, and a play fed in parts
// with the test acting between them, such as the server's clock moving at a marker line.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "local_server.h"
#include "process.h"

namespace test_support {

inline std::string read_text(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Pictures stay beside the build for a look after the run, in screens/NAME.
inline std::filesystem::path screens_dir(const std::string& name) {
    std::filesystem::path d = std::filesystem::path(GLORB_BINARY_DIR) / "screens" / name;
    std::filesystem::create_directories(d);
    return d;
}

// NAME_PID in the tests' temporary folder, emptied, with the given folders made inside.
inline std::filesystem::path fresh_work(const std::string& name,
                                        const std::vector<std::string>& inside = {"data"}) {
    std::filesystem::path d = std::filesystem::path(testing::TempDir()) / (name + "_" + std::to_string(getpid()));
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    for (const auto& f : inside) std::filesystem::create_directories(d / f);
    return d;
}

// tests/FOLDER/NAME as committed, @DIR@ naming the picture folder and each further @KEY@ its
// value, written into work; the written file.
inline std::filesystem::path prepared_script(const std::string& folder, const std::string& name,
                                             const std::filesystem::path& work, const std::filesystem::path& shots,
                                             const std::vector<std::pair<std::string, std::string>>& fill = {}) {
    std::string text = read_text(std::filesystem::path(GLORB_SOURCE_DIR) / "tests" / folder / name);
    text = std::regex_replace(text, std::regex("@DIR@"), shots.string());
    for (const auto& [key, value] : fill) text = std::regex_replace(text, std::regex("@" + key + "@"), value);
    const std::filesystem::path out = work / name;
    std::ofstream(out) << text;
    return out;
}

// One device: its language comes from the environment, where LC_ALL and LC_MESSAGES would win
// over LANG.
struct Headless_game {
    std::string device_lang = "en_US.UTF-8";
    int seed = 1;
    std::filesystem::path data;
    std::string server;  // none: no --server

    // The command line up to its script; extra goes before it.
    std::string command(const std::string& extra = "") const {
        return "env -u LC_ALL -u LC_MESSAGES LANG=" + device_lang + " " + quote(GLORB_EXE) +
               " --headless --fast --seed " + std::to_string(seed) + " --data-dir " + quote(data.string()) +
               (server.empty() ? "" : " --server " + quote(server)) + extra;
    }
    Result play(const std::filesystem::path& script, const std::string& extra = "") const {
        return run(command(extra) + " --script " + quote(script.string()));
    }
};

// A device of each language the game speaks, and the which_lang its new game stores.
struct Device_language {
    const char* lang;
    const char* device_lang;
    int which_lang;
};
inline constexpr Device_language both_languages[] = {{"en", "en_US.UTF-8", 2}, {"zh", "zh_TW.UTF-8", 1}};
inline void PrintTo(const Device_language& l, std::ostream* os) { *os << l.lang; }
// For a parameterised test's names: its language.
inline std::string language_name(const testing::TestParamInfo<Device_language>& p) { return p.param.lang; }

inline constexpr const char* clock_marker = "#@ clock moves";
inline constexpr const char* server_marker = "#@ server changes";

// The lines before the first line that is `marker`; the whole text when there is none.
inline std::string lines_before(const std::string& text, const std::string& marker) {
    std::istringstream in(text);
    std::string line, out;
    while (std::getline(in, line) && line != marker) out += line + "\n";
    return out;
}

// The lines from `marker` on; "" when there is none.
inline std::string lines_from(const std::string& text, const std::string& marker) {
    const size_t at = text.find("\n" + marker + "\n");
    return at == std::string::npos ? "" : text.substr(at + 1);
}

// A run fed its script in parts through its standard input, its output going to a file: a test
// acts between the parts (moves the server's clock, makes the disk refuse writes, signals the
// game) once the game has printed the save-dumps asked for so far.
class Fed_game {
public:
    // extra: options before the script's, as Headless_game::command takes them.
    Fed_game(const Headless_game& game, std::filesystem::path out, const std::string& extra = "")
        : out_(std::move(out)) {
        // A game that has stopped reading must fail the test, not end it.
        ::signal(SIGPIPE, SIG_IGN);
        int in[2];
        if (::pipe(in) != 0) return;
        const std::string command = "exec " + game.command(extra) + " --script - > " + quote(out_.string()) + " 2>&1";
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], STDIN_FILENO);
            ::close(in[0]);
            ::close(in[1]);
            ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        ::close(in[0]);
        input_ = in[1];
    }
    ~Fed_game() { finish(); }
    Fed_game(const Fed_game&) = delete;
    Fed_game& operator=(const Fed_game&) = delete;

    pid_t pid() const { return pid_; }  // the game's own: the shell execs it

    // Script lines, each ending in a newline. False when the game no longer reads them.
    bool send(const std::string& lines) {
        for (size_t done = 0; done < lines.size();) {
            const ssize_t n = input_ < 0 ? -1 : ::write(input_, lines.data() + done, lines.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            done += size_t(n);
        }
        return true;
    }

    // Waits, at most a minute, until the output holds `dumps` save-dumps; the wait ends early
    // when the game stops on a fault or exits. True when they are there.
    bool wait_for_dumps(size_t dumps) const {
        for (int i = 0; i < 1200; ++i) {
            const std::string text = read_text(out_);
            size_t seen = text.rfind("{\"slot\"", 0) == 0 ? 1 : 0;
            for (size_t at = text.find("\n{\"slot\""); at != std::string::npos; at = text.find("\n{\"slot\"", at + 1)) ++seen;
            if (seen >= dumps) return true;
            if (text.rfind("glorb: ", 0) == 0 || text.find("\nglorb: ") != std::string::npos) return false;
            if (exited()) return false;
            ::usleep(50000);
        }
        return false;
    }

    void signal(int sig) const { ::kill(pid_, sig); }

    // Waits, at most `seconds`, for the game to exit while its input stays open. True when it did.
    bool exits_within(int seconds) const {
        for (int i = 0; i < seconds * 20; ++i) {
            if (exited()) return true;
            ::usleep(50000);
        }
        return exited();
    }

private:
    // Without reaping it: finish() takes its exit code.
    bool exited() const {
        siginfo_t info{};
        return ::waitid(P_PID, id_t(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != 0;
    }

public:

    // Closes the input, the script's end, and waits for the game: its exit code (-1 when a
    // signal ended it) and all it printed.
    Result finish() {
        if (input_ >= 0) ::close(input_);
        input_ = -1;
        if (pid_ > 0) {
            int status = 0;
            while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
            }
            result_.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            pid_ = -1;
        }
        result_.output = read_text(out_);
        return result_;
    }

private:
    std::filesystem::path out_;
    pid_t pid_ = -1;
    int input_ = -1;
    Result result_;
};

// Plays a script up to its clock marker; once the game has printed the save-dumps before the
// marker (or stopped on a fault), the server's clock is set `seconds` ahead and the rest
// is played in the same run. What the game printed goes to `out`.
inline Result play_while_the_clock_moves(const Headless_game& game, const std::string& script,
                                         const LocalServer& server, int64_t seconds,
                                         const std::filesystem::path& out) {
    const std::string head = lines_before(script, clock_marker);
    size_t dumps_before = 0;
    std::istringstream lines(head);
    for (std::string line; std::getline(lines, line);) dumps_before += line == "save-dump";
    Fed_game fed(game, out);
    fed.send(head);
    fed.wait_for_dumps(dumps_before);
    server.set("clock_offset", std::to_string(seconds));
    fed.send(lines_from(script, clock_marker));
    return fed.finish();
}

}  // namespace test_support
