/*
 * Runs the arena as a chain of enemies that lasts until the arena leaves the stage. An enemy walks
 * in, battle_wait_yn drops, and step() asks fight_frame for attacks; a sprite plays the swing and
 * calls judge_hit, whose results return through the view methods. A death raises battle_wait_yn
 * and a dying flag, later steps fade the sprite, and next_enemy starts the next round, after a
 * defeat with a new hero sprite. fight_frame runs only while attacking_yn and battle_wait_yn are
 * both false, so the periodic counters also rest during swings, walk-ins and deaths.
 */
#include "game/game_battle_mc.h"

#include <cmath>
#include <string>

#include "core/lang.h"
#include "core/main.h"
#include "core/num.h"
#include "core/pic_loaders.h"
#include "core/sud.h"
#include "core/text.h"
#include "model/buff.h"
#include "model/enemy.h"
#include "model/game_run_flags.h"
#include "model/glorb.h"
#include "platform/runtime.h"

namespace {

constexpr double bar_w = Main::s_width / 2.0 - 80;  // 280
// Centres each bar in its half of the screen: with a width of 720 the hero's starts at (360 - 280)
// / 2 = 40 and the enemy's at 400.
constexpr double hero_bar_x = (Main::s_width / 2.0 - bar_w) / 2;
constexpr double enemy_bar_x = Main::s_width / 2.0 + hero_bar_x;
// Under the ground line (630), both labels clear of the lower board (700).
constexpr double first_bar_y = 634, second_bar_y = 664;
constexpr double label_dy = 3;  // a label just under its bar

std::string value_text(double value, double max) {
    return std::to_string(core::to_int64(value)) + "/" + std::to_string(core::to_int64(max));
}

std::shared_ptr<Text_mc> bar_label(double x, double y) {
    auto t = Text_mc::create(bar_w, "0/0", Text::textfo24_whi, false, "CENTER", 1);
    t->info_text->glow = Text_mc::black_outline_2px;
    t->x = x;
    t->y = y;
    t->mouse_enabled = t->mouse_children = false;
    return t;
}

bool paused() { return Game_run_flags::battle_pause_yn; }

}  // namespace

Game_battle_mc::Game_battle_mc() {
    const auto& r = root();
    r->mouse_children = false;  // the arena takes no input
    fun_on = 1;
    attacking_yn = false;
    battle_wait_yn = true;
    enemy_moving_yn = enemy_dying_yn = glorb_dying_yn = boss_yn = false;
    battle::new_bars_and_counters(fight);
    ad_timer = 0;
    fight.hero = nullptr;
    battle::build_totals(fight, Glorb::glorb);

    sp_sprites_ = plat::Container::create();
    sp_drops_ = plat::Container::create();
    r->add_child(sp_sprites_);
    if (make_buff_strip) buff_strip_ = make_buff_strip();
    if (buff_strip_) {
        buff_strip_->x = 20;
        buff_strip_->y = 20;
        r->add_child(buff_strip_);
    }
    // Made with a text: a label keeps the height of its first text.
    lv_text_ = Text_mc::create(0, "Lv", Text::textfo36_whi, true, "", 1);
    lv_text_->y = 20;
    r->add_child(lv_text_);

    input_glorb_max_hp = Glorb::get_current_max_hp();
    input_glorb_hp = Glorb::glorb.hp;
    input_glorb_max_shield = Glorb::get_current_max_shield();
    input_glorb_shield = Glorb::glorb.shield;
    input_atk = Glorb::get_current_atk();
    input_def = Glorb::get_current_def();
    input_glorb_hp = input_glorb_max_hp;  // every arena starts the hero at full
    input_glorb_shield = input_glorb_max_shield;

    shield_bar_ = Bar_mc::create(bar_w, 2);
    shield_bar_->x = hero_bar_x;
    shield_bar_->y = first_bar_y;
    shield_text_ = bar_label(hero_bar_x, first_bar_y + label_dy);
    hp_bar_ = Bar_mc::create(bar_w, 1);
    hp_bar_->x = hero_bar_x;
    hp_bar_->y = second_bar_y;
    hp_text_ = bar_label(hero_bar_x, second_bar_y + label_dy);
    for (const plat::Node_ptr& n : {plat::Node_ptr(shield_bar_), plat::Node_ptr(shield_text_),
                                    plat::Node_ptr(hp_bar_), plat::Node_ptr(hp_text_)})
        r->add_child(n);
    // Has to follow the hero's bars and labels, because it refreshes them.
    make_hero();
    enemy_bar_ = Bar_mc::create(bar_w, 1);
    enemy_bar_->x = enemy_bar_x;
    enemy_bar_->y = first_bar_y;
    enemy_text_ = bar_label(enemy_bar_x, first_bar_y + label_dy);
    r->add_child(enemy_bar_);
    r->add_child(enemy_text_);
    enemy_text_->word("0/0");
    r->add_child(sp_drops_);

    boss_yn = battle::set_new_enemy_data(fight);
    set_music(true);
    show_enemy();

    keep(plat::Frame_clock::subscribe([this] {
        if (fun_on == 1) step();
    }));
    keep(r->on_removed_from_stage([this] { leave_active(); }));
}

Game_battle_mc::~Game_battle_mc() { leave_active(); }

void Game_battle_mc::clear_vars() {
    glorb_.reset();
    enemy_.reset();
    buff_strip_.reset();
}

// fun_on changes first, so a second call, from the removal callback or the destructor, returns at
// once. The sprites are stopped before the display is emptied, so their frame handlers no longer
// call into an arena that is being taken down.
void Game_battle_mc::leave_active() {
    if (fun_on == 2) return;
    fun_on = 2;
    if (glorb_) glorb_->stop();
    if (enemy_) enemy_->stop();
    drops_.clear();
    root()->remove_all_children();
    clear_vars();
    // A raw pointer to the hero that clear_vars() has just let go.
    fight.hero = nullptr;
}

void Game_battle_mc::make_hero() {
    if (glorb_) sp_sprites_->remove_child(glorb_.get());
    glorb_ = std::make_shared<Glorb_battle_mc>(this, input_glorb_max_hp, input_glorb_hp,
                                               input_glorb_max_shield, input_glorb_shield,
                                               input_atk, input_def, Glorb::glorb.spd);
    glorb_->add_shield(glorb_->max_shield);
    // input_glorb_hp dates from the start of the arena, while the maximum may have changed since.
    // With 100 then and a maximum of 120 now, the hero is built at 100, and 100 + 120 is lowered
    // to 120.
    glorb_->add_hp(glorb_->max_hp);
    glorb_->x = hero_x;
    glorb_->y = hero_y;
    sp_sprites_->add_child(glorb_);
    // The rules hold a plain pointer that doesn't keep the hero alive, so it has to be renewed
    // with every new sprite.
    fight.hero = glorb_.get();
    refresh_glorb_shield_bar(glorb_->shield, glorb_->max_shield);
    refresh_glorb_hp_bar(glorb_->hp, glorb_->max_hp);
}

// With start the tune plays at once. Otherwise it changes only from battle to boss music or back,
// when the new enemy calls for it; a fitting tune runs on without a restart, and a tune that is
// neither of the two is left alone.
void Game_battle_mc::set_music(bool start) {
    int tune = boss_yn ? battle::tune_boss : battle::tune_battle;
    if (!start) {
        if (Sud::now_bg == battle::tune_battle && boss_yn) tune = battle::tune_boss;
        else if (Sud::now_bg == battle::tune_boss && !boss_yn) tune = battle::tune_battle;
        else return;
    }
    Sud::stop_bg();
    Sud::play_bg(tune);
    Sud::set_bg_no(tune);
}

void Game_battle_mc::show_enemy() {
    enemy_ = std::make_shared<Enemy_battle_mc>(this, Enemy::enemy_idd,
                                               core::to_int(Enemy::enemy_max_hp), Enemy::enemy_hp,
                                               Enemy::enemy_atk, Enemy::enemy_def,
                                               Enemy::enemy_spd);
    const double w = enemy_->ori_enemy_width;
    const double h = enemy_->enemy_mc->image->height();
    // A picture that fits is centred in a slot that starts at enemy_width_space and is equally
    // wide; a wider one starts at 320. The y below puts its feet on the ground line.
    target_enemy_x = w <= enemy_width_space ? enemy_width_space + (enemy_width_space - w) / 2 : 320;
    target_enemy_y = ground_y - h;
    // move_enemy() covers these 240 pixels at 20 a step, so the walk-in takes 12 unpaused steps.
    enemy_->x = target_enemy_x + 240;
    enemy_->y = target_enemy_y;
    sp_sprites_->add_child(enemy_);
    refresh_enemy_hp_bar(Enemy::enemy_hp, Enemy::enemy_max_hp);
    const auto& names = Lang::text_enemy_name_arr;
    const int32_t k = Enemy::enemy_idd;
    const std::string name = k >= 0 && size_t(k) < names.size() ? names[size_t(k)] : "";
    lv_text_->word("Lv " + std::to_string(Enemy::enemy_lv) + " " + name);
    // Placed after word(), since the width follows the new text. A label 200 wide gets x = 720 -
    // 40 - 200 = 480, which leaves 40 free at the right edge.
    lv_text_->x = Main::s_width - 40 - lv_text_->width();
    enemy_moving_yn = true;
    battle_wait_yn = true;
}

void Game_battle_mc::move_enemy() {
    enemy_->x -= 20;
    if (enemy_->x <= target_enemy_x) {
        enemy_->x = target_enemy_x;
        enemy_moving_yn = false;
        battle_wait_yn = false;
    }
}

void Game_battle_mc::step() {
    if (!paused()) {
        if (++ad_timer >= Main::fps) {
            ad_timer = 0;
            Buff::re_count_buff(1);
        }
        if (!attacking_yn && !battle_wait_yn) {
            switch (battle::fight_frame(fight, *this)) {
                case battle::Attack::hero:
                    // Two flags: the sprite's starts the swing, the arena's blocks fight_frame
                    // until the sprite clears it again.
                    glorb_->attacking_yn = true;
                    attacking_yn = true;
                    break;
                case battle::Attack::enemy:
                    enemy_->attacking_yn = true;
                    enemy_->attack_begin_yn = true;
                    attacking_yn = true;
                    break;
                case battle::Attack::none: break;
            }
        }
        if (enemy_moving_yn && enemy_) move_enemy();
        if (enemy_dying_yn) enemy_die_process();
        if (glorb_dying_yn) glorb_die_process();
    }
    // Outside the pause test, so drops already in the air fly on during a pause.
    move_drops();
    // A one-time signal, cleared as it is taken. The current hero gets the new maximum, atk and
    // def at once while its HP stays as it is; the input_ copies serve the next make_hero().
    if (Game_run_flags::battling_abi_change_yn) {
        Game_run_flags::battling_abi_change_yn = false;
        input_glorb_max_hp = Glorb::get_current_max_hp();
        input_atk = Glorb::get_current_atk();
        input_def = Glorb::get_current_def();
        if (glorb_) {
            glorb_->max_hp = input_glorb_max_hp;
            glorb_->atk = input_atk;
            glorb_->def = input_def;
            refresh_glorb_hp_bar(glorb_->hp, glorb_->max_hp);
        }
    }
    battle::first_defeat_scene_waits(fight);
}

void Game_battle_mc::judge_hit(int side) {
    // The view methods below use glorb_ and enemy_ without a check, so a hit that arrives when
    // either is gone, or after the arena was left, has to end here.
    if (fun_on != 1 || !glorb_ || !enemy_) return;
    battle::judge_hit(fight, *this, side);
}

// --- What the rules show --------------------------------------------------------------------

void Game_battle_mc::hero_number(const std::string& text, int kind) {
    glorb_->show_damage(0, text, kind);
}
void Game_battle_mc::enemy_number(const std::string& text, int kind) {
    enemy_->show_damage(0, text, kind);
}
void Game_battle_mc::hero_miss() { glorb_->show_miss(); }
void Game_battle_mc::hero_knock() { glorb_->injure_back(); }
void Game_battle_mc::enemy_knock() { enemy_->injure_back(); }
void Game_battle_mc::hero_hp_bar() { refresh_glorb_hp_bar(glorb_->hp, glorb_->max_hp); }
void Game_battle_mc::hero_shield_bar() {
    refresh_glorb_shield_bar(glorb_->shield, glorb_->max_shield);
}
void Game_battle_mc::enemy_hp_bar() { refresh_enemy_hp_bar(Enemy::enemy_hp, Enemy::enemy_max_hp); }
void Game_battle_mc::enemy_hp_changed() { enemy_->enemy_hp = Enemy::enemy_hp; }

void Game_battle_mc::refresh_glorb_shield_bar(double value, double max) {
    shield_bar_->move_bar(value, max);
    shield_text_->word(value_text(value, max));
}
void Game_battle_mc::refresh_glorb_hp_bar(double value, double max) {
    hp_bar_->move_bar(value, max);
    hp_text_->word(value_text(value, max));
}
void Game_battle_mc::refresh_enemy_hp_bar(double value, double max) {
    enemy_bar_->move_bar(value, max);
    enemy_text_->word(value_text(value, max));
}

// --- Victory and defeat ---------------------------------------------------------------------

void Game_battle_mc::enemy_fell() {
    // This runs inside the rules' handling of a hit, often under the sprite's own frame handler,
    // so the sprite is only marked as dying. drop_item() also still needs its position and size.
    battle_wait_yn = true;
    enemy_dying_yn = true;
    last_win = battle::battle_win_1(fight);
    ++kills;
    drop_item(last_win);
}

void Game_battle_mc::hero_fell() {
    battle_wait_yn = true;
    glorb_dying_yn = true;
    battle::battle_lose_1(fight);
    ++defeats;
}

void Game_battle_mc::drop_item(const battle::Win& w) {
    const double sx = enemy_->x + (enemy_->ori_enemy_width - 20) / 2;
    const double sy = enemy_->y + (enemy_->enemy_mc->image->height() - 20) / 3;
    for (const battle::Drop& d : w.drops) {
        const auto& pics = d.kind == 1 ? Eq_1_pic::pic_arr
                           : d.kind == 2 ? Eq_2_pic::pic_arr
                                         : Eq_3_pic::pic_arr;
        // A negative picture number turns into a huge size_t and fails the range test too.
        if (size_t(d.pic) >= pics.size() || !pics[size_t(d.pic)]) continue;
        auto b = plat::Bitmap::create(pics[size_t(d.pic)]);
        b->symbol = "eq_" + std::to_string(d.kind) + "_" + std::to_string(d.pic);  // for scripts
        b->x = sx;
        b->y = sy;
        sp_drops_->add_child(b);
        // The speed would bring the picture to the hero's position in 18 frames: from 360 pixels
        // to the right it moves -20 a frame.
        drops_.push_back({b, (hero_x - sx) / 18, (hero_y - sy) / 18});
    }
}

void Game_battle_mc::move_drops() {
    for (Flying& d : drops_) {
        d.pic->x += d.dx;
        d.pic->y += d.dy;
        // The flight ends when x falls below 100, not after a count of frames.
        if (d.pic->x < 100) {
            sp_drops_->remove_child(d.pic.get());
            d.pic.reset();
        }
    }
    std::erase_if(drops_, [](const Flying& d) { return !d.pic; });
}

// From alpha 1 the fade to 0.2 takes about 40 unpaused frames.
void Game_battle_mc::enemy_die_process() {
    enemy_->alpha -= 0.02;
    if (enemy_->alpha > 0.2) return;
    sp_sprites_->remove_child(enemy_.get());
    enemy_->stop();
    // Has to happen before battle_win_2(), which puts the next enemy into enemy_; a later reset
    // would throw that one away.
    enemy_.reset();
    enemy_dying_yn = false;
    battle_win_2();
}

void Game_battle_mc::battle_win_2() {
    // Adding the maximum always fills up, because the sum is capped: 50 of 80 becomes 130, lowered
    // to 80.
    glorb_->add_shield(glorb_->max_shield);
    glorb_->add_hp(glorb_->max_hp);
    refresh_glorb_shield_bar(glorb_->shield, glorb_->max_shield);
    refresh_glorb_hp_bar(glorb_->hp, glorb_->max_hp);
    next_enemy();
}

void Game_battle_mc::glorb_die_process() {
    glorb_->alpha -= 0.02;
    if (glorb_->alpha > 0.2) return;
    sp_sprites_->remove_child(glorb_.get());
    // glorb_ is stopped but not reset, unlike the enemy: fight.hero still points to it while the
    // defeat scene is started, until make_hero() replaces both.
    glorb_->stop();
    glorb_dying_yn = false;
    Sud::escape_sound.play(Sud::vocontrol_sound_tran);
    battle_lose_2();
}

void Game_battle_mc::battle_lose_2() {
    battle::start_first_defeat_scene(fight);
    make_hero();
    // The enemy that won goes too, so the new hero meets a newly set one.
    if (enemy_) {
        sp_sprites_->remove_child(enemy_.get());
        enemy_->stop();
        enemy_.reset();
    }
    next_enemy();
}

void Game_battle_mc::next_enemy() {
    // The order matters: set_music() reads boss_yn, and show_enemy() builds the sprite and label
    // from the Enemy values as they stand then.
    boss_yn = battle::set_new_enemy_data(fight);
    set_music(false);
    show_enemy();
}
