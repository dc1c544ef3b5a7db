// The cloud save's six arrays: a round trip onto a fresh game, what a download refuses whole,
// what a text may decode to, how an older build's shorter copy is completed and migrated, the
// reserved positions kept through a download, and the stored slot's packing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/base64url.h"
#include "core/cloud_save.h"
#include "core/data.h"
#include "core/func.h"
#include "core/lang.h"
#include "core/main.h"
#include "core/sud.h"
#include "model/enemy.h"
#include "model/eq.h"
#include "model/game_time.h"
#include "model/glorb.h"
#include "model/idle.h"
#include "model/shop.h"
#include "platform/amf3.h"
#include "platform/zlib_codec.h"
#include "tests/support/world.h"

namespace {

using plat::Value;
using plat::Value_array;

class Cloud_save_test : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::reset_world(0);
        Lang::which_lang = 1;  // a world without a language file has none
    }
    void TearDown() override { test_support::reset_world(0); }

    // A game well past the start: stones, gems, a changed hero and flags, with every level and
    // count of its own value, so that two of them taking each other's place shows.
    static void play_a_while() {
        for (int kind = 1; kind <= 3; ++kind)
            for (int k = 0; k < 8 + kind; ++k) Eq::create_eq(kind, 10 + k);
        Shop::add_gem(1234);
        Shop::add_gem(-234);
        Shop::add_coin(98765);
        Shop::add_shop_pearl_num(23);
        Shop::ap_bonus = 2, Shop::battle_coin_bonus = 3, Shop::battle_exp_bonus = 4;
        Idle::add_coin_produce_lv(31);
        Idle::add_exp_produce_lv(32);
        Idle::add_acc_coin_limit_lv(33);
        Idle::add_acc_exp_limit_lv(34);
        Idle::add_acc_coin(456);
        Idle::add_acc_exp(789);
        Glorb::glorb.lv = 17;
        Glorb::glorb.typee = 3;
        Main::new_event_arr[4] = 1;
        Main::rank_phase = 5;
        Main::check_code = 4321;
        Game_time::ad_time_arr[9] = 1;
        Game_time::autosave_sec = 1500;
        Data::autosave_yn = true;
        Enemy::set_enemy_lv(40);
        Enemy::set_enemy_max_lv(57);
        Enemy::enemy_lose_lv = 12;
        Lang::which_lang = 2;
        Sud::vocontrol_sound = 6;
        Sud::vocontrol_music = 7;
    }
    // What the save holds of the game, key by key.
    static std::map<std::string, Value> stored() {
        std::map<std::string, Value> out;
        for (const auto& k : test_support::slot(0).keys()) out[k] = test_support::slot(0).get(k)->deep_copy();
        return out;
    }
    static Cloud_save::Arrays through_text(const Cloud_save::Arrays& a) {
        auto back = Cloud_save::decode(Cloud_save::encode(a));
        EXPECT_TRUE(back);
        return back ? *back : Cloud_save::Arrays{};
    }
    static Value& at(Cloud_save::Arrays& a, size_t array, size_t pos) {
        return a[array - 1].array_mut()[pos];
    }
};

TEST_F(Cloud_save_test, ARoundTripOntoAFreshGameGivesEveryPositionBack) {
    play_a_while();
    Data::save_game_all(0);
    const std::map<std::string, Value> played = stored();
    // The serialiser widens ints past 29 bits to reals: compare in the form a copy arrives in.
    const Cloud_save::Arrays sent = through_text(Cloud_save::pack_game());
    test_support::reset_world(0);
    Lang::which_lang = 1;
    auto checked = Cloud_save::check(through_text(sent));
    ASSERT_TRUE(checked);
    Cloud_save::apply(*checked);
    const Cloud_save::Arrays again = through_text(Cloud_save::pack_game());
    for (size_t i = 0; i < Cloud_save::array_count; ++i)
        for (size_t p = 0; p < Cloud_save::sizes[i]; ++p)
            EXPECT_EQ(again[i].array()[p], sent[i].array()[p]) << "array " << i + 1 << " position " << p;
    EXPECT_EQ(Main::last_version_code(), Main::version_code());
    EXPECT_EQ(test_support::slot(0).get("eq_1")->array().size(), Eq::eq_1_arr.size()) << "the whole save written";
    EXPECT_GE(test_support::slot(0).flushes, 1);
    // Packing again would put back what a packer misplaced: the save shows each value in its field.
    const std::map<std::string, Value> downloaded = stored();
    for (const auto& [key, v] : played) {
        auto it = downloaded.find(key);
        ASSERT_NE(it, downloaded.end()) << key;
        EXPECT_EQ(it->second, v) << key;
    }
}

TEST_F(Cloud_save_test, ACopyOfTheWrongKindLengthOrRangeIsRefusedWhole) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    auto field = [](Value& record, const char* name) -> Value& {
        for (auto& [n, v] : record.fields_mut())
            if (n == name) return v;
        throw std::runtime_error(name);
    };
    auto drop = [](Value& record, const char* name) {
        std::erase_if(record.fields_mut(), [&](const auto& f) { return f.first == name; });
    };
    const struct {
        const char* name;
        std::function<void(Cloud_save::Arrays&)> spoil;
    } cases[] = {
        {"an array that is a number", [](auto& a) { a[2] = Value(5); }},
        {"an array longer than its layout", [](auto& a) { a[0].array_mut().resize(Cloud_save::sizes[0] + 1); }},
        {"language 3", [](auto& a) { at(a, 1, 0) = Value(3); }},
        {"effect volume 11", [](auto& a) { at(a, 1, 1) = Value(11); }},
        {"gems as text", [](auto& a) { at(a, 2, 0) = Value(std::string("lots")); }},
        {"gems with a fraction", [](auto& a) { at(a, 2, 0) = Value(2.5); }},
        {"coins not a number", [](auto& a) { at(a, 2, 2) = Value(std::nan("")); }},
        {"the coins' check value infinite", [](auto& a) { at(a, 2, 3) = Value(-inf); }},
        {"leave time infinite", [](auto& a) { at(a, 3, 4) = Value(inf); }},
        {"idle experience infinite", [](auto& a) { at(a, 4, 2) = Value(inf); }},
        {"hero experience infinite", [](auto& a) { at(a, 3, 2).set("expp", Value(inf)); }},
        {"an ad time infinite", [](auto& a) { at(a, 2, 15).array_mut()[0] = Value(inf); }},
        {"a stone effect infinite", [&](auto& a) {
             field(at(a, 5, 1).array_mut()[1], "effect_num_arr").array_mut()[1] = Value(inf);
         }},
        {"coins above the cap", [](auto& a) { at(a, 2, 2) = Value(1e13); }},
        {"tutorial flags longer than 18", [](auto& a) { at(a, 1, 5).array_mut().resize(19, Value(0)); }},
        {"a tutorial flag of 2", [](auto& a) { at(a, 1, 5).array_mut()[3] = Value(2); }},
        {"privacy consent 3", [](auto& a) { at(a, 2, 15).array_mut()[9] = Value(3.0); }},
        {"autosave seconds past the hour", [](auto& a) { at(a, 2, 13) = Value(3601); }},
        {"enemy level 0", [](auto& a) { at(a, 3, 0) = Value(0); }},
        {"the hero a list", [](auto& a) { at(a, 3, 2) = Value(Value_array{}); }},
        {"form 16", [](auto& a) { at(a, 3, 2).set("typee", Value(16)); }},
        {"hero level as text", [](auto& a) { at(a, 3, 2).set("lv", Value("9")); }},
        {"a skill id past the table", [](auto& a) {
             for (auto& [name, v] : at(a, 3, 2).fields_mut())
                 if (name == "skill_arr") v.array_mut()[0].set("idd", Value(83));
         }},
        {"form flags of numbers", [](auto& a) { at(a, 3, 3).array_mut()[2] = Value(1); }},
        {"idle coin level past its top", [](auto& a) { at(a, 4, 4) = Value(201); }},
        {"a stone of another kind", [](auto& a) { at(a, 5, 1).array_mut()[1].set("idd", Value(2)); }},
        {"a stone with effect 17", [](auto& a) {
             at(a, 6, 1).array_mut()[1].set("effect_arr", Value(Value_array{Value(0), Value(17)}));
             at(a, 6, 1).array_mut()[1].set("effect_lv_arr", Value(Value_array{Value(0), Value(1)}));
             at(a, 6, 1).array_mut()[1].set("effect_num_arr", Value(Value_array{Value(0), Value(1.0)}));
         }},
        {"a stone with lists out of step", [](auto& a) {
             at(a, 5, 3).array_mut()[1].set("effect_lv_arr", Value(Value_array{Value(0)}));
         }},
        {"a stone list without its placeholder", [](auto& a) { at(a, 5, 1) = Value(Value_array{}); }},
        {"written by a newer build", [](auto& a) { at(a, 1, 9) = Value(Main::version_num_3 + 1); }},
        // A copy of this build lacks nothing: filling it in would start the hero over.
        {"array 3 cut to two positions", [](auto& a) { a[2].array_mut().resize(2); }},
        {"a position undefined", [](auto& a) { at(a, 4, 6) = Value(); }},
        {"tutorial flags cut short", [](auto& a) { at(a, 1, 5).array_mut().resize(10); }},
        {"the hero without its tier", [&](auto& a) { drop(at(a, 3, 2), "tier"); }},
        {"a skill without its id", [&](auto& a) { drop(field(at(a, 3, 2), "skill_arr").array_mut()[0], "idd"); }},
        {"a stone without its mark", [&](auto& a) { drop(at(a, 6, 1).array_mut()[1], "isekai_yn"); }},
        {"array 1 without the build", [](auto& a) { a[0].array_mut().resize(7); }},
        // What a copy may hold.
        {"a stone list past a million", [](auto& a) {
             auto& stones = at(a, 5, 3).array_mut();
             stones.resize(Cloud_save::max_stones + 2, stones[1]);  // one record, shared
         }},
        {"a stone name past its length", [](auto& a) {
             at(a, 5, 1).array_mut()[1].set("namee", Value(std::string(Cloud_save::max_name_bytes + 1, 'x')));
         }},
        {"a skill list past its length", [&](auto& a) {
             auto& skills = field(at(a, 3, 2), "skill_arr").array_mut();
             skills.resize(Cloud_save::max_skills + 2, skills[0]);
         }},
        {"a reserved list past its entries", [](auto& a) {
             at(a, 2, 11) = Value(Value_array(Cloud_save::reserved_max_values + 1));
         }},
        {"the reserved lists together past their entries", [](auto& a) {
             at(a, 6, 2) = Value(Value_array(Cloud_save::reserved_max_values / 2 + 1));
             at(a, 6, 3) = Value(Value_array(Cloud_save::reserved_max_values / 2 + 1));
         }},
        {"a reserved list past its bytes", [](auto& a) {
             at(a, 6, 3) = Value(Value_array{Value(std::string(Cloud_save::reserved_max_bytes + 1, 'x'))});
         }},
    };
    for (int k = 0; k < 3; ++k) Eq::create_eq(1 + k, 20);
    const Cloud_save::Arrays good = through_text(Cloud_save::pack_game());
    std::string why_good;
    ASSERT_TRUE(Cloud_save::check(good, &why_good)) << why_good;
    for (const auto& c : cases) {
        Cloud_save::Arrays a = through_text(good);
        c.spoil(a);
        std::string why;
        EXPECT_FALSE(Cloud_save::check(a, &why)) << c.name;
    }
}

// The cloud text of an array holding a string of random bytes, which deflate cannot pack, then a
// list of nulls, then references to that list: the string buys a text the room its references
// then ask for.
std::string text_of_references(size_t random_bytes, size_t nulls, size_t references) {
    // The serialiser writes no references: the head of an array of as many entries, then its
    // first two entries, then the references by hand.
    const size_t entries = 2 + references;
    std::vector<uint8_t> amf = plat::amf3::encode(Value(Value_array(entries)));
    amf.resize(amf.size() - entries);
    std::string random;
    uint32_t x = 11;
    for (size_t k = 0; k < random_bytes; ++k) random += char((x = x * 1103515245u + 12345u) >> 24);
    for (const Value& v : {Value(random), Value(Value_array(nulls, Value(plat::Null{})))}) {
        std::vector<uint8_t> bytes = plat::amf3::encode(v);
        amf.insert(amf.end(), bytes.begin(), bytes.end());
    }
    for (size_t k = 0; k < references; ++k) amf.insert(amf.end(), {0x09, 0x02});  // the list
    return Base64url::encodeByteArray(plat::zlib::compress(amf));
}

TEST_F(Cloud_save_test, TextsThatAreNoCloudTextOfAnArrayDecodeToNothing) {
    const Cloud_save::Texts good = Cloud_save::encode(Cloud_save::pack_game());
    const struct {
        const char* name;
        std::function<void(Cloud_save::Texts&)> spoil;
    } cases[] = {
        {"one text empty", [](auto& t) { t[3].clear(); }},
        {"one text cut short", [](auto& t) { t[4] = t[4].substr(0, t[4].size() / 2); }},
        {"one text damaged inside", [](auto& t) { t[2][t[2].size() / 2] ^= 0x05; }},
        {"not base64url", [](auto& t) { t[0] = "%%%%"; }},
        {"a number, not an array", [](auto& t) { t[1] = Func::trans_arr_to_base64url(Value(7)); }},
        // A few compressed bytes cannot ask for much. A megabyte of zeros after the array
        // packs into a kilobyte.
        {"serialised bytes far past what it carried", [](auto& t) {
             std::vector<uint8_t> bytes = plat::amf3::encode(Value(Value_array{Value(1)}));
             bytes.resize(bytes.size() + (size_t(1) << 20));
             t[5] = Base64url::encodeByteArray(plat::zlib::compress(bytes));
         }},
        // 200,000 values, undefined but for a true at random one in 40: about 25 to 1.
        {"values far past what it carried", [](auto& t) {
             Value_array items(200000);
             uint32_t x = 1;
             for (auto& e : items)
                 if (((x = x * 1103515245u + 12345u) >> 16) % 40 == 0) e = Value(true);
             t[1] = Func::trans_arr_to_base64url(Value(std::move(items)));
         }},
        // One kilobyte of text sent once and referred to 2,000 times: two megabytes of text.
        {"text far past what it carried", [](auto& t) {
             std::string line;
             uint32_t x = 7;
             for (int k = 0; k < 1000; ++k) line += char('a' + (x = x * 1103515245u + 12345u) % 26);
             t[2] = Func::trans_arr_to_base64url(Value(Value_array(2000, Value(line))));
         }},
        // Under 2 MB of text, 1.5 MB of it carried, asking for 23 million values: some 900 MB.
        {"one text whose references ask for more than a copy may hold", [](auto& t) {
             t[4] = text_of_references(1500000, 1000000, 22);
         }},
        // Each text alone may decode; together they ask for more than one copy may hold.
        {"six texts whose references together ask for more than a copy may hold", [](auto& t) {
             for (auto& text : t) text = text_of_references(250000, 100000, 29);
         }},
    };
    for (const auto& c : cases) {
        Cloud_save::Texts t = good;
        c.spoil(t);
        EXPECT_FALSE(Cloud_save::decode(t)) << c.name;
    }
    EXPECT_TRUE(Func::trans_base64url_to_arr(text_of_references(250000, 100000, 29)))
        << "one of the six alone";
}

TEST_F(Cloud_save_test, TheStonesOfTwoWeeksOfBattleLeftUnsoldComeThrough) {
    // 60,000 attack and 60,000 defence stones: array 5 serialises to some 11 MB.
    for (int k = 0; k < 60000; ++k) Eq::create_eq(1, 300), Eq::create_eq(2, 300);
    auto back = Cloud_save::decode(Cloud_save::encode(Cloud_save::pack_game()));
    ASSERT_TRUE(back);
    std::string why;
    auto checked = Cloud_save::check(*back, &why);
    ASSERT_TRUE(checked) << why;
    EXPECT_EQ((*checked)[4].array()[3].array().size(), Eq::eq_2_arr.size());
}

TEST_F(Cloud_save_test, AnOlderBuildsShorterCopyIsCompletedWithNewGameValuesThenMigrated) {
    Cloud_save::Arrays a = through_text(Cloud_save::pack_game());
    // Build 1.1.5: array 3 without the best and defeat levels and the new-form marks, the hero
    // without kept points, fewer tutorial flags.
    at(a, 1, 7) = Value(1), at(a, 1, 8) = Value(1), at(a, 1, 9) = Value(5);
    at(a, 1, 5).array_mut().resize(10);
    a[2].array_mut().resize(5);
    at(a, 3, 0) = Value(250);
    auto& hero = at(a, 3, 2).fields_mut();
    std::erase_if(hero, [](const auto& f) { return f.first.rfind("reserved_ap", 0) == 0; });
    auto checked = Cloud_save::check(a);
    ASSERT_TRUE(checked);
    Cloud_save::apply(*checked);
    EXPECT_EQ(Enemy::enemy_lv, 250);
    EXPECT_EQ(Enemy::enemy_max_lv, 1) << "migrated from before 1.1.6";
    EXPECT_EQ(Enemy::enemy_lose_lv, 1);
    EXPECT_EQ(Glorb::glorb.reserved_ap, 0);
    EXPECT_EQ(Main::new_event_arr.size(), 18u);
    ASSERT_EQ(Glorb::glorb_type_open_new_yn_arr.size(), 16u);
    EXPECT_TRUE(Glorb::glorb_type_open_new_yn_arr[2]) << "the marks the 1.1.11 migration sets";
    EXPECT_EQ(test_support::slot(0).get("version_num_3")->as_int(), Main::version_num_3)
        << "the slot names this build afterwards";
}

TEST_F(Cloud_save_test, ReservedPositionsAndTheAutosaveSwitchComeThroughADownload) {
    const struct {
        double switch_value;
        bool on;
    } cases[] = {{1, true}, {0, false}, {2, false}};
    for (const auto& c : cases) {
        Cloud_save::Arrays a = through_text(Cloud_save::pack_game());
        at(a, 2, 4) = Value(41);
        at(a, 2, 11) = Value(Value_array{Value("kept")});
        at(a, 6, 3) = Value(Value_array{Value(9)});
        at(a, 2, 12) = Value(c.switch_value);
        Cloud_save::apply(*Cloud_save::check(a));
        EXPECT_EQ(Data::autosave_yn, c.on) << c.switch_value;
        const Cloud_save::Arrays again = Cloud_save::pack_game();
        EXPECT_EQ(again[1].array()[4], Value(41));
        EXPECT_EQ(again[1].array()[11], Value(Value_array{Value("kept")}));
        EXPECT_EQ(again[5].array()[3], Value(Value_array{Value(9)}));
        // ... and from the stored slot as well.
        const Cloud_save::Arrays stored = Cloud_save::pack_slot(test_support::slot(0));
        EXPECT_EQ(stored[1].array()[11], Value(Value_array{Value("kept")}));
    }
}

TEST_F(Cloud_save_test, TheStoredSlotPacksAsLastWrittenWithItsBuildAndUndefinedForMissingKeys) {
    Data::save_game_all(0);
    auto& slot = test_support::slot(0);
    slot.set("version_num_3", Value(9));
    slot.remove("enemy_lose_lv");
    Shop::add_gem(500);  // in play, not yet stored
    const Cloud_save::Arrays a = Cloud_save::pack_slot(slot);
    EXPECT_EQ(a[0].array()[9], Value(9)) << "the build that wrote the slot";
    EXPECT_TRUE(a[2].array()[7].is_undefined());
    EXPECT_EQ(a[1].array()[0], *slot.get("gem_num"));
    EXPECT_NE(a[1].array()[0].as_int(), Shop::gem_num);
    EXPECT_EQ(a[4].array()[1], *slot.get("eq_1"));
}

}  // namespace
