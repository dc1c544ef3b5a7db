#pragma once
// The arena: the automatic fight of the battle page, enemy after enemy, for as long as its root
// is on the stage. It takes no input and reports nothing.
//
// For the battle panel:
//   auto arena = std::make_unique<Game_battle_mc>();   // no arguments; the fight starts at once
//   panel_root->add_child_at(arena->root(), 0);        // at the stage origin, beneath the panel
//   ...
//   panel_root->remove_child(arena->root());           // leaving: the arena tears itself down
//                                                      // (fun_on 2); then destroy it
// Game_run::battle_pause_yn stands it still (floating numbers and flying drops go on);
// Game_run::battling_abi_change_yn brings the new max HP, ATK and DEF in on the next frame,
// paused or not. The first-defeat scene plays through Game_run_popups::Msg_many, so the
// popup pump must run for it to show; the arena waits for it and never for ever.
// The buff strip: set make_buff_strip once, e.g. to [] { return Game_buff_mc::create(); }; the
// arena makes one per arena, places it 20 px from its top-left corner and takes it off the
// stage with everything else when it ends (the strip ends itself then).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "game/battle_outcome.h"
#include "game/battle_rules.h"
#include "game/battle_sprites.h"
#include "ui/screen.h"
#include "ui/text_mc.h"

class Game_battle_mc : public ui::Screen, private battle::Fight_view {
public:
    Game_battle_mc();
    ~Game_battle_mc() override;

    // Makes the buff strip shown at the arena's top left (none when unset).
    static inline std::function<plat::Node_ptr()> make_buff_strip;

    // A sprite's attack lands: 1 the hero's, 2 the enemy's.
    void judge_hit(int side);
    // True from the frame an attack starts until its sprite ends it.
    bool attacking_yn = false;

    void refresh_glorb_shield_bar(double value, double max);
    void refresh_glorb_hp_bar(double value, double max);
    void refresh_enemy_hp_bar(double value, double max);

    void clear_vars() override;

    // State, read by tests and the benchmark.
    bool battle_wait_yn = true;
    bool enemy_moving_yn = false, enemy_dying_yn = false, glorb_dying_yn = false;
    bool boss_yn = false;
    int ad_timer = 0;
    int32_t input_glorb_max_hp = 0, input_glorb_hp = 0, input_glorb_max_shield = 0,
            input_glorb_shield = 0, input_atk = 0, input_def = 0;
    double target_enemy_x = 0, target_enemy_y = 0;
    static constexpr double enemy_width_space = 360;
    static constexpr double ground_y = 630;
    static constexpr double hero_x = 80, hero_y = 455;
    battle::Fight fight;
    battle::Win last_win;  // what the last victory paid
    int64_t kills = 0, defeats = 0;
    const std::shared_ptr<Glorb_battle_mc>& hero() const { return glorb_; }
    const std::shared_ptr<Enemy_battle_mc>& enemy() const { return enemy_; }
    const std::shared_ptr<Bar_mc>& hero_hp_bar_mc() const { return hp_bar_; }
    const std::shared_ptr<Bar_mc>& hero_shield_bar_mc() const { return shield_bar_; }
    const std::shared_ptr<Bar_mc>& enemy_hp_bar_mc() const { return enemy_bar_; }
    size_t flying_drops() const { return drops_.size(); }

private:
    // Fight_view
    void hero_number(const std::string& text, int kind) override;
    void enemy_number(const std::string& text, int kind) override;
    void hero_miss() override;
    void hero_knock() override;
    void enemy_knock() override;
    void hero_hp_bar() override;
    void hero_shield_bar() override;
    void enemy_hp_bar() override;
    void enemy_hp_changed() override;
    void enemy_fell() override;
    void hero_fell() override;

    void step();
    void make_hero();
    void next_enemy();  // boss decision, data, music change, arrival
    void show_enemy();
    void move_enemy();
    void enemy_die_process();
    void glorb_die_process();
    void battle_win_2();
    void battle_lose_2();
    void drop_item(const battle::Win& w);
    void move_drops();
    void set_music(bool start);
    void leave_active();

    std::shared_ptr<Glorb_battle_mc> glorb_;
    std::shared_ptr<Enemy_battle_mc> enemy_;
    std::shared_ptr<Bar_mc> shield_bar_, hp_bar_, enemy_bar_;
    std::shared_ptr<Text_mc> shield_text_, hp_text_, enemy_text_, lv_text_;
    plat::Container_ptr sp_sprites_, sp_drops_;
    plat::Node_ptr buff_strip_;
    struct Flying {
        plat::Node_ptr pic;
        double dx, dy;
    };
    std::vector<Flying> drops_;
};
