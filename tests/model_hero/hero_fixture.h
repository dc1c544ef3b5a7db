#pragma once
// A new-game hero with the skill table built, no stones and a clean tamper flag.
#include <gtest/gtest.h>

#include "core/data.h"
#include "core/verify.h"
#include "game/game_run.h"
#include "model/eq.h"
#include "model/evo.h"
#include "model/glorb.h"
#include "model/shop.h"
#include "model/skill.h"

class Hero_test : public ::testing::Test {
protected:
    void SetUp() override {
        Data::black_yn = false;
        Game_run::abi_text_change_yn = false;
        Shop::ap_bonus = 0;
        Skill::set_base_skill();
        Evo::init_vars();
        Glorb::init_vars();
        Eq::eq_1_arr.clear();
        Eq::eq_2_arr.clear();
        Eq::eq_3_arr.clear();
        recount();
    }

    static void recount() {
        Glorb::re_count_abi_bonus_glorb();
        Glorb::re_count_abi_bonus_eq();
        Glorb::re_count_abi_bonus_skill();
    }

    static c_glorb& hero() { return Glorb::glorb; }

    // Sets a protected whole number with a valid check value, as a loaded save would hold it.
    static void hold(int32_t& v, int32_t& check, int32_t value) {
        v = value;
        check = core::verify_code(value);
    }

    static void learn(int32_t id, bool active) {
        c_skill s;
        s.idd = id;
        s.verifyy = core::verify_code(id);
        s.active_yn = active;
        hero().skill_arr.push_back(s);
    }

    static std::vector<int32_t> skill_ids() {
        std::vector<int32_t> ids;
        for (size_t i = 1; i < hero().skill_arr.size(); ++i) ids.push_back(hero().skill_arr[i].idd);
        return ids;
    }
};
