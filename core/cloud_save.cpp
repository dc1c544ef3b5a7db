/*
 * Carries the game state between the model's static fields, a storage slot, six positional arrays
 * and six texts. pack_game() or pack_slot() builds the arrays and encode() makes the texts; the
 * way back is decode(), check(), apply(), in that order, because apply() reads positions without
 * testing them. A value is known only by its position, so both pack methods, rules() and apply()
 * must keep the same order. The arrays of a new game serve check() as list lengths, record shapes
 * and replacements for missing values.
 */
#include "core/cloud_save.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "core/data.h"
#include "core/func.h"
#include "core/lang.h"
#include "core/main.h"
#include "core/sud.h"
#include "model/buff.h"
#include "model/enemy.h"
#include "model/eq.h"
#include "model/evo.h"
#include "model/game_time.h"
#include "model/glorb.h"
#include "model/idle.h"
#include "model/records.h"
#include "model/shop.h"
#include "model/skill.h"

using plat::Value;
using plat::Value_array;

// Six positions that no model field holds. They are kept here from one apply() to the next
// pack_game(), so a copy read and written again does not lose them.
plat::Value Cloud_save::reserved = Cloud_save::fresh_reserved();

namespace {

// The limits are doubles because the checks compare as doubles, which hold each 32-bit whole
// number exactly.
constexpr double i32_min = std::numeric_limits<int32_t>::min();
constexpr double i32_max = std::numeric_limits<int32_t>::max();
constexpr double inf = std::numeric_limits<double>::infinity();

// The kept arrays of a new game. Until something is stored, the first one reads as an empty array,
// which new_game() takes as the sign that nothing is kept yet.
Cloud_save::Arrays& new_game_arrays() {
    static Cloud_save::Arrays a;
    return a;
}

// An index past the end gives a shared undefined value instead of a bad access. The result is a
// reference, so r has to outlive its use.
const Value& reserved_at(const Value& r, size_t k) {
    static const Value none;
    return k < r.array().size() ? r.array()[k] : none;
}

// ---- the checks ----

bool number_in(const Value& v, double lo, double hi) {
    if (!v.is_numeric()) return false;
    const double d = v.as_number();
    // Infinity and NaN are refused even under the limits -inf and inf, so a rule without bounds
    // means any finite number.
    return std::isfinite(d) && d >= lo && d <= hi;
}

bool whole_in(const Value& v, double lo, double hi) {
    if (v.is_int()) {
        const double d = v.as_int();
        return d >= lo && d <= hi;
    }
    // A value stored as a real still passes when it has no fraction: 3.0 is accepted, 3.5 is not.
    // The 32-bit limits hold even if a caller passes wider ones, because whole() later reads the
    // value as an int32_t.
    return number_in(v, lo, hi) && std::floor(v.as_number()) == v.as_number() &&
           v.as_number() >= i32_min && v.as_number() <= i32_max;
}

// Picks the test that check() runs on a position. The first two are single values and the lists go
// to list_ok(); reserved content is limited only in size, while hero and stones have record checks
// of their own.
enum class Kind { whole, real, list_whole, list_real, list_bool, reserved, hero, stones };

// Left out, lo and hi allow any finite number. stone_kind matters only to Kind::stones: it is the
// idd that the stones of that list must carry.
struct Rule {
    Kind kind;
    double lo = -inf, hi = inf;  // of the value, or of each entry of a list
    int stone_kind = 0;
};

// What every position may hold, by array. Bounds are those the game itself keeps to.
const std::array<std::vector<Rule>, Cloud_save::array_count>& rules() {
    // Built once, on first use. The outer index is the array and the inner one the position, and
    // check() reads an entry for each position below sizes[i]; a position added to an array
    // therefore needs its rule here, at the same place as in pack_game().
    static const std::array<std::vector<Rule>, Cloud_save::array_count> r = [] {
        const Rule w32{Kind::whole, i32_min, i32_max};
        const Rule count{Kind::whole, 0, i32_max};
        const Rule real{Kind::real};
        const Rule flags{Kind::list_whole, 0, 1};
        std::array<std::vector<Rule>, Cloud_save::array_count> t;
        t[0] = {{Kind::whole, 1, 2},  {Kind::whole, 0, 10}, {Kind::whole, 0, 10}, count,
                {Kind::whole, 0, 9},  flags,                flags,                {Kind::whole, 0, 99},
                {Kind::whole, 0, 99}, {Kind::whole, 0, 99}};
        // Position 2 is capped at the shop's own coin limit. Positions 4 to 6 and 11 belong to the
        // reserved values: the first three are plain whole numbers, while 11 is a list under the
        // shared size budget.
        t[1] = {w32,  w32,   {Kind::real, 0, Shop::coin_cap}, real, w32,  w32,
                w32,  w32,   w32,  w32,  w32, {Kind::reserved}, real,
                {Kind::whole, 0, Game_time::autosave_due_sec}, {Kind::list_whole, 0, i32_max},
                {Kind::list_real, 0, inf}};
        t[2] = {{Kind::whole, 1, i32_max}, w32, {Kind::hero}, {Kind::list_bool}, {Kind::real, 0, inf},
                {Kind::whole, 1, i32_max}, w32, count, {Kind::list_bool}};
        t[3] = {{Kind::real, 0, Shop::coin_cap}, real, {Kind::real, 0, inf}, real,
                {Kind::whole, 0, double(Idle::coin_produce_max_lv)}, w32,
                {Kind::whole, 0, double(Idle::exp_produce_max_lv)}, w32,
                {Kind::whole, 0, double(Idle::acc_coin_limit_max_lv)}, w32,
                {Kind::whole, 0, double(Idle::acc_exp_limit_max_lv)}, w32,
                flags, flags, count, w32, count, count, count, {Kind::list_whole, i32_min, i32_max}};
        // The two zeros only fill lo and hi, which stones_ok() does not receive; the last number
        // is the stone kind, 1 and 2 here and 3 in the next array.
        t[4] = {count, {Kind::stones, 0, 0, 1}, count, {Kind::stones, 0, 0, 2}};
        t[5] = {count, {Kind::stones, 0, 0, 3}, {Kind::reserved}, {Kind::reserved}};
        return t;
    }();
    return r;
}

// A record of the given shape: fields of the right kind where present; a complete record
// misses none, the missing ones of another take the shape's values when filled is given.
bool record_fields(const Value& v, const Value& shape, bool complete, std::string& why, Value* filled) {
    if (!v.is_object()) {
        why = "not a record";
        return false;
    }
    Value out = Value::object();
    // The loop follows the shape's fields, not the record's. A field the shape does not know is
    // therefore not tested, and it is left out of the filled record. When filled is null, a field
    // missing from an older record is simply accepted and stays missing.
    for (const auto& [name, like] : shape.fields()) {
        const Value* got = v.get(name);
        if (!got || got->is_undefined()) {
            if (complete) {
                why = "field " + name + " missing";
                return false;
            }
            if (filled) out.set(name, like.deep_copy());
            continue;
        }
        bool ok = true;
        // The type of the shape's own value chooses the test: where the shape holds an integer,
        // 2.5 is refused, and where it holds a real, any finite number passes. Of an array only
        // the type is tested here; its entries are left to the caller.
        switch (like.type()) {
        case Value::Type::integer: ok = whole_in(*got, i32_min, i32_max); break;
        case Value::Type::number: ok = number_in(*got, -inf, inf); break;
        case Value::Type::boolean: ok = got->is_bool(); break;
        case Value::Type::string: ok = got->is_string(); break;
        case Value::Type::array: ok = got->is_array(); break;
        default: ok = true; break;
        }
        if (!ok) {
            why = "field " + name + " is a " + got->type_name();
            return false;
        }
        if (filled) out.set(name, *got);
    }
    if (filled) *filled = std::move(out);
    return true;
}

bool field_in(const Value& rec, const char* name, double lo, double hi, std::string& why) {
    const Value* f = rec.get(name);
    // An absent field passes, because record_fields() has already decided whether it may be
    // missing. Callers run that first.
    if (!f || whole_in(*f, lo, hi)) return true;
    why = std::string("field ") + name + " out of range";
    return false;
}

// Tests the hero against the new game's hero, which gives both the field types and the values for
// missing fields. The repaired record ends up in out, and the ranges are read from there, so
// filled-in values are tested as well.
bool hero_ok(const Value& v, bool complete, std::string& why, Value& out) {
    const Value& fresh = Cloud_save::new_game()[2].array()[2];
    if (!record_fields(v, fresh, complete, why, &out)) return false;
    if (!field_in(out, "max_lv", 1, Glorb::top_max_lv, why) || !field_in(out, "lv", 1, Glorb::top_max_lv, why) ||
        !field_in(out, "tier", 0, Evo::max_tier, why) || !field_in(out, "max_tier", 0, Evo::max_tier, why) ||
        !field_in(out, "typee", 1, Glorb::form_count, why))
        return false;
    // The shape comes from a default skill, so a field added to c_skill::to_value() is asked of
    // every copy of this build without a change here.
    static const Value skill_shape = c_skill{}.to_value();
    const Value* skills = out.get("skill_arr");
    // One more than the limit, since entry 0 is a placeholder and not a skill.
    if (skills->array().size() > Cloud_save::max_skills + 1) {
        why = "too many skills";
        return false;
    }
    for (const auto& s : skills->array()) {
        // No filled record is asked for here, so an older skill that lacks a field passes and
        // keeps the gap.
        if (!record_fields(s, skill_shape, complete, why, nullptr)) return false;
        if (!field_in(s, "idd", 0, Skill::skill_count, why)) return false;
    }
    // The list is indexed from entry 1 on: one without its placeholder keeps the new game's.
    if (skills->array().empty()) out.set("skill_arr", fresh.get("skill_arr")->deep_copy());
    return true;
}

// Accepts or refuses a stone list but repairs nothing: check() passes the list on as it came.
// Entry 0 is a placeholder, so an empty list is refused and the size limit allows one entry more
// than max_stones.
bool stones_ok(const Value& v, int kind, bool complete, std::string& why) {
    static const Value shape = c_eq{}.to_value();
    if (!v.is_array() || v.array().empty()) {
        why = "not a stone list";
        return false;
    }
    if (v.array().size() > Cloud_save::max_stones + 1) {
        why = "too many stones";
        return false;
    }
    for (size_t k = 0; k < v.array().size(); ++k) {
        const Value& s = v.array()[k];
        if (!record_fields(s, shape, complete, why, nullptr)) return false;
        // The length counts bytes, not characters, and the placeholder's name is held to it too,
        // since this comes before entry 0 is skipped.
        if (const Value* name = s.get("namee"); name && name->as_string().size() > Cloud_save::max_name_bytes) {
            why = "stone " + std::to_string(k) + " name";
            return false;
        }
        if (k == 0) continue;  // the placeholder is never shown or worn
        // Both limits are the kind itself, so a stone with idd 2 in the list of kind 1 is refused.
        if (!field_in(s, "idd", kind, kind, why) || !field_in(s, "no", 0, i32_max, why)) return false;
        const Value* ids = s.get("effect_arr");
        const Value* lvs = s.get("effect_lv_arr");
        const Value* nums = s.get("effect_num_arr");
        // The three effect lists run in parallel: entry e of each describes the same effect. They
        // must have equal lengths, at most 4; three ids with two levels are refused. The level and
        // number lists must be present even in an older build's copy, where record_fields() lets a
        // field be missing.
        const size_t n = ids ? ids->array().size() : 0;
        if (n > 4 || !lvs || !nums || lvs->array().size() != n || nums->array().size() != n) {
            why = "stone " + std::to_string(k) + " effects";
            return false;
        }
        // The lengths were compared above, so one index is valid in all three lists.
        for (size_t e = 0; e < n; ++e)
            if (!whole_in(ids->array()[e], 0, Eq::effect_count) ||
                !whole_in(lvs->array()[e], 0, 10) || !number_in(nums->array()[e], -inf, inf)) {
                why = "stone " + std::to_string(k) + " effect " + std::to_string(e);
                return false;
            }
        if (const Value* pic = s.get("pic"); pic && !number_in(*pic, 0, 3)) {
            why = "stone " + std::to_string(k) + " picture";
            return false;
        }
    }
    return true;
}

// A fixed list: no longer than the new game's, each entry in range; a shorter one is completed
// with the new game's entries, unless the list must be complete.
bool list_ok(const Value& v, const Rule& rule, const Value& fresh, bool complete, size_t array, size_t pos,
             std::string& why, Value& out) {
    // A list longer than the new game's is refused from any build. A shorter one is refused only
    // when the copy has to be complete.
    if (!v.is_array() || v.array().size() > fresh.array().size() ||
        (complete && v.array().size() < fresh.array().size())) {
        why = "not a list of its length";
        return false;
    }
    Value_array items = v.array();
    for (size_t k = 0; k < items.size(); ++k) {
        const Value& e = items[k];
        // Entries of a boolean list have no range to test; the others use the rule's lo and hi for
        // every entry alike, which is why an entry with narrower limits needs the extra test that
        // follows.
        bool ok = rule.kind == Kind::list_bool   ? e.is_bool()
                  : rule.kind == Kind::list_real ? number_in(e, rule.lo, rule.hi)
                                                 : whole_in(e, rule.lo, rule.hi);
        // The privacy consent: 0 not asked, 1 agreed, 2 refused.
        if (ok && array == 1 && pos == 15 && k == 9) ok = whole_in(e, 0, 2);
        if (!ok) {
            why = "entry " + std::to_string(k);
            return false;
        }
    }
    // Entries are added only at the end, so those present keep their index: with 3 given and 5 in
    // the new game, entries 3 and 4 come from the new game. For a complete copy the loop adds
    // nothing.
    for (size_t k = items.size(); k < fresh.array().size(); ++k) items.push_back(fresh.array()[k]);
    out = Value(std::move(items));
    return true;
}

// The values and string bytes (member names included) of v, taken from what is left; false
// once either runs out.
bool spend(const Value& v, size_t& values, size_t& bytes) {
    // Compares before subtracting, because the counters are unsigned and would wrap to a huge
    // allowance if they went below zero.
    auto take = [](size_t n, size_t& left) {
        if (n > left) return false;
        left -= n;
        return true;
    };
    // A list or record costs one value itself, besides what it holds: a list of 0 and "ab" takes 3
    // values and 2 bytes. A failure leaves the counters partly spent, which does no harm as the
    // caller then refuses the whole copy.
    if (!take(1, values) || (v.is_string() && !take(v.as_string().size(), bytes))) return false;
    for (const auto& e : v.array())
        if (!spend(e, values, bytes)) return false;
    for (const auto& [name, field] : v.fields())
        if (!take(name.size(), bytes) || !spend(field, values, bytes)) return false;
    return true;
}

// Reading a checked copy into the model.
int32_t whole(const Value& v) { return v.as_int(); }
double real(const Value& v) { return v.as_number(); }

template <class T>
std::vector<T> whole_list(const Value& v) {
    std::vector<T> out;
    out.reserve(v.array().size());
    for (const auto& e : v.array()) out.push_back(T(e.as_int()));
    return out;
}

std::vector<double> real_list(const Value& v) {
    std::vector<double> out;
    out.reserve(v.array().size());
    for (const auto& e : v.array()) out.push_back(e.as_number());
    return out;
}

std::vector<bool> bool_list(const Value& v) {
    std::vector<bool> out;
    out.reserve(v.array().size());
    for (const auto& e : v.array()) out.push_back(e.as_bool());
    return out;
}

}  // namespace

// Three whole numbers, then three lists, matching the rules of the positions they go to. apply()
// rebuilds the six in this order.
plat::Value Cloud_save::fresh_reserved() {
    return Value(Value_array{Value(0), Value(0), Value(0), Value(Value_array{}), Value(Value_array{}),
                             Value(Value_array{})});
}

// Call it while the model still holds a new game: whatever the fields contain at that moment
// becomes the measure for check(). The reserved values are reset first because pack_game() copies
// them into the arrays.
void Cloud_save::keep_new_game() {
    reserved = fresh_reserved();
    new_game_arrays() = pack_game();
}

const Cloud_save::Arrays& Cloud_save::new_game() {
    // If keep_new_game() has not run, the model is packed as it stands now, and that result is
    // kept for later calls.
    if (new_game_arrays()[0].array().empty()) new_game_arrays() = pack_game();
    return new_game_arrays();
}

// Reads the live model into the six arrays and changes nothing in it. The order of the entries is
// the format itself: moving one would make apply() put a value into another field.
Cloud_save::Arrays Cloud_save::pack_game() {
    const Value& r = reserved;
    Arrays a;
    // The last three positions name the running build. check() reads them first to decide whether
    // a copy may have gaps.
    a[0] = Value(Value_array{Lang::which_lang, Sud::vocontrol_sound, Sud::vocontrol_music, Main::check_code,
                             Main::rank_phase, scalar_list(Main::new_event_arr),
                             scalar_list(Main::sp_event_arr), Main::version_num_1, Main::version_num_2,
                             Main::version_num_3});
    // Reserved entries 0 to 2 go to positions 4 to 6 and entry 3 to position 11, as deep copies so
    // that the arrays share no list with reserved. The autosave switch is written as 1 or 0.
    a[1] = Value(Value_array{Shop::gem_num, Shop::gem_num_verify, Shop::coin_num, Shop::coin_verify,
                             reserved_at(r, 0).deep_copy(), reserved_at(r, 1).deep_copy(),
                             reserved_at(r, 2).deep_copy(), Shop::service_a, Shop::flow, Shop::c_num,
                             Shop::cc_num, reserved_at(r, 3).deep_copy(), Data::autosave_yn ? 1 : 0,
                             Game_time::autosave_sec, scalar_list(Game_time::login_date_arr),
                             scalar_list(Game_time::ad_time_arr)});
    a[2] = Value(Value_array{Enemy::enemy_lv, Enemy::enemy_lv_verify, Glorb::glorb.to_value(),
                             scalar_list(Glorb::glorb_type_open_yn_arr), Game_time::leave_time,
                             Enemy::enemy_max_lv, Enemy::enemy_max_lv_verify, Enemy::enemy_lose_lv,
                             scalar_list(Glorb::glorb_type_open_new_yn_arr)});
    a[3] = Value(Value_array{Idle::acc_coin, Idle::acc_coin_verify, Idle::acc_exp, Idle::acc_exp_verify,
                             Idle::coin_produce_lv, Idle::coin_produce_lv_verify, Idle::exp_produce_lv,
                             Idle::exp_produce_lv_verify, Idle::acc_coin_limit_lv,
                             Idle::acc_coin_limit_lv_verify, Idle::acc_exp_limit_lv,
                             Idle::acc_exp_limit_lv_verify, scalar_list(Shop::shop_skill_stat_arr),
                             scalar_list(Shop::shop_item_stat_arr), Shop::shop_pearl_num,
                             Shop::shop_pearl_num_verify, Shop::ap_bonus, Shop::battle_coin_bonus,
                             Shop::battle_exp_bonus, scalar_list(Buff::buff_ad_exp_arr)});
    a[4] = Value(Value_array{Eq::eq_1_no, list_to_value(Eq::eq_1_arr), Eq::eq_2_no, list_to_value(Eq::eq_2_arr)});
    a[5] = Value(Value_array{Eq::eq_3_no, list_to_value(Eq::eq_3_arr), reserved_at(r, 4).deep_copy(),
                             reserved_at(r, 5).deep_copy()});
    return a;
}

// Builds the same arrays from a slot's named values, without touching the model. The build numbers
// come from the slot too, so check() judges it by the build named there. A key that is absent
// becomes an undefined value, which check() fills in for an older build and refuses for this one.
Cloud_save::Arrays Cloud_save::pack_slot(const plat::Storage_slot& slot) {
    auto key = [&](const char* k) {
        const Value* v = slot.get(k);
        return v ? v->deep_copy() : Value();
    };
    const Value* stored = slot.get(reserved_key);
    // Stored reserved values count only as a list of exactly six; anything else is replaced by
    // fresh ones. r is this method's own copy, so its entries need no further deep_copy() below.
    const Value r = stored && stored->is_array() && stored->array().size() == 6 ? stored->deep_copy()
                                                                              : fresh_reserved();
    // The slot holds a boolean where the arrays hold 1 or 0. An absent value, or one of another
    // type, becomes 0.
    const Value* autosave = slot.get("autosave_yn");
    Arrays a;
    a[0] = Value(Value_array{key("which_lang"), key("vocontrol_sound"), key("vocontrol_music"),
                             key("check_code"), key("rank_phase"), key("new_event_arr"),
                             key("sp_event_arr"), key("version_num_1"), key("version_num_2"),
                             key("version_num_3")});
    a[1] = Value(Value_array{key("gem_num"), key("gem_num_verify"), key("coin_num"), key("coin_verify"),
                             reserved_at(r, 0), reserved_at(r, 1), reserved_at(r, 2), key("service_a"),
                             key("flow"), key("c_num"), key("cc_num"), reserved_at(r, 3),
                             autosave && autosave->is_bool() && autosave->as_bool() ? 1 : 0,
                             key("autosave_sec"), key("login_date_arr"), key("ad_time_arr")});
    a[2] = Value(Value_array{key("enemy_lv"), key("enemy_lv_verify"), key("glorb"),
                             key("glorb_type_open_yn_arr"), key("leave_time"), key("enemy_max_lv"),
                             key("enemy_max_lv_verify"), key("enemy_lose_lv"),
                             key("glorb_type_open_new_yn_arr")});
    a[3] = Value(Value_array{key("acc_coin"), key("acc_coin_verify"), key("acc_exp"), key("acc_exp_verify"),
                             key("coin_produce_lv"), key("coin_produce_lv_verify"), key("exp_produce_lv"),
                             key("exp_produce_lv_verify"), key("acc_coin_limit_lv"),
                             key("acc_coin_limit_lv_verify"), key("acc_exp_limit_lv"),
                             key("acc_exp_limit_lv_verify"), key("shop_skill_stat_arr"),
                             key("shop_item_stat_arr"), key("shop_pearl_num"), key("shop_pearl_num_verify"),
                             key("ap_bonus"), key("battle_coin_bonus"), key("battle_exp_bonus"),
                             key("buff_ad_exp_arr")});
    a[4] = Value(Value_array{key("eq_1_no"), key("eq_1"), key("eq_2_no"), key("eq_2")});
    a[5] = Value(Value_array{key("eq_3_no"), key("eq_3"), reserved_at(r, 4), reserved_at(r, 5)});
    return a;
}

Cloud_save::Texts Cloud_save::encode(const Arrays& arrays) {
    Texts t;
    for (size_t i = 0; i < array_count; ++i) t[i] = Func::trans_arr_to_base64url(arrays[i]);
    return t;
}

std::optional<Cloud_save::Arrays> Cloud_save::decode(const Texts& texts) {
    Arrays a;
    // The six arrays are held at once: they share one budget.
    Func::Text_budget left;
    for (size_t i = 0; i < array_count; ++i) {
        // One text that does not decode fails the whole set, so the caller gets six arrays or
        // none. They are still unchecked at this point.
        auto v = Func::trans_base64url_to_arr(texts[i], left);
        if (!v) return std::nullopt;
        a[i] = std::move(*v);
    }
    return a;
}

// Returns a new set of arrays and leaves the copy as it was. In the result every array has exactly
// sizes[i] positions and each has passed its rule, which is what lets apply() index without tests.
// At the first failure it stops and returns nothing, with the reason in why_out if one was given.
std::optional<Cloud_save::Arrays> Cloud_save::check(const Arrays& copy, std::string* why_out) {
    const Arrays& fresh = new_game();
    Arrays out;
    std::string why;
    // Arrays are counted from 1 in the message but positions from 0, so a bad coin_num reads
    // "array 2 position 2".
    auto refuse = [&](size_t i, size_t p) -> std::optional<Arrays> {
        if (why_out)
            *why_out = "array " + std::to_string(i + 1) + " position " + std::to_string(p) +
                       (why.empty() ? "" : ": " + why);
        return std::nullopt;
    };
    // The build that wrote the copy says what it may lack: an older build's arrays, lists and
    // records were shorter, while one of this build lacks nothing. A copy of a newer build holds
    // what this build cannot read.
    const Value_array& head = copy[0].array();
    int32_t build[3];
    for (size_t p = 7; p <= 9; ++p) {
        // This also catches a first array that is too short: the size is compared before head[p]
        // is read.
        if (p >= head.size() || !whole_in(head[p], rules()[0][p].lo, rules()[0][p].hi)) {
            why = "no build named";
            return refuse(0, p);
        }
        build[p - 7] = whole(head[p]);
    }
    const int64_t code = Main::version_code(build[0], build[1], build[2]);
    if (code > Main::version_code()) {
        why = "written by a newer build";
        return refuse(0, 7);
    }
    // Newer builds are already refused, so anything not equal here is older and may have gaps.
    const bool complete = code == Main::version_code();
    // Declared outside the loops, so all reserved lists draw on one allowance together, not one
    // each.
    size_t reserved_values = reserved_max_values, reserved_bytes = reserved_max_bytes;
    for (size_t i = 0; i < array_count; ++i) {
        const Value& got = copy[i];
        // Extra positions are refused whatever the build; missing ones are settled position by
        // position below.
        if (!got.is_array() || got.array().size() > sizes[i]) {
            why = "not an array of its length";
            return refuse(i, 0);
        }
        Value_array items;
        items.reserve(sizes[i]);
        for (size_t p = 0; p < sizes[i]; ++p) {
            const Value& base = fresh[i].array()[p];
            // An undefined value counts as missing, just like a position past the end. If an older
            // fourth array stops after 18 of its 20 positions, 18 and 19 are taken from the new
            // game.
            if (p >= got.array().size() || got.array()[p].is_undefined()) {
                if (complete) {
                    why = "missing";
                    return refuse(i, p);
                }
                items.push_back(base.deep_copy());
                continue;
            }
            const Value& v = got.array()[p];
            const Rule& rule = rules()[i][p];
            // Starts as the value itself. Only list_ok() and hero_ok() replace it with a completed
            // version; the other kinds pass through unchanged.
            Value filled = v;
            bool ok = false;
            switch (rule.kind) {
            case Kind::whole: ok = whole_in(v, rule.lo, rule.hi); break;
            case Kind::real: ok = number_in(v, rule.lo, rule.hi); break;
            case Kind::list_whole:
            case Kind::list_real:
            case Kind::list_bool: ok = list_ok(v, rule, base, complete, i, p, why, filled); break;
            case Kind::reserved:
                ok = v.is_array() && spend(v, reserved_values, reserved_bytes);
                if (!ok) why = "more than the reserved positions hold";
                break;
            case Kind::hero: ok = hero_ok(v, complete, why, filled); break;
            case Kind::stones: ok = stones_ok(v, rule.stone_kind, complete, why); break;
            }
            if (!ok) return refuse(i, p);
            items.push_back(std::move(filled));
        }
        out[i] = Value(std::move(items));
    }
    return out;
}

// Overwrites the model with a checked copy, then saves it. Pass only what check() returned:
// positions are read without tests, and there is no way to report a failure halfway. The local
// names count the arrays from 1, so a1 is checked[0].
void Cloud_save::apply(const Arrays& checked) {
    // Copies throughout: the model never shares a list or record with the copy.
    const auto& a1 = checked[0].array();
    Lang::which_lang = whole(a1[0]);  // the texts loaded now stay until the next start
    Sud::vocontrol_sound = whole(a1[1]);
    Sud::vocontrol_music = whole(a1[2]);
    Main::check_code = whole(a1[3]);
    Main::rank_phase = whole(a1[4]);
    Main::new_event_arr = whole_list<int32_t>(a1[5]);
    Main::sp_event_arr = whole_list<int32_t>(a1[6]);
    // The copy's build goes into the last_version fields. Main::version_num_1 to 3 stay those of
    // the running build, which pack_game() writes into the next copy.
    Main::last_version_num_1 = whole(a1[7]);
    Main::last_version_num_2 = whole(a1[8]);
    Main::last_version_num_3 = whole(a1[9]);

    const auto& a2 = checked[1].array();
    Shop::gem_num = whole(a2[0]);
    Shop::gem_num_verify = whole(a2[1]);
    Shop::coin_num = real(a2[2]);
    Shop::coin_verify = real(a2[3]);
    Shop::service_a = whole(a2[7]);
    Shop::flow = whole(a2[8]);
    Shop::c_num = whole(a2[9]);
    Shop::cc_num = whole(a2[10]);
    // Undoes the 1 or 0 of the pack methods; any other number reads as off.
    Data::autosave_yn = real(a2[12]) == 1;
    Game_time::autosave_sec = whole(a2[13]);
    Game_time::login_date_arr = whole_list<int32_t>(a2[14]);
    Game_time::ad_time_arr = real_list(a2[15]);

    const auto& a3 = checked[2].array();
    Enemy::enemy_lv = whole(a3[0]);
    Enemy::enemy_lv_verify = whole(a3[1]);
    Glorb::glorb = c_glorb::from_value(a3[2]);
    Glorb::glorb_type_open_yn_arr = bool_list(a3[3]);
    Game_time::leave_time = real(a3[4]);
    Enemy::enemy_max_lv = whole(a3[5]);
    Enemy::enemy_max_lv_verify = whole(a3[6]);
    Enemy::enemy_lose_lv = whole(a3[7]);
    Glorb::glorb_type_open_new_yn_arr = bool_list(a3[8]);

    const auto& a4 = checked[3].array();
    Idle::acc_coin = real(a4[0]);
    Idle::acc_coin_verify = real(a4[1]);
    Idle::acc_exp = real(a4[2]);
    Idle::acc_exp_verify = real(a4[3]);
    Idle::coin_produce_lv = whole(a4[4]);
    Idle::coin_produce_lv_verify = whole(a4[5]);
    Idle::exp_produce_lv = whole(a4[6]);
    Idle::exp_produce_lv_verify = whole(a4[7]);
    Idle::acc_coin_limit_lv = whole(a4[8]);
    Idle::acc_coin_limit_lv_verify = whole(a4[9]);
    Idle::acc_exp_limit_lv = whole(a4[10]);
    Idle::acc_exp_limit_lv_verify = whole(a4[11]);
    Shop::shop_skill_stat_arr = whole_list<int32_t>(a4[12]);
    Shop::shop_item_stat_arr = whole_list<int32_t>(a4[13]);
    Shop::shop_pearl_num = whole(a4[14]);
    Shop::shop_pearl_num_verify = whole(a4[15]);
    Shop::ap_bonus = whole(a4[16]);
    Shop::battle_coin_bonus = whole(a4[17]);
    Shop::battle_exp_bonus = whole(a4[18]);
    Buff::buff_ad_exp_arr = whole_list<int32_t>(a4[19]);

    // The stones span two arrays: kinds 1 and 2 are in the fifth, kind 3 in the sixth beside two
    // reserved lists.
    const auto& a5 = checked[4].array();
    const auto& a6 = checked[5].array();
    Eq::eq_1_no = whole(a5[0]);
    Eq::eq_1_arr = list_from_value<c_eq>(a5[1]);
    Eq::eq_2_no = whole(a5[2]);
    Eq::eq_2_arr = list_from_value<c_eq>(a5[3]);
    Eq::eq_3_no = whole(a6[0]);
    Eq::eq_3_arr = list_from_value<c_eq>(a6[1]);

    // Gathers the reserved values in the order in which pack_game() hands them out: entry 3 comes
    // from position 11, entries 4 and 5 from the sixth array. A different order would move them to
    // other positions in the next copy.
    reserved = Value(Value_array{a2[4].deep_copy(), a2[5].deep_copy(), a2[6].deep_copy(), a2[11].deep_copy(),
                                 a6[2].deep_copy(), a6[3].deep_copy()});

    // Runs once every field above is set and before the save, so whatever it changes is saved as
    // well.
    Data::adj_data();
    Sud::stop_bg();
    Sud::now_bg = 2;
    Sud::play_bg(2);
    // Saving comes last, with the flush after it, so the slot receives the complete new state and
    // not a mix of old and new fields.
    Data::save_game_all(0);
    Data::save_game_flush(0);
}
