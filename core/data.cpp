/*
 * Copies game state between the static fields of the model and a storage slot, under string keys
 * that writer and reader must spell alike. init_vars opens the slots first; until then the writers
 * and load_game find no slot and return without doing anything. The topic writers change the slot
 * in memory, and save_game_flush then sends it to storage. load_game reads over the values already
 * in the model and finishes with adj_data, which converts older saves by their stored version.
 * Stone lists go through read_stones and put_stones, which carry entry positions so that later
 * writes can pass on single changes.
 */
#include "core/data.h"

#include <cmath>

#include "core/cloud_save.h"
#include "core/lang.h"
#include "core/main.h"
#include "core/sud.h"
#include "core/verify.h"
#include "model/buff.h"
#include "model/enemy.h"
#include "model/eq.h"
#include "model/game_time.h"
#include "model/glorb.h"
#include "model/idle.h"
#include "model/records.h"
#include "model/shop.h"

using plat::Value;

// Empty pointers until init_vars opens them, which slot() reports as null.
std::shared_ptr<plat::Storage_slot> Data::savedata_arr[3];
int Data::now_data = 0;
std::string Data::email;
int Data::error_times = 0;
double Data::error_end_time = 0;
bool Data::black_yn = false;
bool Data::autosave_yn = false;
bool Data::save_fail_yn = false;
int64_t Data::save_fail_runs = 0;

namespace {

const char* const slot_names[3] = {"vantorra_0", "vantorra_1", "vantorra_2"};

// Null stands both for a number outside 0 to 2 and for a slot not opened yet, so callers need a
// single test.
plat::Storage_slot* slot(int n) {
    if (n < 0 || n > 2) return nullptr;
    return Data::savedata_arr[n].get();
}

// Without a slot the value is dropped and the caller is not told.
void put(int n, const char* key, Value v) {
    if (auto* s = slot(n)) s->set(key, std::move(v));
}

// Reading back. An absent scalar key gives its type's empty value; an absent array or record
// keeps the new-game value, because every tick and screen indexes those lists. A list shorter
// than the new-game one is padded with the new-game entries so fixed slots can be indexed.
class Reader {
public:
    explicit Reader(const plat::Storage_slot& s) : s_(s) {}

    int32_t i(const char* key) const {
        auto* v = s_.get(key);
        return v ? v->as_int() : 0;
    }
    // An absent key gives not-a-number here, where i() gives 0, so an absent coin_num or
    // leave_time reaches the model as NaN.
    double d(const char* key) const {
        auto* v = s_.get(key);
        return v ? v->as_number() : std::nan("");
    }
    std::string str(const char* key) const {
        auto* v = s_.get(key);
        return v ? v->as_string() : std::string();
    }
    bool b(const char* key) const {
        auto* v = s_.get(key);
        return v ? v->as_bool() : false;
    }
    // A value that is not an array counts as absent, so the callers keep the list they already
    // have.
    const Value* list(const char* key) const {
        auto* v = s_.get(key);
        return v && v->is_array() ? v : nullptr;
    }

    // The target must still hold its new-game entries when this is called, because they are the
    // source of the padding. The result is built aside and replaces the target only after pad has
    // read it.
    template <class T>
    void int_list(const char* key, std::vector<T>& into) const {
        auto* v = list(key);
        if (!v) return;
        std::vector<T> out;
        for (auto& e : v->array()) out.push_back(T(e.as_int()));
        pad(out, into);
        into = std::move(out);
    }
    void number_list(const char* key, std::vector<double>& into) const {
        auto* v = list(key);
        if (!v) return;
        std::vector<double> out;
        for (auto& e : v->array()) out.push_back(e.as_number());
        pad(out, into);
        into = std::move(out);
    }
    void bool_list(const char* key, std::vector<bool>& into) const {
        auto* v = list(key);
        if (!v) return;
        std::vector<bool> out;
        for (auto& e : v->array()) out.push_back(e.as_bool());
        pad(out, into);
        into = std::move(out);
    }

private:
    // Only the missing tail is filled: 3 stored entries against 5 new-game ones keep the stored 0
    // to 2 and take 3 and 4 from the new game. A stored list that is longer keeps its full length.
    template <class L>
    static void pad(L& out, const L& fresh) {
        for (size_t k = out.size(); k < fresh.size(); ++k) out.push_back(fresh[k]);
    }
    // Borrowed, so the slot must outlive the reader.
    const plat::Storage_slot& s_;
};

// A stone list as the slot keeps it, entry by entry under the list's positions; read back with
// them, so that from then on the writer passes on only what changed. A list the slot held whole
// (an older save's: its records as that build wrote them) is written anew from the model at its
// next write, as it was before lists were kept entry by entry.
void read_stones(plat::Storage_slot& s, int32_t kind, int32_t& counter) {
    Stone_list& into = *Eq::eq_arr(kind);
    // The two vectors run in parallel: stones[k] was stored under positions[k].
    std::vector<c_eq> stones;
    std::vector<int64_t> positions;
    bool stored_whole = false;
    // When this gives false the function returns and the model's list stays as it was.
    if (!s.read_entries("eq_" + std::to_string(kind), [&](int64_t pos, const Value& v) {
            stones.push_back(c_eq::from_value(v));
            positions.push_back(pos);
        }, &stored_whole))
        return;
    if (stones.empty()) return;  // the placeholder entry 0 must stay
    // A list written whole is numbered from 1, and its placeholder is never removed: a list that
    // starts further on lost the placeholder's entry (unreadable), and its first stone is a real
    // one. A fresh placeholder goes in front, made as a rebirth makes one, leaving the counter.
    if (positions.front() != 1) {
        const int32_t last = counter;
        into.clear();
        Eq::create_eq(kind, 1);
        counter = last;
        for (c_eq& stone : stones) into.push_back(std::move(stone));
        // The stones were pushed again behind a placeholder the slot does not hold, so writing
        // single entries would not bring the slot in line with the list.
        into.rewrite_whole();
        return;
    }
    into.assign_saved(std::move(stones), std::move(positions));
    if (stored_whole) into.rewrite_whole();
}

// What changed in the list since its last write, entry by entry; the whole list when the slot
// keeps lists whole, when the list asks for it, or when the slot's entries no longer match the
// list in number. A whole list the slot refused is tried again at the next write.
void put_stones(int n, const char* key, Stone_list& list) {
    auto* s = slot(n);
    if (!s) return;
    // Taken only after the slot test, so a call without a slot leaves the list's record of changes
    // alone.
    const Stone_list::Changes c = list.take_changes();
    // With a whole write asked for, or no such key in the slot yet, ok starts false, both loops
    // are skipped and the full list is written below.
    bool ok = !c.whole && s->has(key);
    // The first refused entry ends both loops. What was already passed on does no harm, since the
    // whole list then replaces it.
    for (size_t k = 0; ok && k < c.erased.size(); ++k) ok = s->erase_entry(key, c.erased[k]);
    for (size_t k = 0; ok && k < c.changed.size(); ++k)
        ok = s->set_entry(key, c.changed[k], list[list.index_of(c.changed[k])].to_value());
    // Even when every single write succeeded the numbers must agree: 12 stones in the list against
    // 11 entries in the slot lead to a whole write.
    if (ok && s->entry_count(key) == list.size()) return;
    plat::Storage_slot::Entries all;
    // The list's own positions go along with the stones, so later single writes address the same
    // entries.
    all.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) all.emplace_back(list.position(i), list[i].to_value());
    if (!s->set_entries(key, std::move(all))) list.rewrite_whole();
}

// Value and check code change together here; setting the value alone would leave a code that
// belongs to the old one.
void set_protected(int32_t& value, int32_t& check, int32_t v) {
    value = v;
    check = core::verify_code(v);
}

}  // namespace

// Opens the slots and resets Data's own fields only. The rest of the model is left for load_game,
// which relies on the values it finds there.
void Data::init_vars() {
    for (int k = 0; k < 3; ++k) savedata_arr[k] = plat::Storage_slot::open(slot_names[k]);
    now_data = 0;
    email = "";
    error_times = 0;
    error_end_time = 0;
    autosave_yn = false;
    black_yn = false;
    save_fail_yn = false;
    save_fail_runs = 0;
}

void Data::save_game_new_event(int n) { put(n, "new_event_arr", scalar_list(Main::new_event_arr)); }

void Data::save_game_lang(int n) { put(n, "which_lang", Lang::which_lang); }

void Data::save_game_rank(int n) { put(n, "rank_phase", Main::rank_phase); }

void Data::save_game_login_time(int n) {
    put(n, "login_times", Main::login_times);
    // The code is copied as the model holds it, not computed again, so a pair that disagrees in
    // the model still disagrees after a save and load.
    put(n, "login_times_verify", Main::login_times_verify);
}

void Data::save_game_sp_event(int n) { put(n, "sp_event_arr", scalar_list(Main::sp_event_arr)); }

void Data::save_game_gems(int n) {
    put(n, "gem_num", Shop::gem_num);
    put(n, "gem_num_verify", Shop::gem_num_verify);
    put(n, "coin_num", Shop::coin_num);
    put(n, "coin_verify", Shop::coin_verify);
    put(n, "service_a", Shop::service_a);
    put(n, "flow", Shop::flow);
    put(n, "c_num", Shop::c_num);
    put(n, "cc_num", Shop::cc_num);
}

void Data::save_game_database(int n) {
    put(n, "email", email);
    put(n, "error_times", error_times);
    put(n, "error_end_time", error_end_time);
    put(n, "black_yn", black_yn);
}

void Data::save_game_login(int n) { put(n, "login_date_arr", scalar_list(Game_time::login_date_arr)); }

void Data::save_game_ad_time(int n) { put(n, "ad_time_arr", scalar_list(Game_time::ad_time_arr)); }

void Data::save_game_autosave(int n) {
    put(n, "autosave_yn", autosave_yn);
    put(n, "autosave_sec", Game_time::autosave_sec);
}

void Data::save_game_music(int n) {
    put(n, "vocontrol_sound", Sud::vocontrol_sound);
    put(n, "vocontrol_music", Sud::vocontrol_music);
}

void Data::save_game_battle(int n) {
    put(n, "enemy_lv", Enemy::enemy_lv);
    put(n, "enemy_lv_verify", Enemy::enemy_lv_verify);
    put(n, "enemy_max_lv", Enemy::enemy_max_lv);
    put(n, "enemy_max_lv_verify", Enemy::enemy_max_lv_verify);
    put(n, "enemy_lose_lv", Enemy::enemy_lose_lv);
}

// The whole record is one value under one key, so a change to any of its fields writes all of it
// into the slot.
void Data::save_game_glorb(int n) { put(n, "glorb", Glorb::glorb.to_value()); }

void Data::save_game_glorb_open(int n) {
    put(n, "glorb_type_open_yn_arr", scalar_list(Glorb::glorb_type_open_yn_arr));
    put(n, "glorb_type_open_new_yn_arr", scalar_list(Glorb::glorb_type_open_new_yn_arr));
}

void Data::save_game_time(int n) { put(n, "leave_time", Game_time::leave_time); }

void Data::save_game_idle(int n) {
    put(n, "acc_coin", Idle::acc_coin);
    put(n, "acc_coin_verify", Idle::acc_coin_verify);
    put(n, "acc_exp", Idle::acc_exp);
    put(n, "acc_exp_verify", Idle::acc_exp_verify);
    put(n, "coin_produce_lv", Idle::coin_produce_lv);
    put(n, "coin_produce_lv_verify", Idle::coin_produce_lv_verify);
    put(n, "exp_produce_lv", Idle::exp_produce_lv);
    put(n, "exp_produce_lv_verify", Idle::exp_produce_lv_verify);
    put(n, "acc_coin_limit_lv", Idle::acc_coin_limit_lv);
    put(n, "acc_coin_limit_lv_verify", Idle::acc_coin_limit_lv_verify);
    put(n, "acc_exp_limit_lv", Idle::acc_exp_limit_lv);
    put(n, "acc_exp_limit_lv_verify", Idle::acc_exp_limit_lv_verify);
}

void Data::save_game_shop_skill_stat(int n) {
    put(n, "shop_skill_stat_arr", scalar_list(Shop::shop_skill_stat_arr));
}

void Data::save_game_shop_item_stat(int n) {
    put(n, "shop_item_stat_arr", scalar_list(Shop::shop_item_stat_arr));
}

void Data::save_game_shop_item_data(int n) {
    put(n, "shop_pearl_num", Shop::shop_pearl_num);
    put(n, "shop_pearl_num_verify", Shop::shop_pearl_num_verify);
    put(n, "ap_bonus", Shop::ap_bonus);
    put(n, "battle_coin_bonus", Shop::battle_coin_bonus);
    put(n, "battle_exp_bonus", Shop::battle_exp_bonus);
}

void Data::save_game_buff(int n) { put(n, "buff_ad_exp_arr", scalar_list(Buff::buff_ad_exp_arr)); }

// The counter goes in with its stones because load_game hands both to read_stones.
void Data::save_game_eq_1(int n) {
    put(n, "eq_1_no", Eq::eq_1_no);
    put_stones(n, "eq_1", Eq::eq_1_arr);
}

void Data::save_game_eq_2(int n) {
    put(n, "eq_2_no", Eq::eq_2_no);
    put_stones(n, "eq_2", Eq::eq_2_arr);
}

void Data::save_game_eq_3(int n) {
    put(n, "eq_3_no", Eq::eq_3_no);
    put_stones(n, "eq_3", Eq::eq_3_arr);
}

void Data::save_game_flush(int n) {
    // With no slot the failure flag and count keep their last outcome.
    auto* s = slot(n);
    if (!s) return;
    // A failure is reported by the slot on stderr and kept pending for the next flush.
    const bool stored = s->flush();
    // Compared with the previous outcome, so it must come before the flag is replaced. Stored,
    // failed, failed, stored, failed counts 2 runs, not 3 failures.
    if (!stored && !save_fail_yn) ++save_fail_runs;
    save_fail_yn = !stored;
}

void Data::renew_last_good() { plat::renew_save_copy(); }

// Puts every topic first and flushes once at the end, so a value added here has to go in before
// that flush.
void Data::save_game_all(int n) {
    save_game_new_event(n);
    save_game_lang(n);
    save_game_rank(n);
    save_game_login_time(n);
    save_game_sp_event(n);
    save_game_gems(n);
    save_game_database(n);
    save_game_login(n);
    save_game_ad_time(n);
    save_game_autosave(n);
    save_game_music(n);
    save_game_battle(n);
    save_game_glorb(n);
    save_game_glorb_open(n);
    save_game_time(n);
    save_game_idle(n);
    save_game_shop_skill_stat(n);
    save_game_shop_item_stat(n);
    save_game_shop_item_data(n);
    save_game_buff(n);
    save_game_eq_1(n);
    save_game_eq_2(n);
    save_game_eq_3(n);
    put(n, "player_no_str_1", Main::player_no_str_1);
    put(n, "player_no_str_2", Main::player_no_str_2);
    put(n, "player_no_str_3", Main::player_no_str_3);
    // The next load reads these as the last version. They go in together with the whole model, so
    // values adj_data has converted are not converted a second time.
    put(n, "version_num_1", Main::version_num_1);
    put(n, "version_num_2", Main::version_num_2);
    put(n, "version_num_3", Main::version_num_3);
    put(n, "check_code", Main::check_code);
    // A deep copy, so the slot shares nothing with the value Cloud_save keeps.
    put(n, Cloud_save::reserved_key, Cloud_save::reserved.deep_copy());
    save_game_flush(n);
}

// The model should hold its new-game values beforehand, because absent lists and an absent glorb
// record leave them in place. Without a slot nothing is read and adj_data does not run.
void Data::load_game(int n) {
    auto* s = slot(n);
    if (!s) return;
    const Reader r(*s);

    // The stored version goes into the last_version fields, leaving the running build's own
    // version_num fields untouched.
    Main::last_version_num_1 = r.i("version_num_1");
    Main::last_version_num_2 = r.i("version_num_2");
    Main::last_version_num_3 = r.i("version_num_3");
    // Needed before the other reads, since some keys below are read only from a certain version
    // on.
    const int64_t v = Main::last_version_code();

    r.int_list("new_event_arr", Main::new_event_arr);
    // Absent or 0: the choice the language tables already made from this same key stands.
    if (int32_t lang = r.i("which_lang"); lang != 0) Lang::which_lang = Lang::normalize(lang);
    Main::rank_phase = r.i("rank_phase");
    Main::login_times = r.i("login_times");
    Main::login_times_verify = r.i("login_times_verify");
    r.int_list("sp_event_arr", Main::sp_event_arr);

    Shop::gem_num = r.i("gem_num");
    Shop::gem_num_verify = r.i("gem_num_verify");
    // Coins are read as a real, while gems above are read as a whole number.
    Shop::coin_num = r.d("coin_num");
    Shop::coin_verify = r.d("coin_verify");
    Shop::service_a = r.i("service_a");
    Shop::flow = r.i("flow");
    Shop::c_num = r.i("c_num");
    Shop::cc_num = r.i("cc_num");

    email = r.str("email");
    error_times = r.i("error_times");
    error_end_time = r.d("error_end_time");
    black_yn = r.b("black_yn");

    r.int_list("login_date_arr", Game_time::login_date_arr);
    r.number_list("ad_time_arr", Game_time::ad_time_arr);
    autosave_yn = r.b("autosave_yn");
    Game_time::autosave_sec = r.i("autosave_sec");
    Sud::vocontrol_sound = r.i("vocontrol_sound");
    Sud::vocontrol_music = r.i("vocontrol_music");

    Enemy::enemy_lv = r.i("enemy_lv");
    Enemy::enemy_lv_verify = r.i("enemy_lv_verify");
    // For an older save these keys are passed over, and adj_data sets the three fields itself
    // under the same bound of 10106.
    if (v >= 10106) {
        Enemy::enemy_lose_lv = r.i("enemy_lose_lv");
        Enemy::enemy_max_lv = r.i("enemy_max_lv");
        Enemy::enemy_max_lv_verify = r.i("enemy_max_lv_verify");
    }

    // If the key is absent or not an object, the whole new-game record stays.
    if (auto* g = s->get("glorb"); g && g->is_object()) {
        // Moved out first because the next assignment overwrites the record that holds it.
        auto fresh_skills = std::move(Glorb::glorb.skill_arr);
        Glorb::glorb = c_glorb::from_value(*g);
        // The skill list is indexed from entry 1 on; a record without one keeps the new game's.
        if (Glorb::glorb.skill_arr.empty()) Glorb::glorb.skill_arr = std::move(fresh_skills);
    }
    r.bool_list("glorb_type_open_yn_arr", Glorb::glorb_type_open_yn_arr);
    // Below 10111 adj_data fills these marks instead.
    if (v >= 10111) r.bool_list("glorb_type_open_new_yn_arr", Glorb::glorb_type_open_new_yn_arr);

    Game_time::leave_time = r.d("leave_time");

    Idle::acc_coin = r.d("acc_coin");
    Idle::acc_coin_verify = r.d("acc_coin_verify");
    Idle::acc_exp = r.d("acc_exp");
    Idle::acc_exp_verify = r.d("acc_exp_verify");
    Idle::coin_produce_lv = r.i("coin_produce_lv");
    Idle::coin_produce_lv_verify = r.i("coin_produce_lv_verify");
    Idle::exp_produce_lv = r.i("exp_produce_lv");
    Idle::exp_produce_lv_verify = r.i("exp_produce_lv_verify");
    Idle::acc_coin_limit_lv = r.i("acc_coin_limit_lv");
    Idle::acc_coin_limit_lv_verify = r.i("acc_coin_limit_lv_verify");
    Idle::acc_exp_limit_lv = r.i("acc_exp_limit_lv");
    Idle::acc_exp_limit_lv_verify = r.i("acc_exp_limit_lv_verify");

    r.int_list("shop_skill_stat_arr", Shop::shop_skill_stat_arr);
    r.int_list("shop_item_stat_arr", Shop::shop_item_stat_arr);
    Shop::shop_pearl_num = r.i("shop_pearl_num");
    Shop::shop_pearl_num_verify = r.i("shop_pearl_num_verify");
    Shop::ap_bonus = r.i("ap_bonus");
    Shop::battle_coin_bonus = r.i("battle_coin_bonus");
    Shop::battle_exp_bonus = r.i("battle_exp_bonus");

    r.int_list("buff_ad_exp_arr", Buff::buff_ad_exp_arr);

    // Each counter is read before its stones: read_stones takes it by reference and, when it has
    // to make a new placeholder, restores the value it had on entry.
    Eq::eq_1_no = r.i("eq_1_no");
    read_stones(*s, 1, Eq::eq_1_no);
    Eq::eq_2_no = r.i("eq_2_no");
    read_stones(*s, 2, Eq::eq_2_no);
    Eq::eq_3_no = r.i("eq_3_no");
    read_stones(*s, 3, Eq::eq_3_no);

    Main::player_no_str_1 = r.str("player_no_str_1");
    Main::player_no_str_2 = r.str("player_no_str_2");
    Main::player_no_str_3 = r.str("player_no_str_3");
    Main::check_code = r.i("check_code");
    // Six entries match the six reserved positions, four of array 2 and two of array 6. With any
    // other length Cloud_save::reserved stays as it was.
    if (auto* kept = r.list(Cloud_save::reserved_key); kept && kept->array().size() == 6)
        Cloud_save::reserved = kept->deep_copy();

    // Last, because the conversions work on the loaded lists, records and stones.
    adj_data();
}

// The steps run in rising version order and a save passes through each one above its version:
// 10108 skips the first two and takes 10109, 10111 and 10121. Run it once per loaded state, since
// the version it tests is not raised here and a second pass would multiply the stone effects
// again.
void Data::adj_data() {
    const int64_t v = Main::last_version_code();
    // A list too short for the index is left alone, not grown.
    auto set_flag = [](std::vector<int32_t>& arr, size_t k, int32_t value) {
        if (k < arr.size()) arr[k] = value;
    };
    if (v < 10105) {
        set_flag(Main::new_event_arr, 4, 0);
        set_flag(Main::new_event_arr, 17, 0);
        set_flag(Main::sp_event_arr, 2, 0);
    }
    // Gives the fields load_game did not read for these versions a defined start of 1.
    if (v < 10106) {
        Enemy::enemy_lose_lv = 1;
        set_protected(Enemy::enemy_max_lv, Enemy::enemy_max_lv_verify, 1);
    }
    c_glorb& g = Glorb::glorb;
    if (v < 10109) set_protected(g.reserved_ap, g.reserved_ap_verify, 0);
    if (v < 10111) {
        auto& marks = Glorb::glorb_type_open_new_yn_arr;
        // Only grows the list, so the fixed indices 0 to 15 below exist; a longer one keeps its
        // extra entries.
        if (marks.size() < 16) marks.resize(16, false);
        for (size_t k = 0; k <= 15; ++k) marks[k] = true;
        // Must follow the loop, which has just set this entry to true with the others.
        marks[1] = false;
        auto& open = Glorb::glorb_type_open_yn_arr;
        // Closes types 8 to 15 as far as the list reaches; types 0 to 7 keep what the save held.
        for (size_t k = 8; k <= 15 && k < open.size(); ++k) open[k] = false;
    }
    if (v < 10121) {
        // Maximum and current shield both become 10, so the converted hero starts with a full
        // shield.
        set_protected(g.max_shield, g.max_shield_verify, 10);
        set_protected(g.shield, g.shield_verify, 10);
        // Starts at 1 because entry 0 is the placeholder, not a real stone.
        for (size_t k = 1; k < Eq::eq_2_arr.size(); ++k) {
            // Tested through a const reference; edit is asked for only on a match, so stones
            // without this effect are not touched.
            const c_eq& stone = Eq::eq_2_arr[k];
            // Kinds and amounts are parallel lists, walked from 1 to the end of the shorter. Where
            // the kind is 7, an amount of 3 becomes 60.
            for (size_t e = 1; e < stone.effect_arr.size() && e < stone.effect_num_arr.size(); ++e)
                if (stone.effect_arr[e] == 7) Eq::eq_2_arr.edit(k).effect_num_arr[e] *= 20;
        }
    }
}
