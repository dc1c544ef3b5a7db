// The stone inventories as a player meets them: the real binary, headless and --fast, against
// the real local server, in both languages, from a save with gems, pearls and stones of every
// kind, one of them from a damaged save. The best stone of each kind equipped from the hub's
// slots, the hub's figures after each, the damaged stone opened and sold; then one stone locked,
// one pearl-marked and Sell all. Each save-dump agrees with the model.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/data.h"
#include "core/lang.h"
#include "core/main.h"
#include "core/verify.h"
#include "eq_fixture.h"
#include "platform/value_json.h"
#include "tests/support/headless_game.h"
#include "tests/support/local_server.h"
#include "tests/support/memory_slot.h"
#include "tests/support/save_dump.h"

namespace {

namespace fs = std::filesystem;
using test_support::quote;
using Strings = std::vector<std::string>;

// One save-dump read back into a slot.
struct Dump {
    Memory_slot slot;
    explicit Dump(const std::string& text) {
        std::string error;
        // The dump ends at its closing brace; what the script prints after it is not part of it.
        const size_t end = text.rfind("}}");
        EXPECT_TRUE(plat::slot_from_json(text.substr(0, end == std::string::npos ? 0 : end + 2), slot, error))
            << error;
    }
    c_glorb hero() const { return slot.get("glorb") ? c_glorb::from_value(*slot.get("glorb")) : c_glorb{}; }
    std::vector<c_eq> stones(const char* key) const {
        return slot.get(key) ? list_from_value<c_eq>(*slot.get(key)) : std::vector<c_eq>{};
    }
    double number(const char* key) const { return slot.get(key) ? slot.get(key)->as_number() : -1; }
};

// Levels of the stones proper of a list, in order.
std::vector<int32_t> levels(const std::vector<c_eq>& list) {
    std::vector<int32_t> out;
    for (size_t i = 1; i < list.size(); ++i) out.push_back(list[i].lv);
    return out;
}
const c_eq* by_level(const std::vector<c_eq>& list, int32_t lv) {
    for (size_t i = 1; i < list.size(); ++i)
        if (list[i].lv == lv) return &list[i];
    return nullptr;
}

// The starting save, made by the model itself: the hub open, every scene seen but the stones',
// 5,000 gems, 3 pearls, 1,000 coins, and 20 stones of each kind whose best (by level) has the
// bonus effect of its stat at level 10: ATK 120 on page 2 (300 x 110 % + 120 = 450), DEF 90
// (300 x 110 % + 90 = 420) and HP 60 (3000 x 110 % + 600 = 3900) on page 1; some are new. The
// DEF stones end with one from a damaged save.
std::string starting_save(int lang) {
    test_support::reset_world(lang);
    Main::new_event_arr.assign(18, 1);
    Main::new_event_arr[0] = 0;
    Main::new_event_arr[10] = 0;
    Main::sp_event_arr[1] = 1;
    Shop::gem_num = 5000;
    Shop::gem_num_verify = core::verify_code(5000);
    Shop::shop_pearl_num = 3;
    Shop::shop_pearl_num_verify = core::verify_code(3);
    const struct {
        int32_t best_lv, best_entry, bonus, other;
    } kinds[] = {{120, 17, 5, 3}, {90, 3, 11, 10}, {60, 9, 14, 15}};
    for (int32_t k = 1; k <= 3; ++k) {
        auto& list = *Eq::eq_arr(k);
        list.resize(1);
        const auto& d = kinds[k - 1];
        for (int32_t i = 1; i <= 20; ++i) {
            const int32_t lv = i == d.best_entry ? d.best_lv : 10 + i;
            c_eq s = i == d.best_entry ? eq_test::stone(k, i + 1, lv, {{d.bonus, 10, Eq::effect_value(d.bonus, 10)}})
                                       : eq_test::stone(k, i + 1, lv, {{d.other, 2, Eq::effect_value(d.other, 2)}});
            if (i == d.best_entry) {
                s.effect_arr.insert(s.effect_arr.end(), {k == 1 ? 1 : k == 2 ? 8 : 12, k == 1 ? 2 : k == 2 ? 9 : 13});
                s.effect_lv_arr.insert(s.effect_lv_arr.end(), {5, 3});
                s.effect_num_arr.insert(s.effect_num_arr.end(), {1, 1});
                s.pic = 3;
            }
            s.num = k == 3 ? 10 * lv : lv;
            s.namee = (k == 1 ? Lang::text_eq_stone_1 : k == 2 ? Lang::text_eq_stone_2 : Lang::text_eq_stone_3) +
                      " Lv " + std::to_string(lv);
            s.new_yn = i % 3 == 2 || i == d.best_entry;
            list.push_back(s);
        }
    }
    // A damaged save's DEF stone, last on page 2: a picture number, a level, effect ids and an
    // effect level outside their tables, and fewer values than ids.
    c_eq bad = eq_test::stone(2, 22, -3);
    bad.namee = Lang::text_eq_stone_2 + " Lv -3";
    bad.pic = 9;
    bad.effect_arr = {0, 0, 11, 99};
    bad.effect_lv_arr = {0, 5, 42};
    bad.effect_num_arr = {0, 1};
    Eq::eq_2_arr.push_back(bad);
    Eq::eq_1_no = Eq::eq_3_no = 21;
    Eq::eq_2_no = 22;
    Data::save_game_all(0);
    const std::string json = plat::slot_to_json(test_support::slot(0));
    test_support::reset_world(0);
    return json;
}

TEST(Stone_scripts, EquipLockPearlAndSellAllFromTheHubInBothLanguages) {
    for (const auto& c : test_support::both_languages) {
        SCOPED_TRACE(c.lang);
        const fs::path work = test_support::fresh_work("stones_" + std::string(c.lang));
        std::ofstream(work / "save.json") << starting_save(c.which_lang);
        const fs::path script = test_support::prepared_script(
            "equipment", "stones_" + std::string(c.lang) + ".script", work, test_support::screens_dir("equipment"));

        test_support::LocalServer server(GLORB_SERVER_EXE, (work / "server.db").string());
        ASSERT_GT(server.port(), 0) << server.first_line();
        auto r = test_support::Headless_game{c.device_lang, 5, work / "data", server.base_url()}.play(
            script, " --load-dump " + quote((work / "save.json").string()));
        ASSERT_EQ(r.code, 0) << r.output;
        const Strings d = test_support::dumps_of(r.output);
        ASSERT_EQ(d.size(), 7u) << r.output;

        // The best ATK stone equipped, its new mark cleared; the scene seen and saved.
        const Dump atk(d[0]);
        const auto atk_list = atk.stones("eq_1");
        ASSERT_TRUE(by_level(atk_list, 120));
        EXPECT_EQ(atk.hero().eq_1, by_level(atk_list, 120)->no);
        EXPECT_FALSE(by_level(atk_list, 120)->new_yn);
        EXPECT_EQ(atk.hero().eq_2, 0);
        ASSERT_TRUE(atk.slot.get("new_event_arr"));
        EXPECT_EQ(atk.slot.get("new_event_arr")->array().at(10).as_int(), 1);

        // The damaged stone sold for 20 coins like any other, the best DEF stone equipped.
        const Dump damaged(d[1]);
        EXPECT_FALSE(by_level(damaged.stones("eq_2"), -3));
        EXPECT_EQ(damaged.stones("eq_2").size(), 21u);
        EXPECT_EQ(damaged.number("coin_num"), atk.number("coin_num") + 20);
        ASSERT_TRUE(by_level(damaged.stones("eq_2"), 90));
        EXPECT_EQ(damaged.hero().eq_2, by_level(damaged.stones("eq_2"), 90)->no);

        // Each kind's best stone equipped.
        const Dump all(d[2]);
        EXPECT_EQ(all.hero().eq_1, by_level(all.stones("eq_1"), 120)->no);
        ASSERT_TRUE(by_level(all.stones("eq_2"), 90));
        EXPECT_EQ(all.hero().eq_2, by_level(all.stones("eq_2"), 90)->no);
        ASSERT_TRUE(by_level(all.stones("eq_3"), 60));
        EXPECT_EQ(all.hero().eq_3, by_level(all.stones("eq_3"), 60)->no);

        // One stone locked.
        const Dump locked(d[3]);
        ASSERT_TRUE(by_level(locked.stones("eq_1"), 15));
        EXPECT_TRUE(by_level(locked.stones("eq_1"), 15)->lock_yn);
        int locks = 0;
        for (const auto& s : locked.stones("eq_1")) locks += s.lock_yn;
        EXPECT_EQ(locks, 1);

        // One stone pearl-marked, one pearl spent.
        const Dump pearl(d[4]);
        ASSERT_TRUE(by_level(pearl.stones("eq_1"), 12));
        EXPECT_TRUE(by_level(pearl.stones("eq_1"), 12)->isekai_yn);
        EXPECT_EQ(pearl.number("shop_pearl_num"), 2);
        EXPECT_EQ(pearl.number("shop_pearl_num_verify"), core::verify_code(2));

        // Sell all kept the locked and the equipped stone, in order, and sold the other 18, the
        // pearl-marked one among them, for 20 coins each; the other kinds untouched.
        const Dump sold(d[5]);
        EXPECT_EQ(levels(sold.stones("eq_1")), (std::vector<int32_t>{15, 120}));
        EXPECT_EQ(sold.number("coin_num"), pearl.number("coin_num") + 18 * 20);
        EXPECT_EQ(sold.number("coin_verify"), core::verify_code(sold.number("coin_num")));
        EXPECT_EQ(sold.stones("eq_2").size(), 21u);  // less the damaged one
        EXPECT_EQ(sold.stones("eq_3").size(), 21u);
        EXPECT_EQ(sold.hero().eq_1, by_level(sold.stones("eq_1"), 120)->no);
        EXPECT_NE(r.output.find("effect sud_money"), std::string::npos) << r.output;
        // What the run ended with is what was saved.
        EXPECT_EQ(Dump(d[6]).stones("eq_1"), sold.stones("eq_1"));
    }
}

}  // namespace
