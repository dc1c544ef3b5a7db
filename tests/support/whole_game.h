#pragma once
// The whole-game play of tests/whole/*.script: what its server must hold (an announcement and a
// gift of gems at each new player's first login, which the play reads and spends), and its
// committed scripts read with their picture folder filled in.
#include <filesystem>
#include <regex>
#include <string>

#include "headless_game.h"
#include "local_server.h"

namespace test_support::whole_game {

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
    return read_text(std::filesystem::path(GLORB_SOURCE_DIR) / "tests/whole" / (name + ".script"));
}

inline std::string with_dir(const std::string& text, const std::filesystem::path& dir) {
    return std::regex_replace(text, std::regex("@DIR@"), dir.string());
}

}  // namespace test_support::whole_game
