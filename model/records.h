#pragma once
// Plain records of the game model. Every rule that reads or changes them lives in a model class;
// these are data only. They travel through the serialiser as anonymous keyed objects whose keys
// are the field names below, so saves and cloud copies written earlier keep reading back:
// to_value() writes exactly these fields in declared order; from_value() reads them by name, and
// a field that is absent or of the wrong type takes its type's empty value (0, NaN for reals,
// "", false, empty list). Whole-number fields also accept reals (the serialiser may widen large
// ints), converted through core::to_int.
//
// A default-made record has whole numbers 0, reals 0, flags false, no text and empty lists; the
// builders set every field that anything reads.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/value.h"

// One row of the skill table (Skill::base_skill_arr).
struct c_base_skill {
    int32_t idd = 0;          // skill id 1-82, equal to the row
    int32_t star = 0;         // rarity 1-5
    std::string namee;        // name in the current language
    int32_t sale_type = 0;    // 0 evolution skill, 1 bought skill
    int32_t effect_type = 0;  // effect family 1-38
    int32_t num_type = 0;     // 0 number not shown, 1 plain, 2 with "%"
    double num = 0;           // amount of the effect
    std::string dsc;          // description in the current language

    plat::Value to_value() const;
    static c_base_skill from_value(const plat::Value& v);
    bool operator==(const c_base_skill&) const = default;
};

// One row of the gem-shop table (Shop::base_shop_item_arr).
struct c_base_shop_item {
    int32_t idd = 0;
    std::string namee;
    int32_t sortt = 0;
    int32_t price = 0;  // gems
    std::string dsc;
    bool repeat_yn = false;  // may be bought again

    plat::Value to_value() const;
    static c_base_shop_item from_value(const plat::Value& v);
    bool operator==(const c_base_shop_item&) const = default;
};

// One row of the skill-shop table (Shop::base_shop_skill_arr).
struct c_base_shop_skill {
    int32_t idd = 0;
    int32_t sortt = 0;
    int32_t price = 0;     // gems
    int32_t contentt = 0;  // id of the skill sold

    plat::Value to_value() const;
    static c_base_shop_skill from_value(const plat::Value& v);
    bool operator==(const c_base_shop_skill&) const = default;
};

// One learned skill in the hero's skill_arr.
struct c_skill {
    int32_t idd = 0;      // skill id; 0 in the placeholder entry
    int32_t verifyy = 0;  // check value of idd
    bool active_yn = false;
    bool new_yn = false;

    plat::Value to_value() const;
    static c_skill from_value(const plat::Value& v);
    bool operator==(const c_skill&) const = default;
};

// The hero (Glorb::glorb). Fields ending in _verify hold the check value of the field before.
struct c_glorb {
    int32_t max_hp = 0;
    int32_t max_hp_verify = 0;
    int32_t hp = 0;
    int32_t hp_verify = 0;
    int32_t max_shield = 0;  // percent of base max HP
    int32_t max_shield_verify = 0;
    int32_t shield = 0;
    int32_t shield_verify = 0;
    int32_t atk = 0;
    int32_t atk_verify = 0;
    int32_t def = 0;
    int32_t def_verify = 0;
    double expp = 0;  // whole values up to 999,999,999,999
    int32_t expp_verify = 0;
    int32_t max_lv = 0;
    int32_t max_lv_verify = 0;
    int32_t lv = 0;
    int32_t lv_verify = 0;
    int32_t tier = 0;
    int32_t tier_verify = 0;
    int32_t max_tier = 0;
    std::vector<c_skill> skill_arr;  // entry 0 a placeholder
    int32_t max_skill_2 = 0;
    int32_t ap = 0;
    int32_t ap_verify = 0;
    int32_t reserved_ap = 0;
    int32_t reserved_ap_verify = 0;
    int32_t eq_1 = 0;  // serial of the equipped ATK stone, 0 none
    int32_t eq_2 = 0;  // DEF stone
    int32_t eq_3 = 0;  // HP stone
    int32_t spd = 0;
    int32_t typee = 0;  // form 1-15
    int32_t reborn_times = 0;

    plat::Value to_value() const;
    static c_glorb from_value(const plat::Value& v);
    bool operator==(const c_glorb&) const = default;
};

// One row of the enemy table (Enemy::base_enemy_arr).
struct c_base_enemy {
    int32_t idd = 0;  // enemy kind 1-33
    std::string namee;
    double hp = 0;  // at enemy level 1
    double atk = 0;
    double def = 0;
    double spd = 0;

    plat::Value to_value() const;
    static c_base_enemy from_value(const plat::Value& v);
    bool operator==(const c_base_enemy&) const = default;
};

// One equipment stone (Eq::eq_1_arr .. eq_3_arr). The three effect lists are parallel and
// 1-based: index 0 holds 0.
struct c_eq {
    int32_t idd = 0;  // kind: 1 ATK, 2 DEF, 3 HP
    int32_t no = 0;   // serial within its kind
    std::string namee;
    int32_t lv = 0;
    int32_t num = 0;  // flat bonus
    std::vector<int32_t> effect_arr;
    std::vector<int32_t> effect_lv_arr;
    std::vector<double> effect_num_arr;
    double pic = 0;  // picture 1-3, the number of effects
    bool new_yn = false;
    bool lock_yn = false;
    bool isekai_yn = false;  // pearl-marked: kept over rebirth

    plat::Value to_value() const;
    static c_eq from_value(const plat::Value& v);
    bool operator==(const c_eq&) const = default;
};

// A list of whole numbers, reals or flags as the save keeps it, each entry typed as its element:
// a fresh copy that shares nothing with the model's list.
template <class T>
plat::Value scalar_list(const std::vector<T>& list) {
    plat::Value_array out;
    out.reserve(list.size());
    for (T x : list) out.emplace_back(x);
    return plat::Value(std::move(out));
}

// Lists of records as the save keeps them (stone lists, skill lists). A list value that is not
// an array reads back empty; an entry that is not a record reads as a default record.
template <class List>
plat::Value list_to_value(const List& list) {
    plat::Value_array out;
    out.reserve(list.size());
    for (const auto& r : list) out.push_back(r.to_value());
    return plat::Value(std::move(out));
}

template <class T>
std::vector<T> list_from_value(const plat::Value& v) {
    std::vector<T> out;
    out.reserve(v.array().size());
    for (const auto& e : v.array()) out.push_back(T::from_value(e));
    return out;
}
