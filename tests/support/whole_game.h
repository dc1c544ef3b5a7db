#pragma once
// The whole-game play of tests/whole/*.script: what its server must hold (an announcement and a
// gift of gems at each new player's first login, which the play reads and spends), and its
// committed scripts read with their picture folder filled in or cut at a marker line.
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "local_server.h"

namespace test_support::whole_game {

inline constexpr const char* clock_marker = "#@ clock moves";
inline constexpr const char* kill_cut_marker = "#@ the kill test plays up to here";
inline constexpr int gift_gems = 20000;

inline std::string announcement(const std::string& lang) {
    return lang == "zh" ? "歡迎新來的咕嚕！每一場勝利都讓你離下一次進化更近。"
                        : "Welcome, new glorbs! Every win brings you closer to the next evolution.";
}

// False when a setting was refused.
inline bool set_up(const LocalServer& server, const std::string& lang) {
    return server.set("announcement", announcement(lang)).code == 0 && server.set("gift_no", "1").code == 0 &&
           server.set("gift_code", "1").code == 0 &&
           server.set("gift_gems", std::to_string(gift_gems)).code == 0;
}

// tests/whole/NAME.script as committed.
inline std::string script(const std::string& name) {
    std::ifstream in(std::filesystem::path(GLORB_SOURCE_DIR) / "tests/whole" / (name + ".script"));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::string with_dir(const std::string& text, const std::filesystem::path& dir) {
    return std::regex_replace(text, std::regex("@DIR@"), dir.string());
}

// The lines before the first line that is `marker`; the whole text when there is none.
inline std::string before(const std::string& text, const std::string& marker) {
    std::istringstream in(text);
    std::string line, out;
    while (std::getline(in, line) && line != marker) out += line + "\n";
    return out;
}

// The lines from `marker` on; "" when there is none.
inline std::string from(const std::string& text, const std::string& marker) {
    const size_t at = text.find("\n" + marker + "\n");
    return at == std::string::npos ? "" : text.substr(at + 1);
}

}  // namespace test_support::whole_game
