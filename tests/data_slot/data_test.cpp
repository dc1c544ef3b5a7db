#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/cloud_save.h"
#include "core/data.h"
#include "core/func.h"
#include "core/lang.h"
#include "core/main.h"
#include "core/verify.h"
#include "model/enemy.h"
#include "model/eq.h"
#include "model/game_time.h"
#include "model/glorb.h"
#include "model/idle.h"
#include "model/shop.h"
#include "platform/storage.h"
#include "platform/value_json.h"
#include "tests/support/memory_slot.h"

namespace fs = std::filesystem;
using plat::Value;

namespace {

// Every test plays on a new game in an empty data directory of its own.
class Save_slot : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("glorb_data_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        plat::Storage_slot::close_all();
        plat::set_data_dir(dir_.string());
        Data::init_vars();
        Main::init_vars_2();
    }
    void TearDown() override {
        plat::Storage_slot::close_all();
        fs::remove_all(dir_);
    }
    // Simulates a restart: forget the model and the open slots, then read the save back.
    void restart_and_load() {
        plat::Storage_slot::close_all();
        Data::init_vars();
        Main::init_vars_2();
        ASSERT_TRUE(Data::savedata_arr[0]->has("version_num_1"));
        Data::load_game(0);
    }
    plat::Storage_slot& slot() { return *Data::savedata_arr[0]; }
    fs::path dir_;
};

c_eq def_stone(std::vector<int32_t> effects, std::vector<double> values) {
    c_eq s;
    s.idd = 2;
    s.no = 1;
    s.effect_arr = {0};
    s.effect_lv_arr = {0};
    s.effect_num_arr = {0};
    for (size_t k = 0; k < effects.size(); ++k) {
        s.effect_arr.push_back(effects[k]);
        s.effect_lv_arr.push_back(1);
        s.effect_num_arr.push_back(values[k]);
    }
    s.pic = double(effects.size());
    return s;
}

}  // namespace

TEST_F(Save_slot, NewGameSavesAllKeysWithTheirTypes) {
    EXPECT_FALSE(slot().has("version_num_1"));
    Data::save_game_all(0);
    const std::map<std::string, std::string> expected = {
        {"new_event_arr", "Array"}, {"which_lang", "int"}, {"rank_phase", "int"},
        {"login_times", "int"}, {"login_times_verify", "int"}, {"sp_event_arr", "Array"},
        {"gem_num", "int"}, {"gem_num_verify", "int"}, {"coin_num", "Number"},
        {"coin_verify", "Number"}, {"service_a", "int"}, {"flow", "int"}, {"c_num", "int"},
        {"cc_num", "int"}, {"email", "String"}, {"error_times", "int"},
        {"error_end_time", "Number"}, {"black_yn", "Boolean"}, {"login_date_arr", "Array"},
        {"ad_time_arr", "Array"}, {"autosave_yn", "Boolean"}, {"autosave_sec", "int"},
        {"vocontrol_sound", "int"}, {"vocontrol_music", "int"}, {"enemy_lv", "int"},
        {"enemy_lv_verify", "int"}, {"enemy_max_lv", "int"}, {"enemy_max_lv_verify", "int"},
        {"enemy_lose_lv", "int"}, {"glorb", "Object"}, {"glorb_type_open_yn_arr", "Array"},
        {"glorb_type_open_new_yn_arr", "Array"}, {"leave_time", "Number"},
        {"acc_coin", "Number"}, {"acc_coin_verify", "Number"}, {"acc_exp", "Number"},
        {"acc_exp_verify", "Number"}, {"coin_produce_lv", "int"},
        {"coin_produce_lv_verify", "int"}, {"exp_produce_lv", "int"},
        {"exp_produce_lv_verify", "int"}, {"acc_coin_limit_lv", "int"},
        {"acc_coin_limit_lv_verify", "int"}, {"acc_exp_limit_lv", "int"},
        {"acc_exp_limit_lv_verify", "int"}, {"shop_skill_stat_arr", "Array"},
        {"shop_item_stat_arr", "Array"}, {"shop_pearl_num", "int"},
        {"shop_pearl_num_verify", "int"}, {"ap_bonus", "int"}, {"battle_coin_bonus", "int"},
        {"battle_exp_bonus", "int"}, {"buff_ad_exp_arr", "Array"}, {"eq_1_no", "int"},
        {"eq_1", "Array"}, {"eq_2_no", "int"}, {"eq_2", "Array"}, {"eq_3_no", "int"},
        {"eq_3", "Array"}, {"player_no_str_1", "String"}, {"player_no_str_2", "String"},
        {"player_no_str_3", "String"}, {"version_num_1", "int"}, {"version_num_2", "int"},
        {"version_num_3", "int"}, {"check_code", "int"}, {"cloud_reserved", "Array"},
    };
    ASSERT_EQ(expected.size(), 67u);

    // Read back from storage, not from the slot in memory.
    plat::Storage_slot::close_all();
    auto stored = plat::Storage_slot::open("vantorra_0");
    EXPECT_EQ(stored->keys().size(), 67u);
    for (auto& [key, type] : expected) {
        auto* v = stored->get(key);
        ASSERT_NE(v, nullptr) << key;
        if (type == "int" && v->is_number()) {
            // The serialiser keeps ints of 29 bits; wider ones (check values) travel as reals.
            double d = v->as_number();
            EXPECT_TRUE(d == std::trunc(d) && std::fabs(d) >= 268435456.0) << key << " " << d;
        } else {
            EXPECT_EQ(v->type_name(), type) << key;
        }
    }
    EXPECT_EQ(stored->get("version_num_1")->as_int(), 1);
    EXPECT_EQ(stored->get("version_num_2")->as_int(), 1);
    EXPECT_EQ(stored->get("version_num_3")->as_int(), 21);
    EXPECT_TRUE(stored->get("glorb_type_open_yn_arr")->array().at(1).is_bool());
    EXPECT_TRUE(stored->get("ad_time_arr")->array().at(1).is_number());
    EXPECT_TRUE(stored->get("glorb")->get("skill_arr")->is_array());
    // The other two slots are opened and never written.
    EXPECT_TRUE(plat::Storage_slot::open("vantorra_1")->keys().empty());
}

TEST_F(Save_slot, EveryKeyRoundTrips) {
    Main::player_no_str_1 = "P1";
    Main::check_code = 4242;
    Main::new_event_arr[3] = 1;
    Main::sp_event_arr[1] = 1;
    Main::rank_phase = 2;
    Lang::which_lang = 1;
    Shop::add_gem(250);
    Shop::add_coin(123456789012.0);
    const double coins = Shop::coin_num;
    Data::email = "a@b.c";
    Data::error_end_time = 1.5e9;
    Data::autosave_yn = true;
    Game_time::ad_time_arr[9] = 1;
    Game_time::leave_time = 3.0e9;  // past 2038
    Enemy::enemy_lose_lv = 17;
    Glorb::glorb.typee = 3;
    Glorb::glorb_type_open_yn_arr[3] = true;
    Eq::create_eq_1(25);
    Data::save_game_all(0);

    const int32_t gems = Shop::gem_num;
    const c_glorb hero = Glorb::glorb;
    const auto atk_stones = Eq::eq_1_arr;
    const auto ads = Game_time::ad_time_arr;
    restart_and_load();

    EXPECT_EQ(Main::last_version_code(), 10121);
    EXPECT_EQ(Main::player_no_str_1, "P1");
    EXPECT_EQ(Main::check_code, 4242);
    EXPECT_EQ(Main::new_event_arr[3], 1);
    EXPECT_EQ(Main::sp_event_arr[1], 1);
    EXPECT_EQ(Main::rank_phase, 2);
    EXPECT_EQ(Lang::which_lang, 1);
    EXPECT_EQ(Shop::gem_num, gems);
    EXPECT_TRUE(Shop::verify_coin_yn());
    EXPECT_EQ(Shop::coin_num, coins);
    EXPECT_EQ(Data::email, "a@b.c");
    EXPECT_EQ(Data::error_end_time, 1.5e9);
    EXPECT_TRUE(Data::autosave_yn);
    EXPECT_EQ(Game_time::ad_time_arr, ads);
    EXPECT_EQ(Game_time::leave_time, 3.0e9);
    EXPECT_EQ(Enemy::enemy_lose_lv, 17);
    EXPECT_EQ(Glorb::glorb, hero);
    EXPECT_TRUE(Glorb::glorb_type_open_yn_arr[3]);
    EXPECT_EQ(Eq::eq_1_arr, atk_stones);
}

TEST_F(Save_slot, WriterWithoutFlushChangesNothingInStorage) {
    Data::save_game_all(0);
    Shop::add_gem(10);
    Data::save_game_gems(0);  // no flush: lost on restart
    const int32_t before = Shop::gem_num - 10;
    restart_and_load();
    EXPECT_EQ(Shop::gem_num, before);
}

TEST_F(Save_slot, StoredHeroIsACopy) {
    Data::save_game_glorb(0);
    Glorb::glorb.typee = 9;
    EXPECT_NE(slot().get("glorb")->get("typee")->as_int(), 9);
}

TEST_F(Save_slot, AbsentListsKeepTheNewGameValues) {
    Data::save_game_all(0);
    for (const char* key : {"ad_time_arr", "eq_2", "login_date_arr", "glorb_type_open_yn_arr"})
        slot().remove(key);
    slot().set("new_event_arr", Value(plat::Value_array{Value(0), Value(1)}));  // too short
    Data::save_game_flush(0);
    const auto fresh_ads = Game_time::ad_time_arr;
    restart_and_load();
    EXPECT_EQ(Game_time::ad_time_arr, fresh_ads);
    EXPECT_FALSE(Eq::eq_2_arr.empty());
    EXPECT_EQ(Game_time::login_date_arr.size(), 3u);
    EXPECT_EQ(Glorb::glorb_type_open_yn_arr.size(), 16u);
    ASSERT_EQ(Main::new_event_arr.size(), 18u);
    EXPECT_EQ(Main::new_event_arr[1], 1);
    EXPECT_EQ(Main::new_event_arr[17], 0);
}

TEST_F(Save_slot, HeroRecordWithoutItsSkillListKeepsTheNewGameList) {
    const auto fresh = Glorb::glorb.skill_arr;
    ASSERT_FALSE(fresh.empty());
    Data::save_game_all(0);
    for (Value broken : {Value(), Value("not a list")}) {
        Value hero = slot().get("glorb")->deep_copy();
        auto& fields = hero.fields_mut();
        std::erase_if(fields, [](const auto& f) { return f.first == "skill_arr"; });
        if (!broken.is_undefined()) fields.emplace_back("skill_arr", broken);
        slot().set("glorb", hero);
        Data::save_game_flush(0);
        restart_and_load();
        EXPECT_EQ(Glorb::glorb.skill_arr.size(), fresh.size()) << broken.type_name();
    }
}

TEST_F(Save_slot, SavedLanguageIsOneOrTwoAndAnAbsentOneKeepsTheStartUpChoice) {
    const struct {
        int stored;  // 0: key removed
        int before, after;
    } cases[] = {{1, 2, 1}, {2, 1, 2}, {7, 1, 2}, {-1, 1, 2}, {0, 1, 1}, {0, 2, 2}};
    for (const auto& c : cases) {
        Data::save_game_all(0);
        if (c.stored) slot().set("which_lang", Value(c.stored));
        else slot().remove("which_lang");
        Data::save_game_flush(0);
        plat::Storage_slot::close_all();
        Data::init_vars();
        Main::init_vars_2();
        Lang::which_lang = c.before;
        Data::load_game(0);
        EXPECT_EQ(Lang::which_lang, c.after) << c.stored << " " << c.before;
    }
}

// Saves written by older builds, as those builds left them, meet the migrations; so do values
// applied in memory with the version of the build that wrote them, as a cloud download applies
// its copy, where no key is left unread.
TEST_F(Save_slot, MigratesOlderSaves) {
    struct Case {
        int major, minor, patch;
        bool reads_best_levels;  // enemy_lose_lv and enemy_max_lv read (1.1.6 on)
        bool marks_reset;        // new-form marks reset, forms 8-15 locked (before 1.1.11)
        bool shield_migrated;    // before 1.1.21
    };
    // Every gate's version and the one below it.
    const Case cases[] = {
        {1, 1, 4, false, true, true},
        {1, 1, 5, false, true, true},
        {1, 1, 6, true, true, true},
        {1, 1, 8, true, true, true},
        {1, 1, 9, true, true, true},
        {1, 1, 10, true, true, true},
        {1, 1, 11, true, false, true},
        {1, 1, 20, true, false, true},
        {1, 1, 21, true, false, false},
        {1, 2, 0, true, false, false},  // a newer build: taken unchanged
        // Parts this large would wrap a 32-bit version code below 10105.
        {2147483647, 0, 0, true, false, false},
    };
    auto set_progress = [] {
        Main::new_event_arr[4] = 1;
        Main::new_event_arr[17] = 1;
        Main::sp_event_arr[2] = 1;
        Enemy::enemy_lose_lv = 55;
        Enemy::set_enemy_max_lv(66);
        Glorb::glorb.reserved_ap = 7;
        Glorb::glorb.reserved_ap_verify = core::verify_code(7);
        Glorb::glorb.max_shield = 3;
        Glorb::glorb.max_shield_verify = core::verify_code(3);
        Glorb::glorb.shield = 3;
        Glorb::glorb.shield_verify = core::verify_code(3);
        Glorb::glorb_type_open_yn_arr.assign(16, true);
        Glorb::glorb_type_open_new_yn_arr.assign(16, false);
        Eq::eq_2_arr.push_back(def_stone({7, 9}, {1.5, 2.0}));
        Eq::eq_2_arr.edit(0) = def_stone({7}, {1.0});   // the placeholder: untouched
        Eq::eq_1_arr.push_back(def_stone({7}, {1.0}));  // effect 7 on an ATK list: untouched
        Eq::eq_3_arr.push_back(def_stone({7}, {1.0}));  // and on an HP list
    };
    auto expect_migrated = [](const Case& c, int32_t best) {
        const int64_t v = int64_t(c.major) * 10000 + c.minor * 100 + c.patch;
        EXPECT_EQ(Main::last_version_num_1, c.major);
        const bool before_10105 = v < 10105;
        EXPECT_EQ(Main::new_event_arr[4], before_10105 ? 0 : 1);
        EXPECT_EQ(Main::new_event_arr[17], before_10105 ? 0 : 1);
        EXPECT_EQ(Main::sp_event_arr[2], before_10105 ? 0 : 1);
        EXPECT_EQ(Enemy::enemy_lose_lv, c.reads_best_levels ? 55 : 1);
        EXPECT_EQ(Enemy::enemy_max_lv, c.reads_best_levels ? best : 1);
        EXPECT_TRUE(Enemy::verify_enemy_max_lv_yn());
        EXPECT_EQ(Glorb::glorb.reserved_ap, v < 10109 ? 0 : 7);
        EXPECT_EQ(Glorb::glorb_type_open_new_yn_arr[0], c.marks_reset);
        EXPECT_FALSE(Glorb::glorb_type_open_new_yn_arr[1]);
        EXPECT_EQ(Glorb::glorb_type_open_new_yn_arr[15], c.marks_reset);
        EXPECT_EQ(Glorb::glorb_type_open_yn_arr[7], true);
        EXPECT_EQ(Glorb::glorb_type_open_yn_arr[8], !c.marks_reset);
        EXPECT_EQ(Glorb::glorb.max_shield, c.shield_migrated ? 10 : 3);
        EXPECT_EQ(Glorb::glorb.shield, c.shield_migrated ? 10 : 3);
        EXPECT_EQ(Glorb::glorb.max_shield_verify, core::verify_code(Glorb::glorb.max_shield));
        const c_eq& def = Eq::eq_2_arr.back();
        EXPECT_DOUBLE_EQ(def.effect_num_arr[1], c.shield_migrated ? 30.0 : 1.5);
        EXPECT_DOUBLE_EQ(def.effect_num_arr[2], 2.0);
        EXPECT_DOUBLE_EQ(Eq::eq_1_arr.back().effect_num_arr[1], 1.0);
        EXPECT_DOUBLE_EQ(Eq::eq_3_arr.back().effect_num_arr[1], 1.0);
        EXPECT_DOUBLE_EQ(Eq::eq_2_arr[0].effect_num_arr[1], 1.0);
    };
    auto drop_stones = [] {
        Eq::eq_1_arr.resize(1);
        Eq::eq_2_arr.resize(1);
        Eq::eq_3_arr.resize(1);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.major << "." << c.minor << "." << c.patch);
        Main::init_vars_2();
        set_progress();
        const int32_t best = Enemy::enemy_max_lv;
        Data::save_game_all(0);
        slot().set("version_num_1", c.major);
        slot().set("version_num_2", c.minor);
        slot().set("version_num_3", c.patch);
        Data::save_game_flush(0);

        restart_and_load();
        {
            SCOPED_TRACE("loaded");
            expect_migrated(c, best);
        }

        // Saving again stores the running build's version: no second migration.
        Data::save_game_all(0);
        restart_and_load();
        EXPECT_EQ(Main::last_version_code(), 10121);
        EXPECT_DOUBLE_EQ(Eq::eq_2_arr.back().effect_num_arr[1], c.shield_migrated ? 30.0 : 1.5);
        drop_stones();

        Main::init_vars_2();
        set_progress();
        Main::last_version_num_1 = c.major;
        Main::last_version_num_2 = c.minor;
        Main::last_version_num_3 = c.patch;
        Data::adj_data();
        {
            SCOPED_TRACE("applied in memory");
            expect_migrated(c, best);
        }
        drop_stones();
    }
}

// A list or record key holding something else (a damaged or foreign save) is treated as absent.
TEST_F(Save_slot, WronglyTypedListsKeepTheNewGameValues) {
    Data::save_game_all(0);
    const c_glorb fresh_hero = Glorb::glorb;
    const auto fresh_atk = Eq::eq_1_arr;
    const auto fresh_def = Eq::eq_2_arr;
    const std::pair<const char*, Value> damaged[] = {
        {"glorb", Value(5)},
        {"eq_1", Value("stones")},
        {"eq_2", Value(plat::Value_array{})},  // no placeholder stone to keep
    };
    for (auto& [key, v] : damaged) slot().set(key, v);
    Data::save_game_flush(0);
    restart_and_load();
    EXPECT_EQ(Glorb::glorb, fresh_hero);
    // A new game's placeholder stones are drawn afresh: compare what they are, not their draws.
    ASSERT_EQ(Eq::eq_1_arr.size(), fresh_atk.size());
    EXPECT_EQ(Eq::eq_1_arr[0].idd, 1);
    ASSERT_EQ(Eq::eq_2_arr.size(), fresh_def.size());
    EXPECT_EQ(Eq::eq_2_arr[0].idd, 2);
}

// The trip's flag reaches storage with the trip's own flush, without a full save after it; the
// other account keys in the slot are left as they were.
TEST_F(Save_slot, AntiTamperTripIsStoredByItsFlush) {
    Data::save_game_all(0);
    slot().set("email", Value("direct@write"));  // as the title cloud page writes it
    Func::hero_zeros();
    EXPECT_TRUE(Data::black_yn);
    restart_and_load();
    EXPECT_TRUE(Data::black_yn);
    EXPECT_EQ(Data::email, "direct@write");
}

// Stone lists are kept stone by stone. What the save holds (its dump), the cloud copy packed
// from it or from the game, and the reading of a save whose lists an earlier build stored whole
// stay exactly as they were, whatever a list's length.
class Stone_lists : public Save_slot {
protected:
    // Each kind's placeholder and `stones` stones, saved and read back; then a stone dropped
    // into the first list, one locked in the second and one sold from the third (where there is
    // one), each written by its writer and flushed as the game does.
    void play(size_t stones) {
        for (size_t k = 0; k < stones; ++k)
            for (int kind = 1; kind <= 3; ++kind) Eq::create_eq(kind, 10 + int32_t(k));
        Data::save_game_all(0);
        restart_and_load();
        Eq::create_eq_1(99);
        Data::save_game_eq_1(0);
        if (Eq::eq_2_arr.size() > 1) Eq::eq_2_arr.edit(1).lock_yn = true;
        Data::save_game_eq_2(0);
        if (Eq::eq_3_arr.size() > 1) Eq::eq_3_arr.erase(Eq::eq_3_arr.size() - 1);
        Data::save_game_eq_3(0);
        Data::save_game_flush(0);
    }
    static std::array<std::vector<c_eq>, 3> lists() {
        return {Eq::eq_1_arr.stones(), Eq::eq_2_arr.stones(), Eq::eq_3_arr.stones()};
    }
    static Cloud_save::Texts packed(const plat::Storage_slot& s) {
        return Cloud_save::encode(Cloud_save::pack_slot(s));
    }
};

TEST_F(Stone_lists, DumpCloudCopyAndReadingAreTheSameAsForListsStoredWhole) {
    for (size_t stones : {0, 1, 2, 40}) {
        SCOPED_TRACE(std::to_string(stones) + " stones a kind");
        SetUp();
        play(stones);
        const auto want = lists();
        const Cloud_save::Texts game_copy = Cloud_save::encode(Cloud_save::pack_game());
        restart_and_load();
        EXPECT_EQ(lists(), want);
        EXPECT_EQ(Cloud_save::encode(Cloud_save::pack_game()), game_copy);
        const std::string dump = plat::slot_to_json(slot());
        const Cloud_save::Texts slot_copy = packed(slot());
        // The value each list key held when the lists were stored whole.
        for (int kind = 1; kind <= 3; ++kind) {
            const std::string key = "eq_" + std::to_string(kind);
            EXPECT_NE(dump.find(plat::json_quote(key) + ":" +
                                plat::value_to_json(Func::clone(list_to_value(want[size_t(kind - 1)])))),
                      std::string::npos) << key;
        }

        // The same save as an earlier build stored it: each list one value.
        for (int kind = 1; kind <= 3; ++kind)
            slot().set("eq_" + std::to_string(kind), list_to_value(want[size_t(kind - 1)]));
        Data::save_game_flush(0);
        plat::Storage_slot::close_all();
        Data::init_vars();
        EXPECT_EQ(plat::slot_to_json(slot()), dump);
        EXPECT_EQ(packed(slot()), slot_copy);
        Main::init_vars_2();
        Data::load_game(0);
        EXPECT_EQ(lists(), want);
        EXPECT_EQ(Cloud_save::encode(Cloud_save::pack_game()), game_copy);
        // Read so, the lists are kept stone by stone from the next flush on, and the same.
        Data::save_game_flush(0);
        plat::Storage_slot::close_all();
        Data::init_vars();
        EXPECT_EQ(plat::slot_to_json(slot()), dump);
        TearDown();
    }
}

// A list the save holds otherwise than this build writes it: an older build's, stored whole
// with records short of a field, or one whose placeholder's entry became unreadable. Read back,
// each list keeps every stone, found by its serial behind a placeholder; the next save writes it
// as this build does, complete records that the cloud copy of the slot then passes.
TEST_F(Stone_lists, AListStoredOtherwiseIsReadWithEveryStoneAndWrittenAnewAtTheNextSave) {
    const struct {
        const char* what;
        bool fresh_placeholder;
        std::function<void()> damage;
    } cases[] = {
        {"an older build's lists, whole, without a field", false,
         [this] {
             for (int kind = 1; kind <= 3; ++kind) {
                 plat::Value_array list;
                 for (const c_eq& stone : *Eq::eq_arr(kind)) {
                     Value v = stone.to_value();
                     std::erase_if(v.fields_mut(), [](const auto& f) { return f.first == "isekai_yn"; });
                     list.push_back(std::move(v));
                 }
                 slot().set("eq_" + std::to_string(kind), Value(std::move(list)));
             }
             slot().set("version_num_3", 20);
             Data::save_game_flush(0);
         }},
        {"the placeholder's entry unreadable", true,
         [this] {
             plat::Storage_slot::close_all();
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open((dir_ / "saves.sqlite").c_str(), &db), SQLITE_OK);
             EXPECT_EQ(sqlite3_exec(db,
                                    "UPDATE slot_list SET value = x'06FFFFFFFF'"
                                    " WHERE slot = 'vantorra_0' AND pos = 1",
                                    nullptr, nullptr, nullptr),
                       SQLITE_OK);
             EXPECT_EQ(sqlite3_changes(db), 3);
             sqlite3_close(db);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Lang::which_lang = 1;  // as every start chooses one
        for (int32_t lv = 10; lv < 13; ++lv)
            for (int kind = 1; kind <= 3; ++kind) Eq::create_eq(kind, lv);
        Data::save_game_all(0);
        const auto saved = lists();
        c.damage();
        restart_and_load();
        for (int kind = 1; kind <= 3; ++kind) {
            SCOPED_TRACE(kind);
            const Stone_list& list = *Eq::eq_arr(kind);
            const std::vector<c_eq>& want = saved[size_t(kind - 1)];
            ASSERT_EQ(list.size(), want.size());
            EXPECT_EQ(list[0].idd, kind);
            EXPECT_EQ(list[0] == want[0], !c.fresh_placeholder);
            for (size_t i = 1; i < want.size(); ++i) {
                EXPECT_EQ(list[i].no, want[i].no);
                EXPECT_EQ(Eq::find_eq(kind, want[i].no), i);
            }
        }
        const auto read = lists();

        Data::save_game_all(0);
        std::string why;
        EXPECT_TRUE(Cloud_save::check(Cloud_save::pack_slot(slot()), &why)) << why;
        restart_and_load();
        EXPECT_EQ(lists(), read);
        for (int kind = 1; kind <= 3; ++kind)
            slot().read_entries("eq_" + std::to_string(kind), [](int64_t pos, const Value& v) {
                EXPECT_EQ(plat::value_to_json(v), plat::value_to_json(c_eq::from_value(v).to_value()))
                    << "entry " << pos;
            });
        TearDown();
    }
}

// A list the slot refused to take whole is offered whole again at the next write, even when
// nothing changed since: the change it held is not lost.
TEST_F(Stone_lists, AListTheSlotRefusedIsWrittenAtTheNextWrite) {
    struct Refusing_slot : Memory_slot {
        bool refuse = false;
        bool set_entries(const std::string& key, Entries entries) override {
            return !refuse && Memory_slot::set_entries(key, std::move(entries));
        }
    };
    auto refusing = std::make_shared<Refusing_slot>();
    Data::savedata_arr[0] = refusing;
    Eq::create_eq_1(10);
    Data::save_game_eq_1(0);
    refusing->refuse = true;
    Eq::eq_1_arr.edit(1).lock_yn = true;
    Data::save_game_eq_1(0);
    refusing->refuse = false;
    Data::save_game_eq_1(0);
    EXPECT_EQ(*refusing->get("eq_1"), list_to_value(Eq::eq_1_arr.stones()));
}

// A drop, a lock or a sale writes the one stone it changed and the list's counter, however
// long the list: no more bytes for 3,000 stones than for one.
TEST_F(Stone_lists, AChangeOfOneStoneWritesThatStoneAlone) {
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"a drop", [] { Eq::create_eq_1(250); }},
        {"a lock", [] { Eq::eq_1_arr.edit(1).lock_yn = true; }},
        {"a sale", [] { Eq::eq_1_arr.erase(1); }},
    };
    for (const auto& c : changes)
        for (size_t stones : {1, 3000}) {
            SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(stones) + " stones");
            SetUp();
            for (size_t k = 0; k < stones; ++k) Eq::create_eq_1(int32_t(k % 400) + 1);
            Data::save_game_all(0);
            restart_and_load();
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open((dir_ / "saves.sqlite").c_str(), &db), SQLITE_OK);
            auto exec = [&](const char* sql) {
                EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
            };
            exec("CREATE TABLE written(bytes INTEGER)");
            for (const char* t : {"slot_kv", "slot_list"})
                for (const char* op : {"INSERT", "UPDATE"})
                    exec(("CREATE TRIGGER " + std::string(t) + "_" + op + " AFTER " + op + " ON " + t +
                          " BEGIN INSERT INTO written VALUES(length(NEW.value)); END")
                             .c_str());
            exec("CREATE TRIGGER slot_list_DELETE AFTER DELETE ON slot_list BEGIN INSERT INTO written VALUES(0); END");

            c.change();
            const auto want = Eq::eq_1_arr;
            Data::save_game_eq_1(0);
            Data::save_game_flush(0);
            sqlite3_stmt* q = nullptr;
            sqlite3_prepare_v2(db, "SELECT count(*), total(bytes) FROM written", -1, &q, nullptr);
            ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
            EXPECT_EQ(sqlite3_column_int(q, 0), 2) << "rows written: the counter and the stone";
            EXPECT_LT(sqlite3_column_double(q, 1), 400) << "bytes written";
            sqlite3_finalize(q);
            sqlite3_close(db);
            restart_and_load();
            EXPECT_EQ(Eq::eq_1_arr, want);
            TearDown();
        }
}

// The game killed at any moment while stones drop, are locked and are sold, each change written
// and flushed as the game does: the save read back holds the lists as the last flush that
// finished left them, or as the one under way, never anything else.
TEST_F(Stone_lists, AGameKilledWhileChangingStonesLosesNothingButTheChangeUnderWay) {
    for (size_t k = 0; k < 500; ++k)
        for (int kind = 1; kind <= 3; ++kind) Eq::create_eq(kind, int32_t(k % 300) + 1);
    Data::save_game_all(0);
    plat::Storage_slot::close_all();
    // What the three lists hold, in a number: counts, serials, levels and flags, in order.
    auto fingerprint = [] {
        uint64_t h = 1469598103934665603ull;
        auto mix = [&](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
        for (int kind = 1; kind <= 3; ++kind) {
            const Stone_list& list = *Eq::eq_arr(kind);
            mix(list.size());
            for (const c_eq& s : list) mix(uint64_t(uint32_t(s.no)) << 32 | uint32_t(s.lv) << 2 | s.lock_yn << 1 | s.new_yn);
        }
        return h;
    };
    struct Note {
        uint64_t fingerprint;
        int32_t done;  // 0: the flush of this fingerprint begins, 1: it reported success
    };
    std::mt19937 random(23);
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        int notes[2];
        ASSERT_EQ(pipe(notes), 0);
        const pid_t game = fork();
        ASSERT_GE(game, 0);
        if (game == 0) {
            ::close(notes[0]);
            Data::init_vars();
            Main::init_vars_2();
            Data::load_game(0);
            for (uint32_t i = 0;; ++i) {
                const int32_t kind = int32_t(i % 3) + 1;
                Stone_list& list = *Eq::eq_arr(kind);
                if (i % 4 == 3 && list.size() > 2) list.edit(1 + i % (list.size() - 1)).lock_yn ^= true;
                else if (i % 4 == 2 && list.size() > 2) list.erase(1 + i * 7 % (list.size() - 1));
                else Eq::create_eq(kind, int32_t(i % 300) + 1);
                if (kind == 1) Data::save_game_eq_1(0);
                if (kind == 2) Data::save_game_eq_2(0);
                if (kind == 3) Data::save_game_eq_3(0);
                Note n{fingerprint(), 0};
                if (::write(notes[1], &n, sizeof n) != sizeof n) _exit(1);
                Data::save_game_flush(0);
                n.done = 1;
                if (::write(notes[1], &n, sizeof n) != sizeof n) _exit(1);
            }
        }
        ::close(notes[1]);
        std::vector<Note> seen;
        Note n{};
        // Killed some time after its first finished flush of this round.
        while (::read(notes[0], &n, sizeof n) == sizeof n && (seen.push_back(n), !n.done)) {
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 40000));
        ::kill(game, SIGKILL);
        int status = 0;
        ::waitpid(game, &status, 0);
        while (::read(notes[0], &n, sizeof n) == sizeof n) seen.push_back(n);
        ::close(notes[0]);
        ASSERT_FALSE(seen.empty());

        uint64_t last_done = 0, under_way = 0;
        for (const Note& s : seen) {
            if (s.done) last_done = s.fingerprint, under_way = 0;
            else under_way = s.fingerprint;
        }
        plat::Storage_slot::close_all();
        Data::init_vars();
        Main::init_vars_2();
        ASSERT_TRUE(slot().read_whole());
        Data::load_game(0);
        const uint64_t got = fingerprint();
        EXPECT_TRUE(got == last_done || (under_way && got == under_way))
            << seen.size() << " notes, the last " << (seen.back().done ? "finished" : "begun");
        plat::Storage_slot::close_all();
    }
}
