// The gem shop and the skill menu as a player meets them: the real binary, headless, against the
// real local server, in both languages, from a save with gems and idle output. The save printed
// after each step holds what that step bought or switched and nothing else.
#include <gtest/gtest.h>

#include <algorithm>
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
using namespace test_support;

fs::path fresh(const std::string& name) { return fresh_work("skills_" + name); }

// The committed script of this folder with @DIR@ naming the screenshot folder.
fs::path prepared(const std::string& name, const fs::path& work) {
    return prepared_script("skills", name, work, screens_dir("skills"));
}

Result play(const fs::path& script, const std::string& device_lang, const fs::path& work,
            const std::string& server, const std::string& extra = "") {
    return Headless_game{device_lang, 5, work / "data", server}.play(script, extra);
}

// Entry i of a list of whole numbers under a key; -1 when absent.
int64_t flag(const std::string& dump, const std::string& key, size_t i) {
    std::smatch m;
    std::string v = key_of(dump, key);
    std::regex entry("\\{\"type\":\"integer\",\"value\":(-?[0-9]+)\\}");
    size_t k = 0;
    for (auto it = std::sregex_iterator(v.begin(), v.end(), entry); it != std::sregex_iterator(); ++it, ++k)
        if (k == i) return std::stoll((*it)[1].str());
    return -1;
}
// Stones in the list of a kind, the placeholder not counted.
size_t stones(const std::string& dump, int kind) {
    const std::string v = key_of(dump, "eq_" + std::to_string(kind));
    size_t n = 0;
    for (size_t at = v.find("\"no\":"); at != std::string::npos; at = v.find("\"no\":", at + 1)) ++n;
    return n - 1;  // the placeholder
}

// Skill id of each row of the skill shop.
constexpr int32_t shop_skill_ids[10] = {0, 75, 76, 77, 78, 79, 80, 81, 82, 39};

// "on"/"off" and "new"/"seen" of the hero's entry of a skill; "" when the hero has none.
std::string skill_state(const std::string& dump, int32_t id) {
    std::smatch m;
    const std::string hero_value = key_of(dump, "glorb");
    const std::regex re("\"idd\":\\{\"type\":\"integer\",\"value\":" + std::to_string(id) +
                        "\\},\"verifyy\":\\{\"type\":\"integer\",\"value\":" + std::to_string(core::verify_code(id)) +
                        "\\},\"active_yn\":\\{\"type\":\"boolean\",\"value\":(true|false)\\},\"new_yn\":\\{\"type\":"
                        "\"boolean\",\"value\":(true|false)\\}");
    if (!std::regex_search(hero_value, m, re)) return "";
    return std::string(m[1] == "true" ? "on" : "off") + (m[2] == "true" ? " new" : " seen");
}

// The level and experience the level-up rule makes of lv and exp.
std::pair<int64_t, int64_t> levelled(int64_t lv, int64_t exp, int64_t cap) {
    while (lv < cap && exp >= 200 * lv * lv) {
        exp -= 200 * lv * lv;
        ++lv;
        if (lv == cap) exp = 0;
    }
    return {lv, exp};
}

TEST(Shop_scripts, EachKindOfItemAndShopSkillsBoughtThenSwitchedOnUpToTheSlots) {
    for (const auto& c : test_support::both_languages) {
        SCOPED_TRACE(c.lang);
        fs::path work = fresh(c.lang);
        LocalServer server(GLORB_SERVER_EXE, (work / "server.db").string());
        ASSERT_GT(server.port(), 0) << server.first_line();

        // A new game's first save (stored at the login, under the first hub's scene), then
        // 100,000 gems, both outputs at level 5 (1,250 an hour), 10 AP spent on attack, the hub
        // open and every tutorial scene seen.
        fs::path login = work / "login.script";
        std::ofstream(login) << "wait-pic btn_start 40\ntap-pic btn_start\nwait-text \""
                             << (std::string(c.lang) == "en" ? "Where am I?" : "這裡是哪裡？") << "\" 120\nsave-dump\n";
        auto first = play(login, c.device_lang, work, server.base_url());
        ASSERT_EQ(first.code, 0) << first.output;
        std::string dump = last_dump(first.output);
        dump = with_key(dump, "gem_num", whole(100000));
        dump = with_key(dump, "gem_num_verify", whole(core::verify_code(100000)));
        for (const char* k : {"coin_produce_lv", "exp_produce_lv"}) {
            dump = with_key(dump, k, whole(5));
            dump = with_key(dump, std::string(k) + "_verify", whole(core::verify_code(5)));
        }
        dump = with_key(dump, "new_event_arr", ints(std::vector<int64_t>(18, 1)));
        dump = with_key(dump, "sp_event_arr", ints({0, 1, 0}));
        dump = std::regex_replace(dump, std::regex("\"atk\":\\{\"type\":\"integer\",\"value\":300\\},\"atk_verify\":\\{\"type\":\"integer\",\"value\":-?[0-9]+\\}"),
                                  "\"atk\":{\"type\":\"integer\",\"value\":350},\"atk_verify\":{\"type\":\"integer\",\"value\":" +
                                      std::to_string(core::verify_code(350)) + "}");
        ASSERT_EQ(hero_of(dump, "atk"), 350);
        std::ofstream(work / "gems.json") << dump;

        auto r = play(prepared("shop_" + std::string(c.lang) + ".script", work), c.device_lang, work,
                      server.base_url(), " --load-dump " + quote((work / "gems.json").string()));
        ASSERT_EQ(r.code, 0) << r.output;
        const auto d = dumps_of(r.output);
        ASSERT_EQ(d.size(), 19u) << r.output;

        // Each step in the shop against the one before: what it cost, what it gave.
        const struct {
            const char* what;
            int64_t price;
            int row;                      // item bought, 0 none
            std::vector<size_t> skills;   // rows of the skill shop bought
        } steps[] = {{"coin pack", 1000, 1, {}},       {"experience pack", 1000, 2, {}},
                     {"ATK stones", 1000, 3, {}},      {"DEF stones", 1000, 4, {}},
                     {"HP stones", 1000, 5, {}},       {"pearl", 5000, 6, {}},
                     {"AP reset", 3000, 7, {}},        {"skill slot", 3000, 8, {}},
                     {"refused slot", 0, 0, {}},       {"AP per level", 12000, 14, {}},
                     {"coin bonus", 5000, 15, {}},     {"experience bonus", 5000, 16, {}},
                     {"a shop skill", 10000, 0, {1}},  {"four more", 40000, 0, {2, 3, 4, 5}},
                     {"panel again", 0, 0, {}}};
        EXPECT_EQ(number_of(d[0], "gem_num"), 100000) << "nothing bought yet";
        EXPECT_EQ(hero_of(d[0], "max_skill_2"), 3);
        for (size_t i = 1; i <= std::size(steps); ++i) {
            const auto& s = steps[i - 1];
            SCOPED_TRACE(s.what);
            const std::string &was = d[i - 1], &now = d[i];
            EXPECT_EQ(number_of(now, "gem_num"), number_of(was, "gem_num") - s.price);
            for (size_t row = 1; row <= 16; ++row)
                EXPECT_EQ(flag(now, "shop_item_stat_arr", row), int(row) == s.row ? 1 : flag(was, "shop_item_stat_arr", row));
            for (size_t row = 1; row <= 9; ++row) {
                const bool bought = std::find(s.skills.begin(), s.skills.end(), row) != s.skills.end();
                EXPECT_EQ(flag(now, "shop_skill_stat_arr", row), bought ? 1 : flag(was, "shop_skill_stat_arr", row));
                if (bought) {
                    EXPECT_EQ(skill_state(now, shop_skill_ids[row]), "off new");
                }
            }
            EXPECT_EQ(number_of(now, "coin_num"), number_of(was, "coin_num") + (s.row == 1 ? 5000 : 0));
            const auto [lv, exp] = s.row == 2
                                       ? levelled(hero_of(was, "lv"), hero_of(was, "expp") + 5000, hero_of(was, "max_lv"))
                                       : std::pair{hero_of(was, "lv"), hero_of(was, "expp")};
            EXPECT_EQ(hero_of(now, "lv"), lv);
            EXPECT_EQ(hero_of(now, "expp"), exp);
            for (int k = 1; k <= 3; ++k) EXPECT_EQ(stones(now, k), stones(was, k) + (s.row == k + 2 ? 10 : 0));
            EXPECT_EQ(number_of(now, "shop_pearl_num"), number_of(was, "shop_pearl_num") + (s.row == 6 ? 1 : 0));
            EXPECT_EQ(hero_of(now, "atk"), s.row == 7 ? 300 : hero_of(was, "atk"));
            EXPECT_EQ(hero_of(now, "ap"),
                      hero_of(was, "ap") + (s.row == 7 ? 10 : 0) + (s.row == 2 ? 3 * (lv - hero_of(was, "lv")) : 0));
            EXPECT_EQ(hero_of(now, "max_skill_2"), hero_of(was, "max_skill_2") + (s.row == 8 ? 1 : 0));
            EXPECT_EQ(number_of(now, "ap_bonus"), number_of(was, "ap_bonus") + (s.row == 14 ? 1 : 0));
            EXPECT_EQ(number_of(now, "battle_coin_bonus"),
                      number_of(was, "battle_coin_bonus") + (s.row == 15 ? 40 : 0));
            EXPECT_EQ(number_of(now, "battle_exp_bonus"), number_of(was, "battle_exp_bonus") + (s.row == 16 ? 40 : 0));
        }

        // The bought-skill list: the first switched on (its new mark gone with the look), then
        // three more up to the four slots; the fifth refused, only its mark cleared.
        const struct {
            const char* what;
            std::vector<const char*> states;  // skills 75 to 79
        } lists[] = {
            {"first on", {"on seen", "off new", "off new", "off new", "off new"}},
            {"four on, the fifth refused", {"on seen", "on seen", "on seen", "on seen", "off seen"}},
            {"back at the hub", {"on seen", "on seen", "on seen", "on seen", "off seen"}},
        };
        for (size_t i = 0; i < std::size(lists); ++i) {
            SCOPED_TRACE(lists[i].what);
            const std::string& now = d[16 + i];
            for (int32_t id = 75; id <= 79; ++id) EXPECT_EQ(skill_state(now, id), lists[i].states[size_t(id - 75)]) << id;
            EXPECT_EQ(number_of(now, "gem_num"), number_of(d[15], "gem_num"));
            EXPECT_EQ(hero_of(now, "max_skill_2"), 4);
        }
        // Twelve items and five skills bought, each with its sound; four switches, one refusal.
        auto count = [&](const std::string& what) {
            size_t n = 0;
            for (size_t at = r.output.find(what); at != std::string::npos; at = r.output.find(what, at + 1)) ++n;
            return n;
        };
        EXPECT_EQ(count("effect sud_manyhappen"), 16u) << r.output;
        EXPECT_EQ(count("effect sud_happen "), 4u) << r.output;
        EXPECT_EQ(count("effect sud_forbid"), 1u) << r.output;
    }
}

}  // namespace
