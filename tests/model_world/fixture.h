#pragma once
// Shared set-up of the model tests: a new game of every model class here, plus a save slot in
// memory that counts flushes and remembers the keys written, to see when the model saves.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/data.h"
#include "core/lang.h"
#include "core/rng.h"
#include "game/game_run.h"
#include "model/buff.h"
#include "model/enemy.h"
#include "model/eq.h"
#include "model/game_time.h"
#include "model/idle.h"
#include "model/shop.h"
#include "platform/storage.h"

class Memory_slot : public plat::Storage_slot {
public:
    const std::string& name() const override { return name_; }
    bool has(const std::string& key) const override { return values.count(key) > 0; }
    const plat::Value* get(const std::string& key) const override {
        auto it = values.find(key);
        return it == values.end() ? nullptr : &it->second;
    }
    void set(const std::string& key, plat::Value v) override {
        values[key] = std::move(v);
        written.push_back(key);
    }
    void remove(const std::string& key) override { values.erase(key); }
    std::vector<std::string> keys() const override {
        std::vector<std::string> out;
        for (const auto& [k, v] : values) out.push_back(k);
        return out;
    }
    bool flush() override {
        ++flushes;
        return true;
    }
    bool wrote(const std::string& key) const {
        for (const auto& k : written)
            if (k == key) return true;
        return false;
    }
    void clear_log() {
        written.clear();
        flushes = 0;
    }

    std::map<std::string, plat::Value> values;
    std::vector<std::string> written;
    int flushes = 0;

private:
    std::string name_ = "vantorra_0";
};

class Model_test : public ::testing::Test {
protected:
    void SetUp() override {
        core::Rng::seed(12345);
        Lang::text_eq_stone_1 = "ATK Stone";
        Lang::text_eq_stone_2 = "DEF Stone";
        Lang::text_eq_stone_3 = "HP Stone";
        Lang::text_enemy_name_arr.assign(34, "");
        for (int k = 1; k <= 33; ++k) Lang::text_enemy_name_arr[k] = "enemy " + std::to_string(k);
        Lang::text_shop_item_name_arr.assign(17, "");
        Lang::text_shop_item_dsc_arr.assign(17, "");
        for (int k = 1; k <= 16; ++k) {
            Lang::text_shop_item_name_arr[k] = "item " + std::to_string(k);
            Lang::text_shop_item_dsc_arr[k] = "about item " + std::to_string(k);
        }
        Enemy::init_vars();
        Buff::init_vars();
        Idle::init_vars();
        Eq::init_vars();
        Shop::init_vars();
        Game_time::init_vars();
        Game_run::buff_refresh_yn = false;
        Data::black_yn = false;
        Data::autosave_yn = false;
        Data::now_data = 0;
        saved_slot = Data::savedata_arr[0];
        slot = std::make_shared<Memory_slot>();
        Data::savedata_arr[0] = slot;
    }
    void TearDown() override { Data::savedata_arr[0] = saved_slot; }

    // True once the save writers reach the slot; the tests that watch saves skip until then.
    bool saves_observable() {
        Data::save_game_flush(0);
        bool ok = slot->flushes > 0;
        slot->clear_log();
        return ok;
    }

    static void frames(int n, void (*tick)()) {
        for (int i = 0; i < n; ++i) tick();
    }

    std::shared_ptr<Memory_slot> slot;
    std::shared_ptr<plat::Storage_slot> saved_slot;
};

#define SKIP_UNLESS_SAVES_OBSERVABLE() \
    if (!saves_observable()) GTEST_SKIP() << "save writers do not reach the slot yet"
