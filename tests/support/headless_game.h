#pragma once
// The real game binary run headless from tests as a player's device would: a work folder of its
// own, a committed script of a test folder with its picture folder filled in, the command line
// with the device's language, a seed, a data directory and a server, and a play during which
// the server's clock moves at a marker line of the script.
#include <gtest/gtest.h>
#include <unistd.h>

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

// Plays a script up to its clock marker; once the game has printed the save-dumps before the
// marker (or stopped on a fault), the server's clock is set `seconds` ahead and the rest
// is played in the same run. What the game printed goes to `out`, which the result's output
// does not hold.
inline Result play_while_the_clock_moves(const Headless_game& game, const std::string& script,
                                         const LocalServer& server, int64_t seconds,
                                         const std::filesystem::path& work, const std::filesystem::path& out) {
    const std::string head = lines_before(script, clock_marker);
    const std::string tail = lines_from(script, clock_marker);
    const std::filesystem::path head_file = work / "head.script", tail_file = work / "tail.script";
    std::ofstream(head_file) << head;
    std::ofstream(tail_file) << tail;
    size_t dumps_before = 0;
    std::istringstream lines(head);
    for (std::string line; std::getline(lines, line);) dumps_before += line == "save-dump";
    return run("{ cat " + quote(head_file.string()) + "; for i in $(seq 1 1200); do " +
               "[ \"$(grep -c '^{\"slot\"' " + quote(out.string()) + ")\" -ge " + std::to_string(dumps_before) +
               " ] && break; grep -q '^glorb: ' " + quote(out.string()) + " && break; sleep 0.05; done; " +
               server.set_command("clock_offset", std::to_string(seconds)) + " >/dev/null; cat " +
               quote(tail_file.string()) + "; } | " +
               game.command() + " --script - > " + quote(out.string()) + " 2>&1");
}

}  // namespace test_support
