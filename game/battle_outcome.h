#pragma once
// The ladder around the fight: the enemy made at the current level, the first halves of a
// victory (drops, experience, ability points, coins, best level and forms, next level, saves)
// and of a defeat (defeat level, ten levels down, saves), and the first-defeat tutorial scene.
// No display: the arena shows what these return.
#include <cstdint>
#include <functional>
#include <vector>

#include "game/battle_rules.h"

namespace battle {

// Tunes of the battle page.
inline constexpr int tune_battle = 3;
inline constexpr int tune_boss = 4;

// A new enemy at the current enemy level: a random kind, its figures (a boss every 50 levels),
// full HP; the poison flag cleared. Returns whether it is a boss.
bool set_new_enemy_data(Fight& f);

struct Drop {
    int32_t kind;  // 1 ATK, 2 DEF, 3 HP
    int32_t pic;   // picture 1-3: the stone's number of effects
};

struct Win {
    int32_t lv = 0;  // level of the fallen enemy
    bool boss_yn = false;
    std::vector<Drop> drops;
    double exp = 0;    // experience added (0 at the level cap)
    int32_t ap = 0;    // ability points added
    double coins = 0;  // coins added
    std::vector<int32_t> forms_opened;
};

// The victory's first half, at the killing hit, with everything saved and one flush.
Win battle_win_1(Fight& f);
// The defeat's first half, at the killing hit, saved with one flush.
void battle_lose_1(Fight& f);

// Opens every closed form whose 100 levels lie at or below the best level (form n at
// (n - 1) x 100), so forms skipped by an earlier best that was lost still open. Returns them.
std::vector<int32_t> open_forms_up_to(int32_t best_lv);

// Starts tutorial scene n and returns whether it will play. Unset, the run's scene player
// (Game_run_popups::Msg_many) is asked; without one no scene starts. Tests put their own here.
inline std::function<bool(int)> start_tutorial_scene;

// The first-defeat scene: started, with the battle paused, only when it was never seen and no
// scene is requested or playing. Returns whether the battle now waits for it.
bool start_first_defeat_scene(Fight& f);
// Once a frame while the arena waits for that scene: true while it still waits. The wait ends
// when the scene has ended, or at once when it never got on the screen (already seen, skipped,
// no player), so the battle is never held for ever; the pause and the scene lock it took are
// given back then.
bool first_defeat_scene_waits(Fight& f);

}  // namespace battle
