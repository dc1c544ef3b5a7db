/*
 * Turns the end of a fight into changes of the shared game state: set_new_enemy_data prepares an
 * opponent, and battle_win_1 or battle_lose_1 later settles the result. Both settle functions
 * change the level first, then restart the bars, then save and flush, so that order must stay. The
 * figures for the display go back in Win. The first-defeat scene is a separate pair: one function
 * takes the pause and the scene lock, the other is polled until it gives them back.
 */
#include "game/battle_outcome.h"

#include <cmath>

#include "core/data.h"
#include "core/main.h"
#include "core/rng.h"
#include "core/sud.h"
#include "model/buff.h"
#include "model/enemy.h"
#include "model/eq.h"
#include "model/game_run_flags.h"
#include "model/glorb.h"
#include "model/shop.h"
#include "ui/game_run_popups.h"

namespace battle {
namespace {

// Rounded half up, kept real: experience and coins can pass 2^31.
double round_real(double x) { return std::floor(x + 0.5); }

// The flush comes last and also covers what battle_win_1 saved earlier, the stone lists and the
// opened forms; a save added after this call would miss it.
void save_fight_keys() {
    const int n = Data::now_data;
    Data::save_game_glorb(n);
    Data::save_game_gems(n);
    Data::save_game_battle(n);
    Data::save_game_flush(n);
}

bool play_scene(int n) {
    if (start_tutorial_scene) return start_tutorial_scene(n);
    const auto& player = Game_run_popups::Msg_many;
    if (!player) return false;
    player->show_message(n);
    return player->msg_on == 1;
}

void after_fight(Fight& f) {
    new_bars_and_counters(f);
    Enemy::enemy_idd = 0;
}

}  // namespace

bool set_new_enemy_data(Fight& f) {
    const bool boss = Enemy::boss_lv_yn(Enemy::enemy_lv);
    const int32_t kinds = int32_t(Enemy::base_enemy_arr.size()) - 1;
    Enemy::set_enemy(core::Rng::one_to(kinds), Enemy::enemy_lv);
    f.enemy_poision_yn = false;
    return boss;
}

std::vector<int32_t> open_forms_up_to(int32_t best_lv) {
    std::vector<int32_t> opened;
    auto& open = Glorb::glorb_type_open_yn_arr;
    for (int32_t n = 2; n <= Glorb::form_count && size_t(n) < open.size(); ++n) {
        // A best level of 250 opens form 2 (100) and form 3 (200) and stops at form 4 (300). Forms
        // already open are passed over and not returned.
        if (int64_t(n - 1) * 100 > best_lv) break;
        if (open[size_t(n)]) continue;
        open[size_t(n)] = true;
        opened.push_back(n);
    }
    return opened;
}

Win battle_win_1(Fight& f) {
    Win w;
    w.lv = Enemy::enemy_lv;
    w.boss_yn = Enemy::boss_lv_yn(w.lv);
    const double lv = w.lv;
    const int n = Data::now_data;

    // A defeat raises enemy_lose_lv and lowers the level, so the climb back gives experience and
    // coins but no stones: after losing at 120, drops resume with a win at 120.
    if (w.lv >= Enemy::enemy_lose_lv) {
        const int count = w.boss_yn ? 10 : 1;
        for (int i = 0; i < count; ++i) {
            const int32_t kind = core::Rng::one_to(3);
            Eq::create_eq(kind, w.lv);
            const Stone_list& list = *Eq::eq_arr(kind);
            w.drops.push_back({kind, list.empty() ? 1 : Eq::pic_index(list.back())});
            // An ordinary win touches one list and saves just that one. Ten boss drops can touch
            // all three, so those are saved once after the loop.
            if (!w.boss_yn) {
                if (kind == 1) Data::save_game_eq_1(n);
                if (kind == 2) Data::save_game_eq_2(n);
                if (kind == 3) Data::save_game_eq_3(n);
            }
        }
        if (w.boss_yn) {
            Data::save_game_eq_1(n);
            Data::save_game_eq_2(n);
            Data::save_game_eq_3(n);
        }
    }

    if (Glorb::glorb.lv < Glorb::glorb.max_lv) {
        const double buff = Buff::buff_ad_exp_arr.size() > 1 ? Buff::buff_ad_exp_arr[1] : 0;
        // Bonuses are added together before they multiply: level 30 with 20 % from stones and
        // nothing else gives 30 * 100 * 120 / 100 = 3600.
        w.exp = round_real(lv * 100 *
                           (100 + double(f.t.eq_exp_bonus) + Shop::battle_exp_bonus + buff) / 100);
        Glorb::add_exp(w.exp);
        Glorb::lv_up();
    }
    if (w.boss_yn && w.lv >= Enemy::enemy_lose_lv) {
        Sud::manyhappen_sound.play(Sud::vocontrol_sound_tran);
        w.ap = 20;
        Glorb::add_ap(w.ap);
    }
    w.coins = round_real(lv * 10 * (100 + double(f.t.eq_coin_bonus) + Shop::battle_coin_bonus) / 100);
    Shop::add_coin(w.coins);
    Game_run_flags::coin_change_yn = true;
    Game_run_flags::abi_text_change_yn = true;

    if (w.lv > Enemy::enemy_max_lv) {
        Enemy::set_enemy_max_lv(w.lv);
        w.forms_opened = open_forms_up_to(Enemy::enemy_max_lv);
        if (!w.forms_opened.empty()) Data::save_game_glorb_open(n);
    }
    Enemy::add_enemy_lv(1);
    after_fight(f);
    save_fight_keys();
    return w;
}

void battle_lose_1(Fight& f) {
    // The defeat level has to be noted before the next line lowers enemy_lv.
    if (Enemy::enemy_lv > Enemy::enemy_lose_lv) Enemy::enemy_lose_lv = Enemy::enemy_lv;
    Enemy::add_enemy_lv(-10);
    after_fight(f);
    save_fight_keys();
}

bool start_first_defeat_scene(Fight& f) {
    if (Main::new_event_arr.size() <= 17 || Main::new_event_arr[17] != 0 || Main::msg_on)
        return false;
    if (!start_tutorial_scene && !Game_run_popups::Msg_many) return false;
    // Lock and pause are taken before the scene is asked for, and both are undone if it will not
    // play.
    Main::msg_on = true;
    Game_run_flags::battle_pause_yn = true;
    if (!play_scene(17)) {
        Main::msg_on = false;
        Game_run_flags::battle_pause_yn = false;
        return false;
    }
    f.scene_hold_yn = true;
    return true;
}

bool first_defeat_scene_waits(Fight& f) {
    if (!f.scene_hold_yn) return false;
    const auto& player = Game_run_popups::Msg_many;
    if (Main::msg_on && player && player->msg_on != 0) return true;  // requested or playing
    if (Main::msg_on) Main::msg_on = false;  // it never got on the screen: give the lock back
    Game_run_flags::battle_pause_yn = false;
    f.scene_hold_yn = false;
    return false;
}

}  // namespace battle
