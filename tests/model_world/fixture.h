#pragma once
// Shared set-up of the model tests: a new game of every model class here, plus a save slot in
// memory (tests/support/memory_slot.h) to see when the model saves.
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
#include "tests/support/memory_slot.h"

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

    // True while the save writers reach the slot: the tests that watch saves fail without it.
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

#define ASSERT_SAVES_OBSERVABLE() \
    ASSERT_TRUE(saves_observable()) << "the save writers do not reach the slot"
