// The cloud save from one device to another as a player does it, in each language: the real
// binary, headless, against the real local server. A game is played on one data directory,
// registered and uploaded from the title's hidden cloud entry; a second, new data directory
// logs in and downloads it there; both saves then agree but for the keys that say which device
// this is.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/verify.h"
#include "platform/xliff.h"
#include "tests/support/headless_game.h"
#include "tests/support/local_server.h"
#include "tests/support/save_dump.h"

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

namespace {

using test_support::key_of;
using test_support::last_dump;
using test_support::quote;
using test_support::with_key;

// The fills of a committed script of this folder: its language, and each text of the language
// file that it names as @IDS_...@.
std::vector<std::pair<std::string, std::string>> texts_named_in(const std::string& script, const std::string& lang) {
    const auto table = plat::Xliff::parse(test_support::read_text(
        fs::path(GLORB_SOURCE_DIR) / "lang" / (lang == "zh" ? "glorb_zh_tw.xml" : "glorb_en.xml")));
    EXPECT_TRUE(table);
    std::vector<std::pair<std::string, std::string>> fill{{"LANG", lang}};
    const std::string text = test_support::read_text(fs::path(GLORB_SOURCE_DIR) / "tests" / "online" / script);
    const std::regex id("@(IDS_[A-Z0-9_]+)@");
    for (auto m = std::sregex_iterator(text.begin(), text.end(), id); m != std::sregex_iterator(); ++m) {
        const std::string name = (*m)[1];
        const std::string* found = nullptr;
        if (table)
            if (auto it = table->find(name); it != table->end()) found = &it->second;
        if (!found) {
            ADD_FAILURE() << script << " names " << name << ", which the language file lacks";
            continue;
        }
        // A fill is a replacement pattern: its "$" stands for itself.
        fill.emplace_back(name, std::regex_replace(*found, std::regex("\\$"), "$$$$"));
    }
    return fill;
}

std::string text_value(const std::string& v) { return R"({"type":"string","value":")" + v + "\"}"; }

// Every refusal of the server that a player can meet on the cloud pages, in the autosave and in
// the ranking, played in each language against the real server, each told on the screen where
// the player met it: a new password of 0 and the register of a game never started, on the
// title's cloud page; three wrong passwords lock the account, and the right one is then told as
// the lock-out; a second game with a player of its own logs in, switches the autosave on and,
// an hour later, has its autosave stored; a game that holds the address but never gave the
// password is told that its autosave was refused; a player the server stops ranking is told.
TEST(Cloud_scripts, EachRefusalOfTheServerIsToldWhereThePlayerMeetsIt) {
    for (const auto& c : test_support::both_languages) {
        SCOPED_TRACE(c.lang);
        const std::string lang = c.lang;
        const fs::path work = test_support::fresh_work("cloud_refusals_" + lang, {"new", "first", "second", "third"});
        test_support::LocalServer server(GLORB_SERVER_EXE, (work / "server.db").string());
        ASSERT_GT(server.port(), 0) << server.first_line();
        ASSERT_EQ(server.set("cloud_wait", "0").code, 0);
        const auto game = [&](const std::string& data) {
            return test_support::Headless_game{c.device_lang, 5, work / data, server.base_url()};
        };
        const auto script = [&](const std::string& name) {
            return test_support::prepared_script("online", name, work, test_support::screens_dir("online"),
                                                 texts_named_in(name, lang));
        };
        const std::string account = text_value("lock@cd.ef");

        auto title = game("new").play(script("refusals_title.script"));
        ASSERT_EQ(title.code, 0) << title.output;
        EXPECT_EQ(key_of(last_dump(title.output), "email"), "") << "no account kept";

        // A game that started once, played as the game loop's scripts play it.
        auto first = game("first").play(test_support::prepared_script(
            "host", "play_" + lang + ".script", work, work, {}));
        ASSERT_EQ(first.code, 0) << first.output;
        const std::string started = last_dump(first.output);
        auto lock = game("first").play(script("refusals_lock.script"));
        ASSERT_EQ(lock.code, 0) << lock.output;
        EXPECT_EQ(key_of(last_dump(lock.output), "email"), account);
        ASSERT_EQ(server.set("clock_offset", "1000").code, 0) << "past the lock-out";

        std::string second = started;
        for (const char* k : {"player_no_str_1", "player_no_str_2", "player_no_str_3"})
            second = with_key(second, k, text_value(""));
        second = with_key(second, "check_code", test_support::whole(0));
        std::ofstream(work / "second.json") << second;
        auto saved = game("second").play(script("autosave_login.script"),
                                         " --load-dump " + quote((work / "second.json").string()));
        ASSERT_EQ(saved.code, 0) << saved.output;
        const std::string after_autosave = last_dump(saved.output);
        EXPECT_EQ(key_of(after_autosave, "email"), account);
        EXPECT_EQ(key_of(after_autosave, "autosave_yn"), R"({"type":"boolean","value":true})");
        EXPECT_NE(key_of(after_autosave, "player_no_str_3"), key_of(started, "player_no_str_3")) << "its own player";

        // A player this server never issued is taken in at its login, under the number it holds.
        std::string third = with_key(started, "player_no_str_1", text_value(std::string(32, 'a')));
        third = with_key(third, "player_no_str_2", text_value(std::string(32, 'b')));
        third = with_key(third, "player_no_str_3", text_value("424242"));
        third = with_key(third, "email", account);
        third = with_key(third, "autosave_yn", R"({"type":"boolean","value":true})");
        third = with_key(third, "enemy_max_lv", test_support::whole(39));
        third = with_key(third, "enemy_max_lv_verify", test_support::whole(core::verify_code(39)));
        std::ofstream(work / "third.json") << third;
        // The server stops ranking the player while it plays.
        const std::string refusals = test_support::read_text(script("autosave_refused.script"));
        test_support::Fed_game fed(game("third"), work / "third.out",
                                   " --load-dump " + quote((work / "third.json").string()));
        ASSERT_TRUE(fed.send(test_support::lines_before(refusals, test_support::server_marker)));
        ASSERT_TRUE(fed.wait_for_dumps(1)) << fed.finish().output;
        ASSERT_EQ(server.set("blocked", "424242").code, 0);
        fed.send(test_support::lines_from(refusals, test_support::server_marker));
        const auto refused = fed.finish();
        ASSERT_EQ(refused.code, 0) << refused.output;
        fs::remove_all(work);
    }
}

}  // namespace
