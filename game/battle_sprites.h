#pragma once
// What the arena draws: the hero sprite (which also holds the hero's fighting values), the
// enemy sprite, and the thin value bars. The sprites animate only while the battle is not
// paused; their floating numbers and miss pictures rise and fade in every frame.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/battle_rules.h"
#include "platform/display.h"
#include "platform/subscription.h"

class Game_battle_mc;

// A value against its maximum: a red track in a black frame, the fill seen through a clip.
class Bar_mc : public plat::Container {
public:
    Bar_mc(double width, int kind);  // kind 1 green (HP, shown full), 2 cyan (shield, empty)
    static std::shared_ptr<Bar_mc> create(double width, int kind) {
        return std::make_shared<Bar_mc>(width, kind);
    }
    // value / max of the inner length shows from the left; a max of 0 or less shows nothing.
    void move_bar(double value, double max);
    // The part shown, 0 to 1.
    double shown() const { return shown_; }

    double bar_width;
    int bar_height = 5;
    int bar_color;

private:
    std::shared_ptr<plat::Shape> fill_;
    double shown_ = 0;
};

// Rising, fading texts and pictures of a sprite (they ignore the pause), marked as floating over
// the scene.
class Floaters {
public:
    void add(const plat::Node_ptr& node, plat::Container& layer);
    void step();
    void clear();
    size_t size() const { return items_.size(); }

private:
    std::vector<plat::Node_ptr> items_;
};

class Glorb_battle_mc : public plat::Container, public battle::Hero_values {
public:
    Glorb_battle_mc(Game_battle_mc* owner, int32_t max_hp, int32_t hp, int32_t max_shield,
                    int32_t shield, int32_t atk, int32_t def, int32_t spd);
    ~Glorb_battle_mc() override;
    // The text a number, kind 0-4 (white, green, purple, red, blue).
    void show_damage(int ignored, const std::string& text, int kind);
    void show_miss();
    void injure_back();
    // Stops the frame handler and drops the picture and its floaters.
    void stop();

    bool attacking_yn = false;
    int32_t spd;
    int count_i = 0;
    bool backing_yn = false;
    int walk_i = 0;
    int glorb_body_type = 1;
    int po_sec = 0;
    double ori_bottom_y = 0;
    std::shared_ptr<plat::Bitmap> glorb_mc;

private:
    void frame();
    Game_battle_mc* owner_;
    plat::Container_ptr content_;  // picture and floaters, shifted by a knock-back
    Floaters floaters_;
    plat::Subscription frame_sub_, removed_sub_;
};

class Enemy_battle_mc : public plat::Container {
public:
    Enemy_battle_mc(Game_battle_mc* owner, int32_t kind, int32_t max_hp, int32_t hp, int32_t atk,
                    int32_t def, int32_t spd);
    ~Enemy_battle_mc() override;
    void show_damage(int ignored, const std::string& text, int kind);  // kinds 0-3
    void injure_back();
    void stop();

    int32_t enemy_max_hp, enemy_hp;
    int32_t kind, atk, def, spd;
    bool attacking_yn = false;
    bool attack_begin_yn = false;
    int count_i = 0;
    int walk_i = 1;
    int po_sec = 0;
    double ori_enemy_width = 0;
    std::shared_ptr<plat::Bitmap> enemy_mc;

private:
    void frame();
    void show_frame(const plat::Image_ptr& pic, double at_x);
    const plat::Image_ptr& idle(int n) const;
    const plat::Image_ptr& attack(int n) const;
    Game_battle_mc* owner_;
    plat::Container_ptr content_;
    Floaters floaters_;
    plat::Subscription frame_sub_, removed_sub_;
};

// A floating text of a kind (0 white ... 4 blue), as wide as its sprite's picture.
std::shared_ptr<plat::Text_field> make_floating_text(const std::string& text, int kind,
                                                     double width);
