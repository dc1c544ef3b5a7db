// The whole game as a new player plays it, in each language: the real binary, headless and
// --fast, against the real local server, from an empty data directory through every screen to
// the back key's exit, with the server's clock moved a day ahead at the script's marker; then
// the same player on a second, empty data directory downloads the cloud copy. Every screen
// reached is pictured and its layout checked (a text out of its board or over another text
// fails the run), and each language's pictures are gathered on one contact sheet beside the
// build (screens/whole/contact_LANG.png).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/contact_sheet.h"
#include "tests/support/headless_game.h"
#include "tests/support/local_server.h"
#include "tests/support/save_dump.h"
#include "tests/support/whole_game.h"

namespace {

namespace fs = std::filesystem;
using namespace test_support;
using Strings = std::vector<std::string>;

// The entries of a list of plain values under a key, as their value texts.
Strings entries(const std::string& dump, const std::string& key) {
    Strings out;
    const std::string v = key_of(dump, key);
    std::regex entry("\\{\"type\":\"(integer|number|boolean)\",\"value\":([^}]*)\\}");
    for (auto it = std::sregex_iterator(v.begin(), v.end(), entry); it != std::sregex_iterator(); ++it)
        out.push_back((*it)[2].str());
    return out;
}

// The stones of a kind after the placeholder: serial, pearl mark and lock of each.
struct Stone {
    int64_t no = 0;
    bool pearl = false, locked = false;
};
std::vector<Stone> stones(const std::string& dump, int kind) {
    std::vector<Stone> out;
    const std::string v = key_of(dump, "eq_" + std::to_string(kind));
    std::regex stone(
        "\"no\":\\{\"type\":\"integer\",\"value\":([0-9]+)\\}.*?\"lock_yn\":\\{\"type\":\"boolean\",\"value\":(true|false)\\},"
        "\"isekai_yn\":\\{\"type\":\"boolean\",\"value\":(true|false)\\}");
    for (auto it = std::sregex_iterator(v.begin(), v.end(), stone); it != std::sregex_iterator(); ++it)
        out.push_back({std::stoll((*it)[1].str()), (*it)[3].str() == "true", (*it)[2].str() == "true"});
    if (!out.empty()) out.erase(out.begin());
    return out;
}

// The hero's learned skills after the placeholder: id and whether it is on.
std::vector<std::pair<int64_t, bool>> skills(const std::string& dump) {
    std::vector<std::pair<int64_t, bool>> out;
    const std::string v = key_of(dump, "glorb");
    std::regex skill("\"idd\":\\{\"type\":\"integer\",\"value\":([0-9]+)\\},\"verifyy\":[^}]*\\},"
                     "\"active_yn\":\\{\"type\":\"boolean\",\"value\":(true|false)\\}");
    for (auto it = std::sregex_iterator(v.begin(), v.end(), skill); it != std::sregex_iterator(); ++it)
        out.push_back({std::stoll((*it)[1].str()), (*it)[2].str() == "true"});
    if (!out.empty()) out.erase(out.begin());
    return out;
}

// The pictures a script takes, in order.
std::vector<fs::path> pictures_of(const std::string& script) {
    std::vector<fs::path> out;
    std::regex shot("^screenshot (.+)$");
    std::istringstream in(script);
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_match(line, m, shot)) out.push_back(m[1].str());
    }
    return out;
}

class Whole_game : public testing::TestWithParam<Device_language> {};

TEST_P(Whole_game, ANewPlayerReachesEveryScreenAndTheBackKeysExitAndTheCloudCopyComesBackElsewhere) {
    const Device_language& c = GetParam();
    const std::string l = c.lang;
    const fs::path work = fresh_work("whole_" + l, {"first", "second"});
    const fs::path shots = fs::path(GLORB_BINARY_DIR) / "screens" / "whole" / l;
    fs::remove_all(shots);
    fs::create_directories(shots);
    LocalServer server(GLORB_SERVER_EXE, (work / "server.db").string());
    ASSERT_GT(server.port(), 0) << server.first_line();
    ASSERT_TRUE(whole_game::set_up(server, l));
    auto game = [&](const fs::path& data) { return Headless_game{c.device_lang, 5, data, server.base_url()}; };

    // The play up to the clock's marker, then, once the game has printed the save-dumps before
    // it, the server's clock a day ahead and the rest of the play.
    const std::string play = whole_game::with_dir(whole_game::script("whole_" + l), shots);
    ASSERT_FALSE(lines_from(play, clock_marker).empty()) << "the script has no clock marker";
    const fs::path out = work / "first.out";
    const Result first = play_while_the_clock_moves(game(work / "first"), play, server, 86400, out);
    const std::string output = read_text(out);
    // The last line of the play fails the run if the back key's Yes did not close the game.
    ASSERT_EQ(first.code, 0) << output;
    const Strings d = dumps_of(output);
    ASSERT_EQ(d.size(), 4u) << output;

    // The end of the first life: the cap reached, three evolutions, the second form opened past
    // enemy level 100 and worn; the gift and a day's sign-in spent on a pearl, an experience
    // tonic, a skill slot and a skill; the best ATK stone worn and pearl-marked, one locked.
    const std::string& life = d[0];
    EXPECT_EQ(hero_of(life, "lv"), 40);
    EXPECT_EQ(hero_of(life, "max_lv"), 40);
    EXPECT_EQ(hero_of(life, "tier"), 3);
    EXPECT_EQ(hero_of(life, "typee"), 2);
    EXPECT_GE(number_of(life, "enemy_max_lv"), 100);
    EXPECT_EQ(entries(life, "glorb_type_open_yn_arr").at(2), "true");
    EXPECT_EQ(number_of(life, "gem_num"), 2000 + whole_game::gift_gems + 100 - 5000 - 1000 - 3000 - 10000);
    EXPECT_EQ(number_of(life, "shop_pearl_num"), 0);
    const auto atk = stones(life, 1);
    const int64_t worn = hero_of(life, "eq_1");
    ASSERT_FALSE(atk.empty());
    EXPECT_EQ(std::count_if(atk.begin(), atk.end(), [&](const Stone& s) { return s.no == worn && s.pearl; }), 1);
    EXPECT_EQ(std::count_if(atk.begin(), atk.end(), [](const Stone& s) { return s.locked; }), 1);
    EXPECT_GT(hero_of(life, "eq_2"), 0);
    EXPECT_GT(hero_of(life, "eq_3"), 0);
    const auto learned = skills(life);
    EXPECT_NE(std::find(learned.begin(), learned.end(), std::pair<int64_t, bool>{75, true}), learned.end());

    // A day later: the second sign-in, on a later game day, paid 200; the full stores collected.
    const std::string& later = d[1];
    const Strings signed_in = entries(later, "login_date_arr");
    ASSERT_EQ(signed_in.size(), 3u);
    EXPECT_GT(std::stoll(signed_in[1]), std::stoll(entries(life, "login_date_arr").at(1)));
    EXPECT_EQ(signed_in[2], "2");
    EXPECT_EQ(number_of(later, "gem_num"), number_of(life, "gem_num") + 200);
    EXPECT_GT(real_of(later, "coin_num"), real_of(life, "coin_num"));
    EXPECT_LT(real_of(later, "acc_coin"), 1);
    EXPECT_LT(real_of(later, "acc_exp"), 1);

    // The rebirth at the cap: level 1 of 60, the first rebirth counted, the kept points given,
    // the evolution skills gone and the bought one kept, only the pearl-marked stone kept, as
    // serial 1 and still worn; the best enemy level and the form stay.
    const std::string& reborn = d[2];
    EXPECT_EQ(hero_of(reborn, "lv"), 1);
    EXPECT_EQ(hero_of(reborn, "max_lv"), 60);
    EXPECT_EQ(hero_of(reborn, "reborn_times"), 1);
    EXPECT_EQ(hero_of(reborn, "tier"), 0);
    EXPECT_EQ(hero_of(reborn, "typee"), 2);
    EXPECT_GT(hero_of(reborn, "reserved_ap"), 0);
    EXPECT_EQ(hero_of(reborn, "ap"), hero_of(reborn, "reserved_ap"));
    EXPECT_EQ(number_of(reborn, "enemy_lv"), 1);
    EXPECT_EQ(number_of(reborn, "enemy_max_lv"), number_of(life, "enemy_max_lv"));
    EXPECT_EQ(skills(reborn), (std::vector<std::pair<int64_t, bool>>{{75, true}}));
    const auto kept = stones(reborn, 1);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(kept[0].pearl);
    EXPECT_EQ(kept[0].no, 1);
    EXPECT_EQ(hero_of(reborn, "eq_1"), 1);
    EXPECT_TRUE(stones(reborn, 2).empty());
    EXPECT_TRUE(stones(reborn, 3).empty());
    EXPECT_EQ(hero_of(reborn, "eq_2"), 0);

    // After the settings and the upload: the language back to the device's, music a step up and
    // effects a step down, the account's address kept; every scene the play passed seen, the
    // evolution screen's reset by the tutorials page.
    const std::string& uploaded = d[3];
    EXPECT_EQ(number_of(uploaded, "which_lang"), c.which_lang);
    EXPECT_EQ(number_of(uploaded, "vocontrol_music"), 6);
    EXPECT_EQ(number_of(uploaded, "vocontrol_sound"), 4);
    EXPECT_EQ(key_of(uploaded, "email"), R"({"type":"string","value":"whole-)" + l + R"(@cd.ef"})");
    Strings seen(18, "0");
    for (int n : {1, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 17}) seen[size_t(n)] = "1";
    EXPECT_EQ(entries(uploaded, "new_event_arr"), seen);

    // A second data directory: a new game, its gift, and the copy downloaded over it from the
    // settings' cloud page; the progress is the uploaded one.
    const std::string fetch = whole_game::with_dir(whole_game::script("download_" + l), shots);
    std::ofstream(work / "download.script") << fetch;
    const Result second = game(work / "second").play(work / "download.script");
    ASSERT_EQ(second.code, 0) << second.output;
    const std::string copy = last_dump(second.output);
    for (const char* key : {"glorb", "enemy_max_lv", "coin_num", "gem_num", "shop_pearl_num", "eq_1", "eq_2",
                            "eq_3", "glorb_type_open_yn_arr", "shop_skill_stat_arr", "shop_item_stat_arr",
                            "login_date_arr", "coin_produce_lv", "exp_produce_lv"})
        EXPECT_EQ(key_of(copy, key), key_of(uploaded, key)) << key;

    // Every picture taken, on one sheet.
    std::vector<fs::path> taken = pictures_of(play);
    for (const auto& p : pictures_of(fetch)) taken.push_back(p);
    for (const auto& p : taken) EXPECT_TRUE(fs::exists(p)) << p;
    std::string problem;
    EXPECT_TRUE(write_contact_sheet(taken, shots.parent_path() / ("contact_" + l + ".png"), problem)) << problem;
}

INSTANTIATE_TEST_SUITE_P(Languages, Whole_game,
                         testing::ValuesIn(both_languages), language_name);

}  // namespace
