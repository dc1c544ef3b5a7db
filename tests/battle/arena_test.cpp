// The arena on the stage: the hero and enemy sprites play the attacks whose frames land and end
// the hits, the slide-in and the fades, the second halves of victory and defeat, the pause, the
// refresh of stats during a battle and the teardown; the bars and floating numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "arena_fixture.h"
#include "core/lang.h"
#include "core/main.h"
#include "core/pic_loaders.h"
#include "core/text.h"
#include "model/buff.h"
#include "model/glorb.h"
#include "platform/layout_check.h"

namespace {

using namespace plat;

int count_nodes(const Node& n) {
    int k = 1;
    if (auto* c = dynamic_cast<const Container*>(&n))
        for (const auto& child : c->children()) k += count_nodes(*child);
    return k;
}

class Arena_screen_test : public Arena_test {
protected:
    Arena_screen_test() : Arena_test(2) {}
    void SetUp() override {
        Arena_test::SetUp();
        Main::new_event_arr[17] = 1;  // the first-defeat scene only where a test asks for it
    }
    // Until the enemy stands in place and the next attack may start.
    void arrive() { ASSERT_TRUE(run_until([&] { return fighting(); })); }
    static void strong_hero() { Glorb::glorb.atk = 1000000; }
    static void weak_hero() {
        Glorb::glorb.atk = 1;
        Enemy::set_enemy_lv(400);
    }
    // Frames from now until pred holds (pred checked after each frame); -1 past max.
    int frames_until(const std::function<bool()>& pred, int max = 200) {
        for (int i = 1; i <= max; ++i) {
            stage.step();
            if (pred()) return i;
        }
        return -1;
    }
};

TEST_F(Arena_screen_test, TheHeroStartsAtFullAndTheEnemySlidesInFromTheRight) {
    Glorb::glorb.hp = 1;  // what the record holds plays no part and is never written
    Glorb::glorb.shield = 0;
    Enemy::set_enemy_lv(7);
    Game_battle_mc& a = open_arena();
    const auto& hero = *a.hero();
    EXPECT_EQ(hero.hp, Glorb::get_current_max_hp());
    EXPECT_EQ(hero.shield, Glorb::get_current_max_shield());
    EXPECT_EQ(hero.x, 80);
    EXPECT_EQ(hero.y, 455);
    const std::string hp = std::to_string(hero.max_hp) + "/" + std::to_string(hero.max_hp);
    const std::string shield =
        std::to_string(hero.max_shield) + "/" + std::to_string(hero.max_shield);
    EXPECT_TRUE(stage.text(hp) && stage.text(shield)) << testing::PrintToString(stage.texts());
    const std::string enemy_hp = std::to_string(Enemy::enemy_hp) + "/" + std::to_string(Enemy::enemy_hp);
    EXPECT_TRUE(stage.text(enemy_hp));
    const Node* lv = stage.text("Lv 7 " + Lang::text_enemy_name_arr[size_t(Enemy::enemy_idd)]);
    ASSERT_TRUE(lv);
    EXPECT_NEAR(lv->local_to_global({lv->local_bounds().w, 0}).x, Main::s_width - 40, 0.5);
    // The level label stands on the sky and its clouds: the full label outline; the bar
    // labels on the ground the 2 px one.
    const struct {
        std::string text;
        double blur;
    } outlines[] = {{"Lv 7 " + Lang::text_enemy_name_arr[size_t(Enemy::enemy_idd)], 4},
                    {hp, 2},
                    {enemy_hp, 2}};
    for (const auto& o : outlines) {
        const auto* t = dynamic_cast<const Text_field*>(stage.text(o.text));
        ASSERT_TRUE(t && t->glow) << o.text;
        EXPECT_EQ(t->glow->blur_x, o.blur) << o.text;
        EXPECT_EQ(t->glow->strength, 10) << o.text;
    }

    // Placed by its width in the right half, feet on the ground, 240 px to the right at first.
    const auto& enemy = *a.enemy();
    const double w = enemy.ori_enemy_width;
    EXPECT_EQ(a.target_enemy_x, w <= 360 ? 360 + (360 - w) / 2 : 320);
    EXPECT_EQ(enemy.y + enemy.enemy_mc->image->height(), 630);
    EXPECT_EQ(enemy.x, a.target_enemy_x + 240);
    EXPECT_EQ(frames_until([&] { return !a.battle_wait_yn; }), 12);
    EXPECT_EQ(enemy.x, a.target_enemy_x);
    EXPECT_FALSE(a.enemy_moving_yn);
    EXPECT_EQ(Glorb::glorb.hp, 1);
    EXPECT_EQ(Glorb::glorb.shield, 0);
}

TEST_F(Arena_screen_test, ABossLevelPlaysTheBossTuneAndTheLadderSwitchesItBack) {
    const struct {
        int32_t lv;
        const char* first, *after_win;
    } cases[] = {
        {1, "sud_battle", "sud_battle"},
        {49, "sud_battle", "sud_battle_boss"},
        {50, "sud_battle_boss", "sud_battle"},
        {100, "sud_battle_boss", "sud_battle"},
    };
    strong_hero();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lv);
        Enemy::set_enemy_lv(c.lv);
        Game_battle_mc& a = open_arena();
        EXPECT_EQ(a.boss_yn, c.lv % 50 == 0);
        EXPECT_EQ(stage.music(), c.first);
        ASSERT_TRUE(run_until([&] { return a.kills == 1 && !a.enemy_dying_yn; }));
        EXPECT_EQ(stage.music(), c.after_win);
        arena.reset();
    }
}

TEST_F(Arena_screen_test, AHeroAttackHitsAtItsSixthFrameAndEndsAtItsTwelfth) {
    // Enemies of level 1 have at least 900 HP and 90 DEF: a hit of at most 112 cannot kill.
    Glorb::glorb.atk = 100;
    Game_battle_mc& a = open_arena();
    Glorb::glorb_action_bar = battle::action_bar_full_value;  // attacks in the first fighting frame
    Enemy::enemy_action_bar = battle::action_bar_full_value;  // and the enemy right after it
    arrive();
    const int32_t hp = Enemy::enemy_hp;
    stage.step();
    ASSERT_TRUE(a.attacking_yn && a.hero()->attacking_yn);
    const double rest_x = a.hero()->glorb_mc->x;
    EXPECT_EQ(frames_until([&] { return Enemy::enemy_hp != hp || a.enemy_dying_yn; }), 6);
    EXPECT_EQ(a.hero()->glorb_mc->x, rest_x + 10);  // the lunge
    EXPECT_EQ(frames_until([&] { return !a.hero()->backing_yn; }), 6);
    EXPECT_EQ(a.hero()->glorb_mc->x, rest_x);
    ASSERT_FALSE(a.enemy_dying_yn);
    // The enemy's full bar waited for the end of the hero's attack and went in the frame the
    // hero stepped back, before any bar grew.
    EXPECT_TRUE(a.attacking_yn && a.enemy()->attacking_yn);
    EXPECT_EQ(Enemy::enemy_action_bar, 0);
    EXPECT_EQ(Glorb::glorb_action_bar, 0);
}

TEST_F(Arena_screen_test, AnEnemyAttackHitsWhenItsFourthPictureShows) {
    Game_battle_mc& a = open_arena();
    Glorb::glorb_action_bar = 0;
    Enemy::enemy_action_bar = battle::action_bar_full_value;
    arrive();
    const int32_t hp = a.hero()->hp, shield = a.hero()->shield;
    stage.step();
    ASSERT_TRUE(a.enemy()->attacking_yn);
    // The idle counter carries on into the attack: its first picture shows within 3 frames.
    const int count = a.enemy()->count_i;
    const int hit = frames_until([&] { return !a.attacking_yn; });
    EXPECT_EQ(hit, count == 0 ? 12 : count == 1 ? 11 : 10) << count;
    EXPECT_TRUE(a.hero()->hp != hp || a.hero()->shield != shield);  // released at the hit
    EXPECT_EQ(a.enemy()->enemy_mc->image, Enemy_attack_pic::pic_arr[size_t(a.enemy()->kind)][4]);
}

TEST_F(Arena_screen_test, APauseHoldsAttacksAndSlideInWhileNumbersKeepRising) {
    Game_battle_mc& a = open_arena();
    Glorb::glorb_action_bar = battle::action_bar_full_value;
    stage.step(3);
    Game_run_flags::battle_pause_yn = true;
    const double x = a.enemy()->x;
    stage.step(30);
    EXPECT_EQ(a.enemy()->x, x);  // the slide-in stands
    Game_run_flags::battle_pause_yn = false;
    arrive();
    const int32_t hp = Enemy::enemy_hp;
    stage.step(4);  // the attack has counted three frames
    ASSERT_TRUE(a.hero()->attacking_yn);
    Game_run_flags::battle_pause_yn = true;
    const double scale = a.hero()->glorb_mc->scale_y;
    const int ad_timer = a.ad_timer;
    stage.step(50);
    EXPECT_EQ(Enemy::enemy_hp, hp);
    EXPECT_EQ(a.hero()->glorb_mc->scale_y, scale);  // no breathing either
    EXPECT_EQ(a.ad_timer, ad_timer);
    Game_run_flags::battle_pause_yn = false;
    EXPECT_EQ(frames_until([&] { return Enemy::enemy_hp != hp || a.enemy_dying_yn; }), 3);

    // A number shown just before a pause rises and fades out during it.
    const Node* number = nullptr;
    for (const auto& kid : a.enemy()->children())
        if (auto* c = dynamic_cast<const Container*>(kid.get()); c && c->num_children() > 1)
            number = c->children().back().get();
    ASSERT_TRUE(number);
    Game_run_flags::battle_pause_yn = true;
    const double y = number->y, alpha = number->alpha;
    stage.step();
    EXPECT_EQ(number->y, y - 1);
    EXPECT_NEAR(number->alpha, alpha - 0.01, 1e-9);
    stage.step(20);
    EXPECT_FALSE(stage.text(std::to_string(hp - Enemy::enemy_hp)));
}

TEST_F(Arena_screen_test, TheExperienceBuffRunsDownOnlyWhileTheBattleRuns) {
    Buff::add_buff_ad_exp(50);
    Buff::add_buff_ad_exp_duration(600);
    open_arena();
    stage.step(36 * 3);
    EXPECT_EQ(Buff::buff_ad_exp_arr[3], 597);
    Game_run_flags::battle_pause_yn = true;
    stage.step(36 * 3);
    EXPECT_EQ(Buff::buff_ad_exp_arr[3], 597);
    Game_run_flags::battle_pause_yn = false;
    stage.step(36);
    EXPECT_EQ(Buff::buff_ad_exp_arr[3], 596);
}

TEST_F(Arena_screen_test, AVictoryFadesTheEnemyThenRefillsTheHeroAndBringsTheNextLevel) {
    strong_hero();
    Enemy::set_enemy_lv(5);
    Game_battle_mc& a = open_arena();
    ASSERT_TRUE(run_until([&] { return a.enemy_dying_yn; }));
    EXPECT_EQ(Enemy::enemy_lv, 6);  // paid at the killing hit
    EXPECT_EQ(a.last_win.lv, 5);
    ASSERT_EQ(a.flying_drops(), 1u);
    const Node* drop = nullptr;
    for (int kind = 1; kind <= 3 && !drop; ++kind)
        for (int pic = 1; pic <= 3 && !drop; ++pic)
            drop = stage.pic("eq_" + std::to_string(kind) + "_" + std::to_string(pic));
    EXPECT_TRUE(drop) << "the stone's picture flies to the hero";
    a.hero()->add_hp(-100);  // what a hit cost stays until the fade ends
    // The frame of the hit and 39 more: 0.02 a frame down to 0.2.
    EXPECT_NEAR(a.enemy()->alpha, 0.98, 1e-9);
    EXPECT_EQ(frames_until([&] { return !a.enemy_dying_yn; }), 39);
    EXPECT_EQ(a.flying_drops(), 0u);
    EXPECT_EQ(a.hero()->hp, a.hero()->max_hp);
    EXPECT_EQ(a.hero()->shield, a.hero()->max_shield);
    EXPECT_TRUE(a.enemy_moving_yn && a.battle_wait_yn);
    EXPECT_EQ(a.enemy()->alpha, 1);
    EXPECT_TRUE(stage.text("Lv 6 " + Lang::text_enemy_name_arr[size_t(Enemy::enemy_idd)]));
    EXPECT_EQ(frames_until([&] { return !a.battle_wait_yn; }), 12);
}

TEST_F(Arena_screen_test, ABossVictoryFliesTenStones) {
    strong_hero();
    Enemy::set_enemy_lv(50);
    Game_battle_mc& a = open_arena();
    ASSERT_TRUE(run_until([&] { return a.enemy_dying_yn; }));
    EXPECT_EQ(a.flying_drops(), 10u);
    EXPECT_EQ(a.last_win.ap, 20);
    stage.step(18);  // one eighteenth of the way a frame: past x 100 by now
    EXPECT_EQ(a.flying_drops(), 0u);
}

TEST_F(Arena_screen_test, ADefeatFadesTheHeroThenANewHeroAtFullMeetsANewEnemy) {
    weak_hero();
    Game_battle_mc& a = open_arena();
    ASSERT_TRUE(run_until([&] { return a.glorb_dying_yn; }));
    EXPECT_EQ(Enemy::enemy_lv, 390);
    EXPECT_EQ(Enemy::enemy_lose_lv, 400);
    const Glorb_battle_mc* fallen = a.hero().get();
    (void)stage.effects();
    EXPECT_EQ(frames_until([&] { return !a.glorb_dying_yn; }), 39);
    EXPECT_EQ(stage.effects().back(), "sud_escape");
    EXPECT_NE(a.hero().get(), fallen);
    EXPECT_EQ(a.hero()->hp, a.hero()->max_hp);
    EXPECT_EQ(a.hero()->shield, a.hero()->max_shield);
    EXPECT_EQ(a.hero()->alpha, 1);
    EXPECT_EQ(a.enemy()->x, a.target_enemy_x + 240);  // the winner was removed at once
    EXPECT_TRUE(stage.text("Lv 390 " + Lang::text_enemy_name_arr[size_t(Enemy::enemy_idd)]));
    EXPECT_FALSE(Game_run_flags::battle_pause_yn);  // the scene was seen before
}

TEST_F(Arena_screen_test, TheFirstDefeatScenePausesTheBattleUntilItsLastLine) {
    weak_hero();
    Main::new_event_arr[17] = 0;
    Game_battle_mc& a = open_arena();
    ASSERT_TRUE(run_until([&] { return a.defeats == 1 && !a.glorb_dying_yn; }));
    EXPECT_TRUE(Game_run_flags::battle_pause_yn);
    stage.step(2);  // the pump shows it
    ASSERT_EQ(Game_run_popups::Msg_many->msg_on, 2);
    EXPECT_EQ(Game_run_popups::Msg_many->msg_num, 17);
    const double x = a.enemy()->x;
    stage.step(100);
    EXPECT_EQ(a.enemy()->x, x);  // held at its starting point
    for (int i = 0; i < 20 && Game_run_popups::Msg_many->msg_on == 2; ++i) {
        stage.tap_at({360, 1000});
        stage.step();
    }
    EXPECT_NE(Game_run_popups::Msg_many->msg_on, 2);
    EXPECT_FALSE(Game_run_flags::battle_pause_yn);
    EXPECT_EQ(Main::new_event_arr[17], 1);
    ASSERT_TRUE(run_until([&] { return fighting(); }, 20));
    // Later defeats play nothing.
    ASSERT_TRUE(run_until([&] { return a.defeats == 2 && !a.glorb_dying_yn; }));
    EXPECT_FALSE(Game_run_flags::battle_pause_yn);
}

TEST_F(Arena_screen_test, PointsSpentDuringTheBattleChangeMaxHpAtkAndDefOnTheNextFrame) {
    Enemy::set_enemy_lv(20);
    Game_battle_mc& a = open_arena();
    arrive();
    ASSERT_TRUE(run_until([&] { return a.hero()->hp < a.hero()->max_hp; }));
    const int32_t hp = a.hero()->hp, shield = a.hero()->max_shield;
    Game_run_flags::battle_pause_yn = true;
    Glorb::glorb.max_hp += 500;
    Glorb::glorb.atk += 7;
    Glorb::glorb.def += 9;
    Game_run_flags::battling_abi_change_yn = true;
    stage.step();
    EXPECT_FALSE(Game_run_flags::battling_abi_change_yn);
    EXPECT_EQ(a.hero()->max_hp, Glorb::get_current_max_hp());
    EXPECT_EQ(a.hero()->atk, Glorb::get_current_atk());
    EXPECT_EQ(a.hero()->def, Glorb::get_current_def());
    EXPECT_EQ(a.hero()->hp, hp);
    EXPECT_EQ(a.hero()->max_shield, shield);
    EXPECT_TRUE(stage.text(std::to_string(hp) + "/" + std::to_string(a.hero()->max_hp)));
    Game_run_flags::battle_pause_yn = false;
    // The next hero after a defeat brings the new figures.
    Enemy::enemy_atk = 1000000;
    ASSERT_TRUE(run_until([&] { return a.defeats == 1 && !a.glorb_dying_yn; }));
    EXPECT_EQ(a.hero()->max_hp, Glorb::get_current_max_hp());
    EXPECT_EQ(a.hero()->hp, Glorb::get_current_max_hp());
    EXPECT_EQ(a.hero()->atk, Glorb::get_current_atk());
}

TEST_F(Arena_screen_test, LeavingTheStageEndsTheArenaAtAnyMoment) {
    const struct {
        const char* when;
        bool win;
    } cases[] = {{"while the enemy fades", true}, {"while the hero fades", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        Main::new_event_arr[17] = 0;
        if (c.win) strong_hero();
        else weak_hero();
        Game_battle_mc& a = open_arena();
        ASSERT_TRUE(run_until([&] { return a.enemy_dying_yn || a.glorb_dying_yn; }));
        const int32_t lv = Enemy::enemy_lv;
        page->remove_child(a.root());
        EXPECT_EQ(a.fun_on, 2);
        EXPECT_EQ(a.root()->num_children(), 0);
        EXPECT_FALSE(a.hero() || a.enemy());
        (void)stage.effects();
        stage.step(100);
        EXPECT_EQ(Enemy::enemy_lv, lv);  // paid or lost stays so; nothing after it comes
        EXPECT_TRUE(stage.effects().empty());
        EXPECT_FALSE(Game_run_flags::battle_pause_yn);  // the scene waits for a later defeat
        EXPECT_EQ(Main::new_event_arr[17], 0);
        arena.reset();
    }
}

TEST_F(Arena_screen_test, SixtyFightsLeaveNoDisplayBehind) {
    strong_hero();
    Game_battle_mc& a = open_arena();
    ASSERT_TRUE(run_until([&] { return a.kills == 3 && fighting(); }));
    const int nodes = count_nodes(*a.root());
    ASSERT_TRUE(run_until([&] { return a.kills == 60 && fighting(); }, 60 * 200));
    EXPECT_EQ(count_nodes(*a.root()), nodes);
}

// --- Bars and floating numbers ---------------------------------------------------------------

TEST(Bar, ShowsTheValueAgainstItsMaxAndNothingWithoutAMax) {
    const struct {
        double value, max, shown;
    } cases[] = {
        {0, 100, 0},     {50, 100, 0.5},  {100, 100, 1},  {150, 100, 1}, {-20, 100, 0},
        {0, 0, 0},       {5, 0, 0},       {5, -3, 0},     {NAN, 100, 0}, {1, INFINITY, 0},
        {INFINITY, 10, 1},
    };
    auto bar = Bar_mc::create(280, 1);
    EXPECT_EQ(bar->shown(), 1);  // an HP bar starts full, a shield bar empty
    EXPECT_EQ(Bar_mc::create(280, 2)->shown(), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << "/" << c.max);
        bar->move_bar(c.value, c.max);
        EXPECT_EQ(bar->shown(), c.shown);
        // The fill's left edge, seen through a window of the inner length from x 1.
        const auto& window = static_cast<const Container&>(*bar->children()[1]);
        const Node& fill = *window.children()[0];
        EXPECT_EQ(fill.visible, c.shown > 0);
        if (c.shown > 0) {
            EXPECT_DOUBLE_EQ(fill.x, std::min(1.0, 3 - 280 + c.shown * 278));
        }
    }
}

TEST_F(Arena_screen_test, ALabelOfANothingMaxReadsZeroOverZero) {
    Game_battle_mc& a = open_arena();
    a.refresh_enemy_hp_bar(0, 0);
    EXPECT_TRUE(stage.text("0/0"));
    EXPECT_EQ(a.enemy_hp_bar_mc()->shown(), 0);
    a.refresh_glorb_shield_bar(1e300, NAN);
    EXPECT_EQ(a.hero_shield_bar_mc()->shown(), 0);
}

TEST_F(Arena_screen_test, FloatingNumbersRiseFadeAndGoInTheirColours) {
    auto hero_sprite = std::make_shared<Glorb_battle_mc>(nullptr, 10, 10, 0, 0, 1, 1, 1);
    auto enemy_sprite = std::make_shared<Enemy_battle_mc>(nullptr, 5, 10, 10, 1, 1, 1);
    stage.add(hero_sprite);
    stage.add(enemy_sprite);
    auto& hero = *hero_sprite;
    auto& enemy = *enemy_sprite;
    const struct {
        bool on_hero;
        int kind;
        uint32_t colour;
    } cases[] = {
        {true, 0, Text::textfo36_whi.color}, {true, 1, Text::textfo36_gre.color}, {true, 4, Text::textfo36_blu.color},
        {false, 2, Text::textfo36_pur.color}, {false, 3, Text::textfo36_red.color},
        {false, 4, Text::textfo36_red.color},  // the enemy has no blue: kinds up to 3
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.on_hero << " " << c.kind);
        const std::string text = "n" + std::to_string(c.kind) + (c.on_hero ? "h" : "e");
        if (c.on_hero) hero.show_damage(0, text, c.kind);
        else enemy.show_damage(0, text, c.kind);
        const auto* t = dynamic_cast<const Text_field*>(stage.text(text));
        ASSERT_TRUE(t);
        EXPECT_EQ(t->format().color, c.colour);
        EXPECT_TRUE(t->glow.has_value());
        const double width = c.on_hero ? hero.glorb_mc->image->width() : enemy.ori_enemy_width;
        EXPECT_EQ(t->field_width(), width);
        const double bottom = c.on_hero ? hero.ori_bottom_y
                                        : enemy.enemy_mc->y + enemy.enemy_mc->image->height();
        EXPECT_EQ(t->y, bottom - (c.on_hero ? 40 : 60));
    }
    hero.show_miss();
    EXPECT_TRUE(stage.pic("battle_miss"));
    Game_run_flags::battle_pause_yn = true;  // they move all the same
    stage.step(19);
    EXPECT_TRUE(stage.text("n0h"));
    stage.step();  // the 20th frame: below 0.8
    EXPECT_FALSE(stage.text("n0h") || stage.text("n2e") || stage.pic("battle_miss"));
}

// Numbers and the miss picture float over the battle by design: wherever they are in their
// rise, across the hero's picture or the enemy's, the layout check finds nothing in them, while a
// label too wide for its board on the same page still fails.
TEST_F(Arena_screen_test, FloatingNumbersAreNoLayoutFaultAtAnyFrameOfTheirRise) {
    auto hero_sprite = std::make_shared<Glorb_battle_mc>(nullptr, 10, 10, 0, 0, 1, 1, 1);
    auto enemy_sprite = std::make_shared<Enemy_battle_mc>(nullptr, 5, 10, 10, 1, 1, 1);
    hero_sprite->x = 80;
    hero_sprite->y = 400;
    stage.add(hero_sprite);
    stage.add(enemy_sprite);
    auto board = Shape::create();
    board->add_rect(40, 900, 200, 60, 0x303060);
    stage.add(board);
    auto label = Text_field::create();
    label->set_format(Text::textfo28_whi);
    label->set_width(600);
    label->set_text("Far too wide for its board");
    label->x = 50;
    label->y = 910;
    stage.add(label);
    // Wider than the hero's body, so the number crosses the rim of its picture.
    hero_sprite->show_damage(0, "123,456,789", 3);
    hero_sprite->show_miss();
    enemy_sprite->show_damage(0, "987,654,321", 0);
    for (int frame = 0; frame < 20; ++frame) {
        SCOPED_TRACE(frame);
        ASSERT_TRUE(stage.text("123,456,789") && stage.text("987,654,321"));
        const auto faults = layout_faults();
        std::string all;
        for (const auto& f : faults) all += f.message + "\n";
        ASSERT_EQ(faults.size(), 1u) << all;
        EXPECT_EQ(faults[0].message.rfind("\"Far too wide for its board\" runs out of its board a shape", 0), 0u)
            << all;
        stage.step();
    }
}

TEST_F(Arena_screen_test, TheHeroBreathesOnItsBottomEdgeAndRecoilsFromHits) {
    auto hero_sprite = std::make_shared<Glorb_battle_mc>(nullptr, 10, 10, 0, 0, 1, 1, 1);
    auto enemy_sprite = std::make_shared<Enemy_battle_mc>(nullptr, 5, 10, 10, 1, 1, 1);
    stage.add(hero_sprite);
    stage.add(enemy_sprite);
    auto& hero = *hero_sprite;
    double low = 2, high = 0;
    for (int i = 0; i < 60; ++i) {
        stage.step();
        const double s = hero.glorb_mc->scale_y;
        low = std::min(low, s);
        high = std::max(high, s);
        EXPECT_NEAR(hero.glorb_mc->y + hero.ori_bottom_y * s, hero.ori_bottom_y, 1e-9);
    }
    EXPECT_NEAR(low, 1, 1e-9);
    EXPECT_NEAR(high, 1.05, 1e-9);
    const Node& content = *hero.children()[0];
    hero.injure_back();
    EXPECT_EQ(content.x, -10);
    stage.step(5);
    hero.injure_back();  // a second hit starts the 6 frames again
    stage.step(5);
    EXPECT_EQ(content.x, -10);
    stage.step();
    EXPECT_EQ(content.x, 0);
    enemy_sprite->injure_back();
    EXPECT_EQ(enemy_sprite->children()[0]->x, 10);
}

}  // namespace
