// The resting hub as a player meets it: the real binary, headless and --fast, against the real
// local server, in both languages, over three starts of one game. A new game's gate and sign-in;
// then, from that save with points and coins given, the AP screen and idle upgrades; then the
// server's clock moved two hours ahead while the game runs, the game sent to the background and
// back, and the full stores collected. Each save-dump agrees with the rules.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/verify.h"
#include "tests/support/local_server.h"
#include "tests/support/process.h"

namespace {

namespace fs = std::filesystem;
using test_support::quote;
using Strings = std::vector<std::string>;

// Screenshots stay beside the build for a look after the run.
fs::path shots() {
    fs::path d = fs::path(GLORB_BINARY_DIR) / "screens" / "hub";
    fs::create_directories(d);
    return d;
}

std::string read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

fs::path fresh(const std::string& name) {
    fs::path d = fs::path(testing::TempDir()) / ("hub_" + name + "_" + std::to_string(getpid()));
    fs::remove_all(d);
    fs::create_directories(d / "data");
    return d;
}

// The committed script with @DIR@ naming the screenshot folder.
fs::path prepared(const std::string& name, const fs::path& work) {
    std::string text = read(fs::path(GLORB_SOURCE_DIR) / "tests/hero" / name);
    text = std::regex_replace(text, std::regex("@DIR@"), shots().string());
    fs::path out = work / name;
    std::ofstream(out) << text;
    return out;
}

std::string game(const std::string& device_lang, const fs::path& work, const std::string& server,
                 const std::string& extra) {
    return "env -u LC_ALL -u LC_MESSAGES LANG=" + device_lang + " " + quote(GLORB_EXE) +
           " --headless --fast --seed 5 --data-dir " + quote((work / "data").string()) + " --server " +
           quote(server) + extra;
}

// Every save-dump of a run's output, in order.
Strings dumps(const std::string& output) {
    Strings out;
    for (size_t at = output.find("{\"slot\""); at != std::string::npos;) {
        size_t next = output.find("{\"slot\"", at + 1);
        out.push_back(output.substr(at, next == std::string::npos ? std::string::npos : next - at));
        at = next;
    }
    return out;
}

// The value text of the first key of that name (a record's field included).
std::string value_of(const std::string& dump, const std::string& key) {
    std::smatch m;
    std::regex re("\"" + key + "\":\\{\"type\":\"[a-z]+\",\"value\":([^,}\\]]*)");
    return std::regex_search(dump, m, re) ? m[1].str() : "";
}
double number_of(const std::string& dump, const std::string& key) {
    const std::string v = value_of(dump, key);
    return v.empty() ? NAN : std::stod(v);
}

// The entries of one list key, as their value texts.
Strings list_of(const std::string& dump, const std::string& key) {
    std::smatch m;
    if (!std::regex_search(dump, m, std::regex("\"" + key + "\":\\{\"type\":\"array\",\"value\":\\[([^\\]]*)\\]")))
        return {};
    Strings values;
    const std::string list = m[1].str();
    std::regex entry("\"value\":([^}]*)\\}");
    for (auto it = std::sregex_iterator(list.begin(), list.end(), entry); it != std::sregex_iterator(); ++it)
        values.push_back((*it)[1].str());
    return values;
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

std::string whole(int64_t v) { return R"({"type":"integer","value":)" + std::to_string(v) + "}"; }
std::string real(double v) {
    std::ostringstream s;
    s << R"({"type":"number","value":)" << v << "}";
    return s.str();
}
std::string ints(const std::vector<int64_t>& v) {
    std::string s = R"({"type":"array","value":[)";
    for (size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + whole(v[i]);
    return s + "]}";
}

TEST(Hub_scripts, GateSignInPointsIdleIncomeAndTimeAwayInBothLanguages) {
    const struct {
        const char* lang;
        const char* device_lang;
    } cases[] = {{"en", "en_US.UTF-8"}, {"zh", "zh_TW.UTF-8"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        const std::string l = c.lang;
        const fs::path work = fresh(l);
        const fs::path db = work / "server.db";
        test_support::LocalServer server(GLORB_SERVER_EXE, db.string());
        ASSERT_GT(server.port(), 0) << server.first_line();

        // A new game, on a mobile build so the gem chest shows.
        auto first = test_support::run(game(c.device_lang, work, server.base_url(), " --test-ads 2") +
                                       " --script " + quote(prepared("hub_new_" + l + ".script", work).string()));
        ASSERT_EQ(first.code, 0) << first.output;
        // The sign-in: the calendar's own sound, no other.
        EXPECT_NE(first.output.find("effect sud_manyhappen 0.5\nmusic sud_rest 0.5\n"), std::string::npos)
            << first.output;
        Strings d = dumps(first.output);
        ASSERT_EQ(d.size(), 1u) << first.output;
        EXPECT_EQ(list_of(d[0], "sp_event_arr"), (Strings{"0", "1", "0"}));
        const Strings seen = list_of(d[0], "new_event_arr");
        ASSERT_EQ(seen.size(), 18u);
        for (int n : {2, 3, 5}) EXPECT_EQ(seen[size_t(n)], "1") << "scene " << n;
        const Strings login = list_of(d[0], "login_date_arr");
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
        auto spend = test_support::run(game(c.device_lang, work, server.base_url(),
                                            " --load-dump " + quote((work / "given.json").string())) +
                                       " --script " + quote(prepared("hub_spend_" + l + ".script", work).string()));
        ASSERT_EQ(spend.code, 0) << spend.output;
        d = dumps(spend.output);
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
        EXPECT_EQ(list_of(d[1], "new_event_arr")[8], "1");

        // Started again; two hours later by the server's clock, the game comes back from the
        // background and the stores are full: 5,000 an hour, 120 minutes of it.
        const fs::path part = prepared("hub_away_" + l + ".script", work);
        const fs::path out = work / "away.out";
        const std::string cmd =
            "{ sed '/^#@ clock moves/,$d' " + quote(part.string()) + "; " +
            "for i in $(seq 1 600); do grep -q '{\"slot\"' " + quote(out.string()) + " && break; sleep 0.05; done; " +
            quote(GLORB_SERVER_EXE) + " --db " + quote(db.string()) + " --set clock_offset=7200 >/dev/null; " +
            "sed -n '/^#@ clock moves/,$p' " + quote(part.string()) + "; } | " +
            game(c.device_lang, work, server.base_url(), "") + " --script - > " + quote(out.string()) + " 2>&1";
        auto away = test_support::run(cmd);
        const std::string output = read(out);
        ASSERT_EQ(away.code, 0) << output;
        d = dumps(output);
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
