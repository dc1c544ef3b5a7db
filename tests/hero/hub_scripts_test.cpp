// The resting hub as a player meets it: the real binary, headless and --fast, against the real
// local server, in both languages, over three starts of one game. A new game's gate and sign-in;
// then, from that save with points and coins given, the AP screen and idle upgrades; then the
// server's clock moved two hours ahead while the game runs, the game sent to the background and
// back, and the full stores collected. Each save-dump agrees with the rules.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "core/verify.h"
#include "tests/support/headless_game.h"
#include "tests/support/local_server.h"
#include "tests/support/save_dump.h"

namespace {

namespace fs = std::filesystem;
using test_support::dumps_of;
using test_support::ints;
using test_support::list_texts_of;
using test_support::quote;
using test_support::read_text;
using test_support::real;
using test_support::value_text_of;
using test_support::whole;
using Strings = std::vector<std::string>;

fs::path shots() { return test_support::screens_dir("hub"); }

fs::path fresh(const std::string& name) { return test_support::fresh_work("hub_" + name); }

// The committed script with @DIR@ naming the screenshot folder.
fs::path prepared(const std::string& name, const fs::path& work) {
    return test_support::prepared_script("hero", name, work, shots());
}

// The number of the first key of that name, a record's field included; NaN when absent.
double number_of(const std::string& dump, const std::string& key) {
    const std::string v = value_text_of(dump, key);
    return v.empty() ? NAN : std::stod(v);
}

// The dump with the first key of that name given a new typed value.
std::string with(std::string dump, const std::string& key, const std::string& typed) {
    std::regex re("\"" + key + "\":\\{\"type\":\"(array\",\"value\":\\[[^\\]]*\\]|[a-z]+\",\"value\":[^}]*)\\}");
    return std::regex_replace(dump, re, "\"" + key + "\":" + typed, std::regex_constants::format_first_only);
}
// The hero record's fields: the stone records hold fields of the same names.
double hero_of(const std::string& dump, const std::string& key) {
    const size_t at = dump.find("\"glorb\":");
    return at == std::string::npos ? NAN : number_of(dump.substr(at), key);
}
std::string with_hero(const std::string& dump, const std::string& key, const std::string& typed) {
    const size_t at = dump.find("\"glorb\":");
    if (at == std::string::npos) return dump;
    return dump.substr(0, at) + with(dump.substr(at), key, typed);
}

TEST(Hub_scripts, GateSignInPointsIdleIncomeAndTimeAwayInBothLanguages) {
    for (const auto& c : test_support::both_languages) {
        SCOPED_TRACE(c.lang);
        const std::string l = c.lang;
        const fs::path work = fresh(l);
        test_support::LocalServer server(GLORB_SERVER_EXE, (work / "server.db").string());
        ASSERT_GT(server.port(), 0) << server.first_line();
        const test_support::Headless_game game{c.device_lang, 5, work / "data", server.base_url()};

        // A new game, on a mobile build so the gem chest shows.
        auto first = game.play(prepared("hub_new_" + l + ".script", work), " --test-ads 2");
        ASSERT_EQ(first.code, 0) << first.output;
        // The sign-in: the calendar's own sound, no other.
        EXPECT_NE(first.output.find("effect sud_manyhappen 0.5\nmusic sud_rest 0.5\n"), std::string::npos)
            << first.output;
        Strings d = dumps_of(first.output);
        ASSERT_EQ(d.size(), 1u) << first.output;
        EXPECT_EQ(list_texts_of(d[0], "sp_event_arr"), (Strings{"0", "1", "0"}));
        const Strings seen = list_texts_of(d[0], "new_event_arr");
        ASSERT_EQ(seen.size(), 18u);
        for (int n : {2, 3, 5}) EXPECT_EQ(seen[size_t(n)], "1") << "scene " << n;
        const Strings login = list_texts_of(d[0], "login_date_arr");
        ASSERT_EQ(login.size(), 3u);
        const int64_t day = std::stoll(login[1]);
        const double leave = number_of(d[0], "leave_time");
        EXPECT_EQ(day, int64_t(std::floor(leave / 86400))) << "the game day of the clock";
        EXPECT_EQ(login[2], "1");
        EXPECT_EQ(number_of(d[0], "gem_num"), 2100);

        // From that save: 25 AP, 100,000 coins, the battle's scene seen and the calendar due again.
        std::string given = with_hero(d[0], "ap", whole(25));
        given = with_hero(given, "ap_verify", whole(core::verify_code(25)));
        given = with(given, "coin_num", real(100000));
        given = with(given, "coin_verify", whole(core::verify_code(100000)));
        given = with(given, "login_date_arr", ints({0, day - 1, 1}));
        std::vector<int64_t> flags(18, 1);
        flags[8] = 0;  // the idle screen's scene still to come
        given = with(given, "new_event_arr", ints(flags));
        std::ofstream(work / "given.json") << given;
        auto spend = game.play(prepared("hub_spend_" + l + ".script", work),
                               " --load-dump " + quote((work / "given.json").string()));
        ASSERT_EQ(spend.code, 0) << spend.output;
        d = dumps_of(spend.output);
        ASSERT_EQ(d.size(), 2u) << spend.output;
        // 20 points on HP at 50, 5 on ATK at 5; DEF kept; nothing left.
        EXPECT_EQ(hero_of(d[0], "max_hp"), 4000);
        EXPECT_EQ(hero_of(d[0], "atk"), 325);
        EXPECT_EQ(hero_of(d[0], "def"), 300);
        EXPECT_EQ(hero_of(d[0], "ap"), 0);
        // Ten levels of each output: 50 x (1 + 4 + ... + 100) = 19,250 coins each.
        EXPECT_EQ(number_of(d[1], "coin_produce_lv"), 10);
        EXPECT_EQ(number_of(d[1], "exp_produce_lv"), 10);
        EXPECT_EQ(number_of(d[1], "acc_coin_limit_lv"), 0);
        EXPECT_EQ(number_of(d[1], "coin_num"), 100000 - 2 * 19250);
        EXPECT_EQ(list_texts_of(d[1], "new_event_arr")[8], "1");

        // Started again; two hours later by the server's clock, the game comes back from the
        // background and the stores are full: 5,000 an hour, 120 minutes of it.
        const fs::path out = work / "away.out";
        auto away = test_support::play_while_the_clock_moves(
            game, read_text(prepared("hub_away_" + l + ".script", work)), server, 7200, out);
        const std::string output = read_text(out);
        ASSERT_EQ(away.code, 0) << output;
        d = dumps_of(output);
        ASSERT_EQ(d.size(), 3u) << output;
        EXPECT_LT(number_of(d[0], "acc_coin"), 100) << "only the seconds between the starts";
        EXPECT_EQ(number_of(d[1], "acc_coin"), 10000);
        EXPECT_EQ(number_of(d[1], "acc_exp"), 10000);
        EXPECT_GE(number_of(d[1], "leave_time"), number_of(d[0], "leave_time") + 7200);
        // Collected: the whole coins paid, 10,000 experience from level 1 to 5 with 4,000 over
        // (200 + 800 + 1,800 + 3,200), 3 AP a level.
        EXPECT_EQ(number_of(d[2], "coin_num"), number_of(d[1], "coin_num") + 10000);
        EXPECT_LT(number_of(d[2], "acc_coin"), 1);
        EXPECT_LT(number_of(d[2], "acc_exp"), 1);
        EXPECT_EQ(hero_of(d[2], "lv"), 5);
        EXPECT_EQ(hero_of(d[2], "expp"), 4000);
        EXPECT_EQ(hero_of(d[2], "ap"), 12);
    }
}

}  // namespace
