// The cloud save from one device to another as a player does it, in each language: the real
// binary, headless, against the real local server. A game is played on one data directory,
// registered and uploaded from the title's hidden cloud entry; a second, new data directory
// logs in and downloads it there; both saves then agree but for the keys that say which device
// this is.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/headless_game.h"
#include "tests/support/local_server.h"

namespace {

namespace fs = std::filesystem;

test_support::Result play(const std::string& script, const fs::path& data, const std::string& server,
                          const std::string& lang, const fs::path& work) {
    return test_support::Headless_game{lang, 5, data, server}.play(
        test_support::prepared_script("online", script, work, test_support::screens_dir("online")));
}

// The keys of the last save-dump of a run, one a line in key order, less the keys that belong
// to the device rather than the game. A whole number reads the same whether storage kept it
// as an integer or, past 29 bits, as a real.
std::string game_keys(const std::string& output) {
    const size_t at = output.rfind("{\"slot\"");
    if (at == std::string::npos) return "";
    std::istringstream in(output.substr(at));
    std::vector<std::string> keys;
    const std::regex whole("\\{\"type\":\"number\",\"value\":(-?[0-9]+)\\}");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("  \"", 0) != 0 || line.rfind("  \"leave_time\"", 0) == 0) continue;
        if (line.back() == ',') line.pop_back();
        keys.push_back(std::regex_replace(line, whole, "{\"type\":\"integer\",\"value\":$1}"));
    }
    std::sort(keys.begin(), keys.end());
    std::string out;
    for (const auto& k : keys) out += k + "\n";
    return out;
}

TEST(Cloud_scripts, AGameGoesFromOneDataDirectoryToAnotherThroughTheTitlesCloudEntry) {
    for (const auto& c : test_support::both_languages) {
        SCOPED_TRACE(c.lang);
        const fs::path work = test_support::fresh_work("cloud_scripts_" + std::string(c.lang), {"a", "b"});
        test_support::LocalServer server(GLORB_SERVER_EXE, (work / "server.db").string());
        ASSERT_GT(server.port(), 0) << server.first_line();
        ASSERT_EQ(server.set("cloud_wait", "0").code, 0);
        const std::string lang = c.lang;

        auto played = play("cloud_play_" + lang + ".script", work / "a", server.base_url(), c.device_lang, work);
        ASSERT_EQ(played.code, 0) << played.output;
        auto up = play("cloud_upload_" + lang + ".script", work / "a", server.base_url(), c.device_lang, work);
        ASSERT_EQ(up.code, 0) << up.output;
        auto down = play("cloud_download_" + lang + ".script", work / "b", server.base_url(), c.device_lang, work);
        ASSERT_EQ(down.code, 0) << down.output;
        EXPECT_EQ(game_keys(down.output), game_keys(up.output));
        EXPECT_NE(game_keys(up.output).find("\"email\""), std::string::npos);
        fs::remove_all(work);
    }
}

}  // namespace

namespace {

// The login count in the last save-dump of a run.
std::string login_times_of(const std::string& output) {
    std::smatch m;
    const std::string dump = output.substr(std::min(output.size(), output.rfind("{\"slot\"")));
    return std::regex_search(dump, m, std::regex("\"login_times\":\\{\"type\":\"[a-z]+\",\"value\":([0-9]+)\\}"))
               ? m[1].str()
               : "";
}

TEST(Cloud_scripts, ASaveLostAfterALoginComesBackFromACopyThatStillLogsIn) {
    const fs::path work = test_support::fresh_work("last_good");
    test_support::LocalServer server(GLORB_SERVER_EXE, (work / "server.db").string());
    ASSERT_GT(server.port(), 0) << server.first_line();
    for (const char* times : {"1", "2"}) {
        auto r = play("next_start.script", work / "data", server.base_url(), "en_US.UTF-8", work);
        ASSERT_EQ(r.code, 0) << r.output;
        EXPECT_EQ(login_times_of(r.output), times);
    }
    // The save goes after the second login has been counted by the server.
    for (const char* f : {"saves.sqlite", "saves.sqlite-wal", "saves.sqlite-shm"}) fs::remove(work / "data" / f);
    auto back = play("next_start.script", work / "data", server.base_url(), "en_US.UTF-8", work);
    ASSERT_EQ(back.code, 0) << back.output;
    EXPECT_NE(back.output.find("was put in its place"), std::string::npos) << back.output;
    EXPECT_EQ(login_times_of(back.output), "3") << "the copy held the count the server had seen";
    fs::remove_all(work);
}

}  // namespace
