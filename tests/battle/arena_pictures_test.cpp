// Pictures of the arena for a person to look at: a fight in progress, a victory with its drop
// flying, a boss victory, a defeat and the first-defeat scene, in both languages, saved as
// battle_<moment>_<language>.png in the build folder.
#include <gtest/gtest.h>

#include <string>

#include "arena_fixture.h"
#include "core/main.h"
#include "model/glorb.h"
#include "platform/render.h"

namespace {

class Arena_pictures : public Arena_test, public ::testing::WithParamInterface<int> {
protected:
    Arena_pictures() : Arena_test(GetParam()) {}
    void shoot(const std::string& moment) {
        const std::string png = std::string(GLORB_BINARY_DIR) + "/battle_" + moment + "_" +
                                (GetParam() == 1 ? "zh_tw" : "en") + ".png";
        EXPECT_TRUE(plat::save_screenshot(png)) << png;
    }
};

TEST_P(Arena_pictures, FightVictoryBossAndDefeat) {
    Enemy::set_enemy_lv(20);
    open_arena();
    ASSERT_TRUE(run_until([&] { return Enemy::enemy_hp < Enemy::enemy_max_hp && fighting(); }));
    ASSERT_TRUE(run_until([&] { return arena->hero()->hp < arena->hero()->max_hp; }));
    stage.step(4);
    shoot("fight");

    ASSERT_TRUE(run_until([&] { return arena->enemy_dying_yn; }));
    stage.step(6);
    shoot("victory");
    arena.reset();

    Enemy::set_enemy_lv(50);
    Glorb::glorb.atk = 4000;  // strong enough to win at once
    open_arena();
    ASSERT_TRUE(run_until([&] { return arena->enemy_dying_yn; }));
    stage.step(5);
    shoot("boss_victory");
    arena.reset();

    Glorb::glorb.atk = 100;
    Enemy::set_enemy_lv(400);
    open_arena();
    ASSERT_TRUE(run_until([&] { return arena->glorb_dying_yn; }));
    stage.step(20);
    shoot("defeat");
    ASSERT_TRUE(run_until([&] { return Game_run_popups::Msg_many->msg_on == 2; }));
    stage.step(2);
    shoot("first_defeat_scene");
}

INSTANTIATE_TEST_SUITE_P(Languages, Arena_pictures, ::testing::Values(1, 2));

}  // namespace
