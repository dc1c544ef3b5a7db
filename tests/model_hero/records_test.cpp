/*
 * Converts the game's records to plat::Value and back, directly, through a deep copy and through
 * the serialiser, and compares the result with the original. Damaged input is covered too: a
 * missing or wrongly typed field turns into an empty value instead of an error. List positions
 * must survive, since entry 0 is a placeholder and parallel lists are matched by index.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/func.h"
#include "model/records.h"

using plat::Value;

namespace {

// Fills all 33 fields that to_value writes. The check values are small distinct numbers, not real
// checks, so two swapped fields show up in the comparison; this works because from_value carries
// check values over without judging them.
c_glorb sample_hero() {
    c_glorb g;
    g.max_hp = 3550;
    g.max_hp_verify = 11;
    g.hp = 3000;
    g.hp_verify = 12;
    g.max_shield = 10;
    g.max_shield_verify = 13;
    g.shield = 10;
    g.shield_verify = 14;
    g.atk = 305;
    g.atk_verify = 15;
    g.def = 300;
    g.def_verify = 16;
    g.expp = 999999999999.0;  // past 2^31: must stay a real
    g.expp_verify = 17;
    g.max_lv = 60;
    g.max_lv_verify = 18;
    g.lv = 7;
    g.lv_verify = 19;
    g.tier = 2;
    g.tier_verify = 20;
    g.max_tier = 5;
    g.skill_arr = {{0, 99, false, false}, {6, 21, true, true}, {80, 22, false, true}};
    g.max_skill_2 = 4;
    g.ap = 12;
    g.ap_verify = 23;
    g.reserved_ap = 3;
    g.reserved_ap_verify = 24;
    g.eq_1 = 1;
    g.eq_2 = 2;
    g.eq_3 = 0;
    g.spd = 100;
    g.typee = 5;
    g.reborn_times = 1;
    return g;
}

c_eq sample_stone(int32_t no) {
    c_eq e;
    e.idd = 2;
    e.no = no;
    e.namee = "Stone Lv 7";
    e.lv = 7;
    e.num = 7;
    // The three effect lists are read by the same index, with a placeholder at 0: effect 11 has
    // level 10 and amount 4.5. The fraction would be lost if amounts were read as whole numbers.
    e.effect_arr = {0, 7, 11};
    e.effect_lv_arr = {0, 3, 10};
    e.effect_num_arr = {0, 25, 4.5};
    e.pic = 2;
    e.new_yn = true;
    e.lock_yn = true;
    e.isekai_yn = false;
    return e;
}

}  // namespace

TEST(Records, EveryRecordSurvivesValueAndDeepCopy) {
    c_glorb g = sample_hero();
    EXPECT_EQ(c_glorb::from_value(g.to_value()), g);
    EXPECT_EQ(c_glorb::from_value(g.to_value().deep_copy()), g);

    c_eq e = sample_stone(3);
    EXPECT_EQ(c_eq::from_value(e.to_value().deep_copy()), e);

    c_base_skill s{41, 5, "name", 0, 11, 0, 0, "dsc"};
    EXPECT_EQ(c_base_skill::from_value(s.to_value()), s);
    c_base_shop_item item{7, "refund", 2, 3000, "dsc", true};
    EXPECT_EQ(c_base_shop_item::from_value(item.to_value()), item);
    c_base_shop_skill offer{9, 2, 10000, 39};
    EXPECT_EQ(c_base_shop_skill::from_value(offer.to_value()), offer);
    c_base_enemy enemy{33, "boss", 1500.5, 120, 80, 110};
    EXPECT_EQ(c_base_enemy::from_value(enemy.to_value()), enemy);
}

TEST(Records, HeroValueIsAnAnonymousKeyedObjectWithTheFieldTypes) {
    Value v = sample_hero().to_value();
    ASSERT_TRUE(v.is_object());
    const char* ints[] = {"max_hp", "hp_verify", "lv", "tier", "ap", "reserved_ap_verify", "eq_3",
                          "typee", "reborn_times", "max_skill_2", "expp_verify"};
    for (const char* k : ints) {
        // get() returns null for a missing key, so this must stop the test before the next line
        // dereferences it.
        ASSERT_NE(v.get(k), nullptr) << k;
        EXPECT_TRUE(v.get(k)->is_int()) << k;
    }
    EXPECT_TRUE(v.get("expp")->is_number());
    // A field added to the hero has to go into to_value, from_value, sample_hero and this count.
    EXPECT_EQ(v.fields().size(), 33u);
    const Value& skills = *v.get("skill_arr");
    ASSERT_TRUE(skills.is_array());
    ASSERT_EQ(skills.array().size(), 3u);
    EXPECT_EQ(skills.array()[0].get("idd")->as_int(), 0);  // placeholder first
    EXPECT_EQ(skills.array()[0].get("verifyy")->as_int(), 99);
    EXPECT_TRUE(skills.array()[1].get("active_yn")->is_bool());
}

TEST(Records, AbsentOrWronglyTypedFieldsReadAsEmptyValues) {
    Value v = Value::object({{"lv", "seven"},
                             {"atk", 305.9},  // a widened int is cut toward zero
                             {"skill_arr", 5},
                             {"typee", Value(Value::object())}});
    c_glorb g = c_glorb::from_value(v);
    EXPECT_EQ(g.lv, 0);
    EXPECT_EQ(g.atk, 305);
    // An absent real reads as NaN, not 0, unlike the whole numbers around it.
    EXPECT_TRUE(std::isnan(g.expp));
    EXPECT_TRUE(g.skill_arr.empty());
    EXPECT_EQ(g.typee, 0);

    // Not a record at all.
    c_eq e = c_eq::from_value(Value(3));
    EXPECT_EQ(e.idd, 0);
    EXPECT_TRUE(e.namee.empty());
    EXPECT_TRUE(std::isnan(e.pic));
    EXPECT_TRUE(e.effect_arr.empty());

    // Entries of a list that are not numbers read as 0 / NaN, so the lists stay parallel.
    Value stone = sample_stone(1).to_value();
    stone.set("effect_arr", Value(plat::Value_array{0, "x", 11}));
    stone.set("effect_num_arr", Value(plat::Value_array{0, Value(), 4}));
    c_eq read = c_eq::from_value(stone);
    // The bad entry keeps its place as 0. If it were dropped, 11 would slide to index 1 and pair
    // with the NaN amount instead of 4.
    EXPECT_EQ(read.effect_arr, (std::vector<int32_t>{0, 0, 11}));
    ASSERT_EQ(read.effect_num_arr.size(), 3u);
    EXPECT_TRUE(std::isnan(read.effect_num_arr[1]));
    EXPECT_EQ(read.effect_num_arr[2], 4);

    c_skill s = c_skill::from_value(Value::object({{"idd", 6}, {"active_yn", 1}}));
    EXPECT_EQ(s.idd, 6);
    // A number is not accepted as a bool, so 1 reads as false.
    EXPECT_FALSE(s.active_yn);
}

TEST(Records, StoneListKeepsItsPlaceholderFirst) {
    std::vector<c_eq> list = {sample_stone(0), sample_stone(1), sample_stone(2)};
    Value v = list_to_value(list).deep_copy();
    auto back = list_from_value<c_eq>(v);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back, list);
    EXPECT_EQ(back[0].no, 0);
    EXPECT_EQ(back[1].no, 1);

    plat::Value_array mixed{sample_stone(0).to_value(), Value("junk")};
    auto read = list_from_value<c_eq>(Value(mixed));
    // The junk entry becomes an empty stone instead of being skipped, so later stones would keep
    // their index. Only a value that is not a list at all gives an empty list.
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].idd, 0);
    EXPECT_TRUE(list_from_value<c_eq>(Value(7)).empty());
}


// The real path of a save and a cloud copy: the serialiser, whose small-int encoding cannot hold
// 31-bit check values, so they come back as reals and must still read as the same ints.
TEST(Records, HeroAndStonesSurviveTheSerialiser) {
    c_glorb g = sample_hero();
    g.max_hp_verify = 2000000000;
    // A 32-bit real would round 1999999999 to 2000000000, so the exact match below shows that no
    // digit is lost.
    g.skill_arr[1].verifyy = 1999999999;
    g.atk = -5;
    Value back = Func::clone(g.to_value());
    // from_value accepts anything and fills in empty values, so a failed clone is caught here,
    // where the cause is still clear.
    ASSERT_TRUE(back.is_object());
    EXPECT_EQ(c_glorb::from_value(back), g);

    std::vector<c_eq> list = {sample_stone(0), sample_stone(1)};
    EXPECT_EQ(list_from_value<c_eq>(Func::clone(list_to_value(list))), list);
}
