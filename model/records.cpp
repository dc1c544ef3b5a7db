/*
 * Turns the model's plain records into keyed values for the save and back again. Each to_value
 * writes the fields under their names, and the matching from_value starts from a default record
 * and fills it through the typed readers at the top, which replace a missing or wrongly typed
 * field instead of failing. Nested skill and effect lists go through the list helpers. Check
 * values are carried as stored and are neither tested nor recomputed here, so a mismatch survives
 * loading for the model classes to find.
 */
#include "model/records.h"

#include <cmath>

using plat::Value;
using plat::Value_array;

namespace {

// Readers by field name; absent or wrongly typed fields give the type's empty value.
int32_t get_int(const Value& v, const char* name) {
    // The lookup can give null for an absent field, so each reader tests the pointer before the
    // type.
    const Value* f = v.get(name);
    return f && f->is_numeric() ? f->as_int() : 0;
}

// A missing real becomes NaN, not 0, so it stays distinct from a saved 0. Code that uses the
// result has to expect NaN.
double get_real(const Value& v, const char* name) {
    const Value* f = v.get(name);
    return f && f->is_numeric() ? f->as_number() : std::nan("");
}

std::string get_text(const Value& v, const char* name) {
    const Value* f = v.get(name);
    return f && f->is_string() ? f->as_string() : std::string();
}

// Only a true boolean counts: a field saved as the number 1 reads as false.
bool get_flag(const Value& v, const char* name) {
    const Value* f = v.get(name);
    return f && f->is_bool() ? f->as_bool() : false;
}

// Returns a reference, either into v or to the static empty value, so nothing is copied. It must
// not be used after v is gone; the callers here read it at once.
const Value& get_list(const Value& v, const char* name) {
    static const Value none;
    const Value* f = v.get(name);
    return f && f->is_array() ? *f : none;
}

// List entries that are not numbers read as 0 (whole) or NaN (real); holes included.
std::vector<int32_t> get_int_list(const Value& v, const char* name) {
    std::vector<int32_t> out;
    // A bad entry is replaced, not skipped, so later entries keep their index: 0, "x", 7 reads as
    // 0, 0, 7. Lists that run parallel rely on this.
    for (const auto& e : get_list(v, name).array()) out.push_back(e.is_numeric() ? e.as_int() : 0);
    return out;
}

// Same shape as get_int_list, but a bad entry becomes NaN, so 0, "x", 1.5 reads as 0, NaN, 1.5.
std::vector<double> get_real_list(const Value& v, const char* name) {
    std::vector<double> out;
    for (const auto& e : get_list(v, name).array())
        out.push_back(e.is_numeric() ? e.as_number() : std::nan(""));
    return out;
}

}  // namespace

// The key texts here and in from_value must stay the same pair for pair. A key changed on one side
// only reads back as the empty value, with no error.
Value c_base_skill::to_value() const {
    return Value::object({{"idd", idd},
                          {"star", star},
                          {"namee", namee},
                          {"sale_type", sale_type},
                          {"effect_type", effect_type},
                          {"num_type", num_type},
                          {"num", num},
                          {"dsc", dsc}});
}

c_base_skill c_base_skill::from_value(const Value& v) {
    c_base_skill r;
    r.idd = get_int(v, "idd");
    r.star = get_int(v, "star");
    r.namee = get_text(v, "namee");
    r.sale_type = get_int(v, "sale_type");
    r.effect_type = get_int(v, "effect_type");
    r.num_type = get_int(v, "num_type");
    // NaN when absent. A record holding NaN is unequal even to itself under the defaulted
    // operator==, which matters when comparing a record with its reloaded copy.
    r.num = get_real(v, "num");
    r.dsc = get_text(v, "dsc");
    return r;
}

Value c_base_shop_item::to_value() const {
    return Value::object({{"idd", idd},
                          {"namee", namee},
                          {"sortt", sortt},
                          {"price", price},
                          {"dsc", dsc},
                          {"repeat_yn", repeat_yn}});
}

// Every field is read on its own, so one damaged field leaves the others intact.
c_base_shop_item c_base_shop_item::from_value(const Value& v) {
    c_base_shop_item r;
    r.idd = get_int(v, "idd");
    r.namee = get_text(v, "namee");
    r.sortt = get_int(v, "sortt");
    r.price = get_int(v, "price");
    r.dsc = get_text(v, "dsc");
    r.repeat_yn = get_flag(v, "repeat_yn");
    return r;
}

Value c_base_shop_skill::to_value() const {
    return Value::object(
        {{"idd", idd}, {"sortt", sortt}, {"price", price}, {"contentt", contentt}});
}

c_base_shop_skill c_base_shop_skill::from_value(const Value& v) {
    c_base_shop_skill r;
    r.idd = get_int(v, "idd");
    r.sortt = get_int(v, "sortt");
    r.price = get_int(v, "price");
    // A missing id reads as 0, which is also the id of the placeholder entry in the hero's skill
    // list.
    r.contentt = get_int(v, "contentt");
    return r;
}

Value c_skill::to_value() const {
    return Value::object(
        {{"idd", idd}, {"verifyy", verifyy}, {"active_yn", active_yn}, {"new_yn", new_yn}});
}

c_skill c_skill::from_value(const Value& v) {
    c_skill r;
    r.idd = get_int(v, "idd");
    // Taken from the save as it is. Working it out again from idd would make an altered id pass
    // the later check.
    r.verifyy = get_int(v, "verifyy");
    r.active_yn = get_flag(v, "active_yn");
    r.new_yn = get_flag(v, "new_yn");
    return r;
}

// Values and their check values are written side by side, so a loaded hero can be checked against
// what was saved. skill_arr is nested: list_to_value calls c_skill::to_value for each entry,
// placeholder included.
Value c_glorb::to_value() const {
    return Value::object({{"max_hp", max_hp},
                          {"max_hp_verify", max_hp_verify},
                          {"hp", hp},
                          {"hp_verify", hp_verify},
                          {"max_shield", max_shield},
                          {"max_shield_verify", max_shield_verify},
                          {"shield", shield},
                          {"shield_verify", shield_verify},
                          {"atk", atk},
                          {"atk_verify", atk_verify},
                          {"def", def},
                          {"def_verify", def_verify},
                          {"expp", expp},
                          {"expp_verify", expp_verify},
                          {"max_lv", max_lv},
                          {"max_lv_verify", max_lv_verify},
                          {"lv", lv},
                          {"lv_verify", lv_verify},
                          {"tier", tier},
                          {"tier_verify", tier_verify},
                          {"max_tier", max_tier},
                          {"skill_arr", list_to_value(skill_arr)},
                          {"max_skill_2", max_skill_2},
                          {"ap", ap},
                          {"ap_verify", ap_verify},
                          {"reserved_ap", reserved_ap},
                          {"reserved_ap_verify", reserved_ap_verify},
                          {"eq_1", eq_1},
                          {"eq_2", eq_2},
                          {"eq_3", eq_3},
                          {"spd", spd},
                          {"typee", typee},
                          {"reborn_times", reborn_times}});
}

// A protected field missing from the save becomes 0 while its check value keeps the saved code.
// The pair is not brought into line here; the checked operations of Glorb judge it later.
c_glorb c_glorb::from_value(const Value& v) {
    c_glorb r;
    r.max_hp = get_int(v, "max_hp");
    r.max_hp_verify = get_int(v, "max_hp_verify");
    r.hp = get_int(v, "hp");
    r.hp_verify = get_int(v, "hp_verify");
    r.max_shield = get_int(v, "max_shield");
    r.max_shield_verify = get_int(v, "max_shield_verify");
    r.shield = get_int(v, "shield");
    r.shield_verify = get_int(v, "shield_verify");
    r.atk = get_int(v, "atk");
    r.atk_verify = get_int(v, "atk_verify");
    r.def = get_int(v, "def");
    r.def_verify = get_int(v, "def_verify");
    // The one real among the hero's fields, so a missing value is NaN; Glorb::add_exp counts that
    // as 0. Its check value is a whole number, unlike the real check values of the Idle stores.
    r.expp = get_real(v, "expp");
    r.expp_verify = get_int(v, "expp_verify");
    r.max_lv = get_int(v, "max_lv");
    r.max_lv_verify = get_int(v, "max_lv_verify");
    r.lv = get_int(v, "lv");
    r.lv_verify = get_int(v, "lv_verify");
    r.tier = get_int(v, "tier");
    r.tier_verify = get_int(v, "tier_verify");
    r.max_tier = get_int(v, "max_tier");
    // Each saved entry yields one record, so the placeholder stays at index 0 and the learned
    // skills keep their places. An absent list gives an empty vector, without a placeholder.
    r.skill_arr = list_from_value<c_skill>(get_list(v, "skill_arr"));
    r.max_skill_2 = get_int(v, "max_skill_2");
    r.ap = get_int(v, "ap");
    r.ap_verify = get_int(v, "ap_verify");
    r.reserved_ap = get_int(v, "reserved_ap");
    r.reserved_ap_verify = get_int(v, "reserved_ap_verify");
    // Only serials are stored for the equipped stones, not the stones themselves, so they have
    // meaning only together with the stone lists. A missing serial reads as 0, none equipped.
    r.eq_1 = get_int(v, "eq_1");
    r.eq_2 = get_int(v, "eq_2");
    r.eq_3 = get_int(v, "eq_3");
    r.spd = get_int(v, "spd");
    r.typee = get_int(v, "typee");
    r.reborn_times = get_int(v, "reborn_times");
    return r;
}

Value c_base_enemy::to_value() const {
    return Value::object({{"idd", idd},
                          {"namee", namee},
                          {"hp", hp},
                          {"atk", atk},
                          {"def", def},
                          {"spd", spd}});
}

c_base_enemy c_base_enemy::from_value(const Value& v) {
    c_base_enemy r;
    r.idd = get_int(v, "idd");
    r.namee = get_text(v, "namee");
    // The stats are reals, so a missing one is NaN rather than an enemy with 0 HP or 0 attack.
    r.hp = get_real(v, "hp");
    r.atk = get_real(v, "atk");
    r.def = get_real(v, "def");
    r.spd = get_real(v, "spd");
    return r;
}

// The effect lists are copied whole, including the 0 at index 0, so positions read back as they
// were written.
Value c_eq::to_value() const {
    return Value::object({{"idd", idd},
                          {"no", no},
                          {"namee", namee},
                          {"lv", lv},
                          {"num", num},
                          {"effect_arr", scalar_list(effect_arr)},
                          {"effect_lv_arr", scalar_list(effect_lv_arr)},
                          {"effect_num_arr", scalar_list(effect_num_arr)},
                          {"pic", pic},
                          {"new_yn", new_yn},
                          {"lock_yn", lock_yn},
                          {"isekai_yn", isekai_yn}});
}

c_eq c_eq::from_value(const Value& v) {
    c_eq r;
    r.idd = get_int(v, "idd");
    r.no = get_int(v, "no");
    r.namee = get_text(v, "namee");
    r.lv = get_int(v, "lv");
    r.num = get_int(v, "num");
    // Each list takes the length of its own saved list; the three stay parallel as long as they
    // were saved that way. A bad entry gives 0 in the first two and NaN in effect_num_arr.
    r.effect_arr = get_int_list(v, "effect_arr");
    r.effect_lv_arr = get_int_list(v, "effect_lv_arr");
    r.effect_num_arr = get_real_list(v, "effect_num_arr");
    // Holds a small whole number but is a real field, so a missing picture is NaN and not 0.
    r.pic = get_real(v, "pic");
    r.new_yn = get_flag(v, "new_yn");
    r.lock_yn = get_flag(v, "lock_yn");
    // A stone saved without this field reads as false, that is, not marked to be kept over a
    // rebirth.
    r.isekai_yn = get_flag(v, "isekai_yn");
    return r;
}
