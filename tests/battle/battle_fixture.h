#pragma once
// A fight without a display: a hero with chosen values against an enemy with chosen figures,
// and a view that records what the rules asked to show.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/rng.h"
#include "core/verify.h"
#include "game/battle_rules.h"
#include "model/enemy.h"
#include "model/glorb.h"
#include "tests/support/world.h"

struct Recorded_view : battle::Fight_view {
    struct Number {
        char side;  // 'h' hero, 'e' enemy
        std::string text;
        int kind;
        bool operator==(const Number&) const = default;
        friend void PrintTo(const Number& n, std::ostream* os) {
            *os << n.side << ":" << n.text << "/" << n.kind;
        }
    };
    std::vector<Number> numbers;
    int misses = 0, enemy_falls = 0, hero_falls = 0;
    void hero_number(const std::string& t, int k) override { numbers.push_back({'h', t, k}); }
    void enemy_number(const std::string& t, int k) override { numbers.push_back({'e', t, k}); }
    void hero_miss() override { ++misses; }
    void enemy_fell() override { ++enemy_falls; }
    void hero_fell() override { ++hero_falls; }
};

class Fight_test : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::reset_world(0);
        f.hero = &hero;
        hero.init(3000, 3000, 300, 300, 300, 300);
    }
    void TearDown() override { test_support::reset_world(0); }

    static void enemy(int32_t hp, int32_t atk, int32_t def) {
        Enemy::enemy_max_hp = hp;
        Enemy::enemy_hp = hp;
        Enemy::enemy_hp_verify = core::verify_code(hp);
        Enemy::enemy_atk = atk;
        Enemy::enemy_def = def;
    }

    // The next draw from 1 to n, without using it up: the same seed replays it.
    static int32_t peek(uint64_t seed, int32_t n) {
        core::Rng::seed(seed);
        int32_t d = core::Rng::one_to(n);
        core::Rng::seed(seed);
        return d;
    }

    battle::Fight f;
    battle::Hero_values hero;
    Recorded_view view;
};
