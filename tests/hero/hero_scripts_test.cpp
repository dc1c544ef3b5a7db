// The evolution, form and rebirth screens as a player meets them: the real binary, headless and
// --fast, against the real local server, in both languages, each step started from the save the
// one before left (edited to the progress the step needs) so that the run stays short: the first
// visit to the evolution screen that opens the hub, battles to level 20 and a second evolution, a
// form changed, a rebirth at the cap. Each save-dump agrees with the rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "core/verify.h"
#include "tests/support/headless_game.h"
#include "tests/support/local_server.h"
#include "tests/support/save_dump.h"

namespace {

namespace fs = std::filesystem;
using test_support::quote;
using Ints = std::vector<int64_t>;

fs::path shots() { return test_support::screens_dir("hero"); }

// The committed script with @DIR@ naming the screenshot folder.
fs::path prepared(const std::string& name, const fs::path& work) {
    return test_support::prepared_script("hero", name, work, shots());
}

// A save-dump: one top-level key a line, `  "key":TYPED` and a comma but on the last.
class Dump {
public:
    explicit Dump(std::string text = "") : text_(std::move(text)) {}
    const std::string& text() const { return text_; }
    bool empty() const { return text_.empty(); }

    // The typed value of a top-level key, "" when absent.
    std::string typed(const std::string& key) const { return test_support::key_of(text_, key); }
    Dump with(const std::string& key, const std::string& typed) const {
        return Dump(test_support::with_key(text_, key, typed));
    }
    // A protected whole number with its check value.
    Dump held(const std::string& key, int64_t v) const {
        return with(key, whole(v)).with(key + "_verify", whole(core::verify_code(double(v))));
    }
    int64_t number(const std::string& key) const { return first_value(typed(key)); }
    Ints ints(const std::string& key) const { return values(typed(key)); }

    // The hero record's fields.
    int64_t hero(const std::string& field) const { return first_value(field_of(typed("glorb"), field)); }
    Dump with_hero(const std::string& field, const std::string& v) const {
        std::string g = typed("glorb");
        const std::regex re("\"" + field + "\":\\{\"type\":\"[a-z]+\",\"value\":[^}]*\\}");
        return with("glorb", std::regex_replace(g, re, "\"" + field + "\":" + v,
                                                std::regex_constants::format_first_only));
    }
    Dump held_hero(const std::string& field, int64_t v) const {
        return with_hero(field, whole(v)).with_hero(field + "_verify", whole(core::verify_code(double(v))));
    }
    // The skill ids of the hero's list, placeholder first.
    Ints skills() const { return all_of(typed("glorb"), "idd"); }
    // The serials of a stone list, placeholder first.
    Ints serials(int kind) const { return all_of(typed("eq_" + std::to_string(kind)), "no"); }

    static std::string whole(int64_t v) { return test_support::whole(v); }
    static std::string flag(bool b) { return std::string(R"({"type":"boolean","value":)") + (b ? "true" : "false") + "}"; }
    static std::string list(const std::vector<std::string>& typed) {
        std::string s = R"({"type":"array","value":[)";
        for (size_t i = 0; i < typed.size(); ++i) s += (i ? "," : "") + typed[i];
        return s + "]}";
    }
    static std::string int_list(const Ints& v) { return test_support::ints(v); }
    static std::string flag_list(const std::vector<bool>& v) {
        std::vector<std::string> t;
        for (bool x : v) t.push_back(flag(x));
        return list(t);
    }

private:
    static std::string field_of(const std::string& record, const std::string& field) {
        std::smatch m;
        const std::regex re("\"" + field + "\":(\\{\"type\":\"[a-z]+\",\"value\":[^}]*\\})");
        return std::regex_search(record, m, re) ? m[1].str() : "";
    }
    static int64_t first_value(const std::string& typed) {
        const Ints v = values(typed);
        return v.empty() ? INT64_MIN : v[0];
    }
    // Every whole number or flag (1/0) held in a typed value, in order.
    static Ints values(const std::string& typed) {
        Ints out;
        const std::regex re("\"value\":(-?[0-9]+(\\.[0-9]+)?|true|false)");
        for (auto it = std::sregex_iterator(typed.begin(), typed.end(), re); it != std::sregex_iterator(); ++it) {
            const std::string v = (*it)[1].str();
            out.push_back(v == "true" ? 1 : v == "false" ? 0 : int64_t(std::stod(v)));
        }
        return out;
    }
    static Ints all_of(const std::string& typed, const std::string& field) {
        Ints out;
        const std::regex re("\"" + field + "\":\\{\"type\":\"integer\",\"value\":(-?[0-9]+)\\}");
        for (auto it = std::sregex_iterator(typed.begin(), typed.end(), re); it != std::sregex_iterator(); ++it)
            out.push_back(std::stoll((*it)[1].str()));
        return out;
    }

    std::string text_;
};

// A stone record as the save holds it: one effect of level 5.
std::string stone(int kind, int no, int lv, bool pearl) {
    const int effect = kind == 1 ? 1 : kind == 2 ? 7 : 12;
    const std::string w = Dump::whole(kind), n = Dump::whole(no), l = Dump::whole(lv);
    return std::string(R"({"type":"object","value":{"idd":)") + w + R"(,"no":)" + n +
           R"(,"namee":{"type":"string","value":"Stone )" + std::to_string(no) + R"("},"lv":)" + l +
           R"(,"num":)" + l + R"(,"effect_arr":)" + Dump::int_list({0, effect}) +
           R"(,"effect_lv_arr":)" + Dump::int_list({0, 5}) +
           R"(,"effect_num_arr":{"type":"array","value":[{"type":"number","value":0},{"type":"number","value":5}]})" +
           R"(,"pic":{"type":"number","value":1},"new_yn":)" + Dump::flag(false) +
           R"(,"lock_yn":)" + Dump::flag(no % 2 == 0) + R"(,"isekai_yn":)" + Dump::flag(pearl) + "}}";
}

// Dump of the last save-dump in a run's output.
Dump last_dump(const std::string& output) { return Dump(test_support::last_dump(output)); }

class Hero_scripts : public ::testing::TestWithParam<test_support::Device_language> {
protected:
    void SetUp() override {
        work = test_support::fresh_work("hero_" + std::string(GetParam().lang));
        server = std::make_unique<test_support::LocalServer>(GLORB_SERVER_EXE, (work / "server.db").string());
        ASSERT_GT(server->port(), 0) << server->first_line();
    }
    void TearDown() override {
        server.reset();
        fs::remove_all(work);
    }

    // Runs a script from the given save (none: the save on disk); the run's last dump.
    Dump play(const fs::path& script, const Dump& from = Dump()) {
        std::string extra;
        if (!from.empty()) {
            const fs::path f = work / ("from_" + script.filename().string() + ".json");
            std::ofstream(f) << from.text();
            extra = " --load-dump " + quote(f.string());
        }
        auto r = test_support::Headless_game{GetParam().device_lang, 4, work / "data", server->base_url()}.play(
            script, extra);
        EXPECT_EQ(r.code, 0) << script.filename() << "\n" << r.output;
        return last_dump(r.output);
    }
    fs::path script(const std::string& step) {
        return prepared(step + "_" + std::string(GetParam().lang) + ".script", work);
    }

    fs::path work;
    std::unique_ptr<test_support::LocalServer> server;
};

TEST_P(Hero_scripts, FirstEvolutionToARebirthAtTheCap) {
    // A new game's first save, taken on its first rest page (under the page's first scene).
    const fs::path login = work / "login.script";
    std::ofstream(login) << "wait-pic btn_start 40\ntap-pic btn_start\nstep 120\nsave-dump\n";
    const Dump fresh = play(login);
    ASSERT_FALSE(fresh.empty());
    ASSERT_EQ(fresh.number("login_times"), 1);
    ASSERT_EQ(fresh.ints("sp_event_arr"), (Ints{0, 0, 0}));

    // The first rest page's scenes seen: the gate, the first visit, the first evolution.
    Ints events(18, 0);
    events[2] = events[14] = 1;
    const Dump first = play(script("evo_first"), fresh.with("new_event_arr", Dump::int_list(events)));
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.ints("sp_event_arr"), (Ints{0, 1, 0})) << "the hub is open";
    const Ints seen = first.ints("new_event_arr");
    ASSERT_EQ(seen.size(), 18u);
    EXPECT_EQ(seen[3], 1) << "the gate's scene";
    EXPECT_EQ(seen[4], 1) << "the evolution screen's scene";
    EXPECT_EQ(seen[5], 1) << "the scene on the way back";
    EXPECT_EQ(first.hero("tier"), 1);
    EXPECT_EQ(first.hero("max_tier"), 1);
    EXPECT_EQ(first.skills(), (Ints{0, 6, 62})) << "tier 1, way 1";
    EXPECT_EQ(first.hero("lv"), 1);
    EXPECT_EQ(first.number("black_yn"), 0);

    // One win short of level 20: the battle levels the hero, the retreat brings the hub back with
    // the evolution due, and the second row takes tier 2's second way.
    Ints seen_battle = seen;
    seen_battle[6] = 1;  // the first battle page's scene
    const Dump second = play(script("evo_second"), first.held_hero("lv", 19)
                                                       .with_hero("expp", R"({"type":"number","value":72150})")
                                                       .with_hero("expp_verify", Dump::whole(core::verify_code(72150.0)))
                                                       .with("new_event_arr", Dump::int_list(seen_battle)));
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second.hero("lv"), 20);
    EXPECT_EQ(second.hero("expp"), 50) << "72,150 + 100 for the level-1 enemy - 72,200 for level 19";
    EXPECT_EQ(second.hero("ap"), 3);
    EXPECT_EQ(second.hero("tier"), 2);
    EXPECT_EQ(second.hero("max_tier"), 2);
    EXPECT_EQ(second.skills(), (Ints{0, 6, 62, 34, 71})) << "tier 2, way 2: no kind held";
    EXPECT_GE(second.number("enemy_lv"), 2);
    EXPECT_EQ(second.number("black_yn"), 0);

    // Best level 200: forms 2 and 3 open and new; the third put on.
    Ints seen_forms = second.ints("new_event_arr");
    ASSERT_EQ(seen_forms.size(), 18u);
    seen_forms[9] = 0;
    std::vector<bool> open(16, false), fresh_marks(16, true);
    open[1] = open[2] = open[3] = true;
    fresh_marks[1] = false;
    const Dump form = play(script("form"), second.held("enemy_max_lv", 200)
                                               .with("glorb_type_open_yn_arr", Dump::flag_list(open))
                                               .with("glorb_type_open_new_yn_arr", Dump::flag_list(fresh_marks))
                                               .with("new_event_arr", Dump::int_list(seen_forms)));
    ASSERT_FALSE(form.empty());
    EXPECT_EQ(form.hero("typee"), 3);
    const Ints marks = form.ints("glorb_type_open_new_yn_arr");
    ASSERT_EQ(marks.size(), 16u);
    EXPECT_EQ(marks[2], 0) << "tapped: seen";
    EXPECT_EQ(marks[3], 0);
    EXPECT_EQ(marks[4], 1) << "locked forms keep their mark";
    EXPECT_EQ(form.ints("new_event_arr")[9], 1);

    // Level 40 of 40 with 117 points (17 unspent, 100 on HP), a bought skill and stones: ATK
    // stones 2-4 with pearls on 3 and 4 and 4 worn, DEF stone 2 worn without a pearl, HP stone 2
    // with a pearl and not worn.
    std::string skills = form.typed("glorb");
    const std::string bought = R"({"type":"object","value":{"idd":)" + Dump::whole(80) + R"(,"verifyy":)" +
                               Dump::whole(core::verify_code(80)) + R"(,"active_yn":)" + Dump::flag(true) +
                               R"(,"new_yn":)" + Dump::flag(false) + "}}";
    const size_t list_end = skills.find("]}", skills.find("\"skill_arr\""));
    ASSERT_NE(list_end, std::string::npos);
    skills.insert(list_end, "," + bought);
    const Dump capped = form.with("glorb", skills)
                            .held_hero("lv", 40)
                            .held_hero("max_lv", 40)
                            .held_hero("ap", 17)
                            .held_hero("max_hp", 8000)
                            .with_hero("eq_1", Dump::whole(4))
                            .with_hero("eq_2", Dump::whole(2))
                            .with_hero("eq_3", Dump::whole(0))
                            .with("eq_1", Dump::list({stone(1, 1, 1, false), stone(1, 2, 30, false),
                                                      stone(1, 3, 31, true), stone(1, 4, 32, true)}))
                            .with("eq_1_no", Dump::whole(4))
                            .with("eq_2", Dump::list({stone(2, 1, 1, false), stone(2, 2, 33, false)}))
                            .with("eq_2_no", Dump::whole(2))
                            .with("eq_3", Dump::list({stone(3, 1, 1, false), stone(3, 2, 34, true)}))
                            .with("eq_3_no", Dump::whole(2));
    ASSERT_EQ(capped.skills(), (Ints{0, 6, 62, 34, 71, 80}));
    const Dump reborn = play(script("reborn"), capped);
    ASSERT_FALSE(reborn.empty());
    EXPECT_EQ(reborn.hero("lv"), 1);
    EXPECT_EQ(reborn.hero("max_lv"), 60);
    EXPECT_EQ(reborn.hero("reborn_times"), 1);
    EXPECT_EQ(reborn.hero("reserved_ap"), 5);
    EXPECT_EQ(reborn.hero("ap"), 5);
    EXPECT_EQ(reborn.hero("max_hp"), 3000);
    EXPECT_EQ(reborn.hero("tier"), 0);
    EXPECT_EQ(reborn.hero("max_tier"), 2);
    EXPECT_EQ(reborn.hero("typee"), 3);
    EXPECT_EQ(reborn.skills(), (Ints{0, 80})) << "only the bought skill";
    EXPECT_EQ(reborn.number("enemy_lv"), 1);
    EXPECT_EQ(reborn.number("enemy_lose_lv"), 1);
    EXPECT_EQ(reborn.number("enemy_max_lv"), 200);
    EXPECT_EQ(reborn.serials(1).size(), 3u);
    EXPECT_EQ(reborn.serials(1).back(), 2);
    EXPECT_EQ(reborn.number("eq_1_no"), 2);
    EXPECT_EQ(reborn.hero("eq_1"), 2) << "the worn pearl stone, renumbered";
    EXPECT_EQ(reborn.serials(2).size(), 1u);
    EXPECT_EQ(reborn.number("eq_2_no"), 0);
    EXPECT_EQ(reborn.hero("eq_2"), 0);
    EXPECT_EQ(reborn.serials(3).size(), 2u);
    EXPECT_EQ(reborn.serials(3).back(), 1);
    EXPECT_EQ(reborn.number("eq_3_no"), 1);
    EXPECT_EQ(reborn.hero("eq_3"), 0);
    EXPECT_EQ(reborn.number("black_yn"), 0);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, Hero_scripts,
                         ::testing::ValuesIn(test_support::both_languages), test_support::language_name);

}  // namespace
