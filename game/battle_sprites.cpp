/*
 * Draws the two fighters, their floating numbers and the value bars, and times each swing. The
 * arena starts an attack by setting a sprite's attacking_yn; the sprite's frame handler then
 * counts frames, calls the arena's judge_hit at the moment of contact and clears the arena's own
 * attacking_yn when the swing is over. Numbers and knock-backs come the other way, as calls from
 * the arena. A knock-back shifts content_ while swings and idling move the picture inside it, so
 * neither overwrites the other's offset.
 */
#include "game/battle_sprites.h"

#include <algorithm>
#include <cmath>

#include "core/pic_loaders.h"
#include "core/text.h"
#include "model/glorb.h"
#include "game/game_battle_mc.h"
#include "model/game_run_flags.h"
#include "platform/runtime.h"
#include "ui/text_mc.h"

namespace {

bool paused() { return Game_run_flags::battle_pause_yn; }

const plat::Text_format& number_format(int kind) {
    switch (kind) {
        case 1: return Text::textfo36_gre;
        case 2: return Text::textfo36_pur;
        case 3: return Text::textfo36_red;
        case 4: return Text::textfo36_blu;
        default: return Text::textfo36_whi;
    }
}

// A 1 x 1 transparent picture for a missing sheet entry, so a sprite never draws nothing at all
// because of one bad kind.
const plat::Image_ptr& blank_pic() {
    // Static because idle() and attack() pass on this reference, which has to outlive the call.
    static plat::Image_ptr p = plat::Image::create(1, 1);
    return p;
}

}  // namespace

// --- Bar ------------------------------------------------------------------------------------

Bar_mc::Bar_mc(double width, int kind) : bar_width(width), bar_color(kind) {
    auto track = plat::Shape::create();
    track->add_rect(-1, -1, width + 2, bar_height + 2, 0x000000);
    track->add_rect(0, 0, width, bar_height, 0xD2455A);
    add_child(track);
    auto window = plat::Container::create();
    window->clip = plat::Rect{1, 1, width - 2, double(bar_height - 1)};
    fill_ = plat::Shape::create();
    fill_->add_rect(0, 1, width - 2, bar_height - 1, kind == 2 ? 0x3FD8F0 : 0x2FCB5A);
    window->add_child(fill_);
    add_child(window);
    mouse_enabled = mouse_children = false;
    move_bar(kind == 2 ? 0 : 1, 1);
}

void Bar_mc::move_bar(double value, double max) {
    // No 0 / 0: a bar with nothing to measure against is empty.
    double part = max > 0 ? value / max : 0;
    // Negated so that a NaN, which fails every comparison, becomes 0 just as a negative value
    // does.
    if (!(part > 0)) part = 0;
    if (part > 1) part = 1;
    shown_ = part;
    // The fill keeps its length and slides under the clip. At width 280 and part 0.5 it is 278
    // long and starts at 3 - 280 + 139 = -138, so it ends at 140 and the window, which begins at
    // 1, shows 139 of it. At part 1, x is 1; the min stops rounding from pushing it further.
    fill_->x = std::min(1.0, 3 - bar_width + part * (bar_width - 2));
    fill_->visible = part > 0;
}

// --- Floating texts ---------------------------------------------------------------------------

std::shared_ptr<plat::Text_field> make_floating_text(const std::string& text, int kind,
                                                     double width) {
    auto t = plat::Text_field::create();
    // A copy, because centring the shared format would change it for its other users.
    plat::Text_format f = number_format(kind);
    f.align = plat::Text_format::Align::center;
    t->set_format(f);
    t->set_width(width);
    t->set_text(text);
    t->set_height(t->text_height() + 4);
    t->glow = Text_mc::black_outline_2px;
    t->mouse_enabled = false;
    return t;
}

void Floaters::add(const plat::Node_ptr& node, plat::Container& layer) {
    node->floating = true;  // rises across the sprites and the bars by design
    layer.add_child(node);
    items_.push_back(node);
}

void Floaters::step() {
    for (auto& n : items_) {
        n->y -= 1;
        n->alpha -= 0.01;
        // From alpha 1 a floater lasts about 20 frames and rises about 20 pixels. Entries are only
        // emptied here and erased after the loop, so the iteration stays valid.
        if (n->alpha < 0.8) {
            if (auto* p = n->parent()) p->remove_child(n.get());
            n.reset();
        }
    }
    std::erase(items_, nullptr);
}

void Floaters::clear() {
    for (auto& n : items_)
        if (auto* p = n->parent()) p->remove_child(n.get());
    items_.clear();
}

// --- Hero -------------------------------------------------------------------------------------

Glorb_battle_mc::Glorb_battle_mc(Game_battle_mc* owner, int32_t max_hp_, int32_t hp_,
                                 int32_t max_shield_, int32_t shield_, int32_t atk_, int32_t def_,
                                 int32_t spd_)
    : spd(spd_), owner_(owner), content_(plat::Container::create()) {
    init(max_hp_, hp_, max_shield_, shield_, atk_, def_);
    // A form outside the table shows form 1.
    const auto& pics = Glorb_pic::pic_arr;
    auto have = [&](int32_t n) { return n >= 1 && size_t(n) < pics.size() && pics[size_t(n)]; };
    const int32_t form = have(Glorb::glorb.typee) ? Glorb::glorb.typee : 1;
    const plat::Image_ptr& pic = have(form) ? pics[size_t(form)] : blank_pic();
    glorb_mc = plat::Bitmap::create(pic);
    if (have(form)) glorb_mc->symbol = "glorb_" + std::to_string(form);
    glorb_mc->smoothing = true;
    ori_bottom_y = pic->height();
    content_->add_child(glorb_mc);
    add_child(content_);
    mouse_enabled = mouse_children = false;
    frame_sub_ = plat::Frame_clock::subscribe([this] { frame(); });
    removed_sub_ = on_removed_from_stage([this] { stop(); });
}

Glorb_battle_mc::~Glorb_battle_mc() { stop(); }

// Reached from the arena, the removal callback and the destructor, so it has to bear repeated
// calls. The frame handler captures this and must not outlive the sprite.
void Glorb_battle_mc::stop() {
    frame_sub_.reset();
    removed_sub_.reset();
    floaters_.clear();
}

void Glorb_battle_mc::show_damage(int, const std::string& text, int kind) {
    auto t = make_floating_text(text, kind, glorb_mc->image->width());
    t->y = ori_bottom_y - 40;
    floaters_.add(t, *content_);
}

void Glorb_battle_mc::show_miss() {
    auto b = plat::Bitmap::create("battle_miss");
    b->x = (glorb_mc->image->width() - b->image->width()) / 2.0;
    b->y = ori_bottom_y - 40;
    b->mouse_enabled = false;
    floaters_.add(b, *content_);
}

// Sets the offset instead of adding to it: a second hit within the 6 frames restarts the time but
// pushes the picture no further.
void Glorb_battle_mc::injure_back() {
    po_sec = 6;
    content_->x = -10;
}

void Glorb_battle_mc::frame() {
    floaters_.step();
    if (paused()) return;
    if (attacking_yn) {
        // Six frames of wind-up, a 10 pixel lunge with the hit, six more frames, then the step
        // back. The arena's attacking_yn stays true until that step back, so no other attack
        // starts in between.
        if (++count_i >= 6) {
            count_i = 0;
            glorb_mc->x += 10;
            attacking_yn = false;
            backing_yn = true;
            // The hit may end the fight, but the arena leaves removing a sprite to a later step,
            // so this object still exists when the call returns.
            if (owner_) owner_->judge_hit(1);
        }
    } else if (backing_yn) {
        if (++count_i >= 6) {
            count_i = 0;
            glorb_mc->x -= 10;
            backing_yn = false;
            if (owner_) owner_->attacking_yn = false;
        }
    }
    if (++walk_i >= 3) {
        walk_i = 0;
        double s = glorb_mc->scale_y;
        if (glorb_body_type == 1) {
            s += 0.01;
            if (s > 1.05) s = 1.05, glorb_body_type = 2;
        } else {
            s -= 0.01;
            if (s < 1) s = 1, glorb_body_type = 1;
        }
        glorb_mc->scale_y = s;
        // The picture scales from its top edge, so y makes up for the growth: at height 200 and
        // scale 1.05 it is 200 - 210 = -10, and the feet stay at 200.
        glorb_mc->y = ori_bottom_y - ori_bottom_y * s;
    }
    if (po_sec > 0 && --po_sec == 0) content_->x = 0;
}

// --- Enemy ------------------------------------------------------------------------------------

Enemy_battle_mc::Enemy_battle_mc(Game_battle_mc* owner, int32_t kind_, int32_t max_hp,
                                 int32_t hp, int32_t atk_, int32_t def_, int32_t spd_)
    : enemy_max_hp(max_hp), enemy_hp(hp), kind(kind_), atk(atk_), def(def_), spd(spd_),
      owner_(owner), content_(plat::Container::create()) {
    enemy_mc = plat::Bitmap::create(idle(1));
    enemy_mc->smoothing = true;
    ori_enemy_width = idle(1)->width();
    content_->add_child(enemy_mc);
    add_child(content_);
    mouse_enabled = mouse_children = false;
    frame_sub_ = plat::Frame_clock::subscribe([this] { frame(); });
    removed_sub_ = on_removed_from_stage([this] { stop(); });
}

Enemy_battle_mc::~Enemy_battle_mc() { stop(); }

void Enemy_battle_mc::stop() {
    frame_sub_.reset();
    removed_sub_.reset();
    floaters_.clear();
}

const plat::Image_ptr& Enemy_battle_mc::idle(int n) const {
    const auto& all = Enemy_idle_pic::pic_arr;
    if (kind < 1 || size_t(kind) >= all.size() || size_t(n) >= all[size_t(kind)].size() ||
        !all[size_t(kind)][size_t(n)])
        return blank_pic();
    return all[size_t(kind)][size_t(n)];
}

const plat::Image_ptr& Enemy_battle_mc::attack(int n) const {
    const auto& all = Enemy_attack_pic::pic_arr;
    // A missing attack picture falls back to the idle one of the same number, so the swing keeps
    // its length and still lands its hit.
    if (kind < 1 || size_t(kind) >= all.size() || size_t(n) >= all[size_t(kind)].size() ||
        !all[size_t(kind)][size_t(n)])
        return idle(n);
    return all[size_t(kind)][size_t(n)];
}

void Enemy_battle_mc::show_frame(const plat::Image_ptr& pic, double at_x) {
    enemy_mc->image = pic;
    enemy_mc->x = at_x;
    enemy_mc->y = idle(1)->height() - pic->height();  // feet stay on the ground
}

void Enemy_battle_mc::show_damage(int, const std::string& text, int kind_) {
    auto t = make_floating_text(text, std::clamp(kind_, 0, 3), ori_enemy_width);
    // show_frame lines up the bottoms of the pictures, so this height is the same whichever one is
    // showing.
    t->y = enemy_mc->y + enemy_mc->image->height() - 60;
    floaters_.add(t, *content_);
}

void Enemy_battle_mc::injure_back() {
    po_sec = 6;
    content_->x = 10;
}

void Enemy_battle_mc::frame() {
    floaters_.step();
    if (paused()) return;
    if (attacking_yn) {
        ++count_i;
        // Only the picture number restarts. count_i carries over from idling (0 to 5), so the
        // first attack picture comes after 1 to 3 frames and the fourth, with the hit, after 10 to
        // 12.
        if (attack_begin_yn) {
            walk_i = 0;
            attack_begin_yn = false;
        }
        if (count_i >= 3) {
            count_i = 0;
            ++walk_i;
            const plat::Image_ptr& pic = attack(walk_i);
            show_frame(pic, (ori_enemy_width - pic->width()) / 2);
            if (walk_i >= 4) {
                attacking_yn = false;
                walk_i = 0;
                if (owner_) {
                    owner_->judge_hit(2);
                    // Unlike the hero there is no step back, so the arena is released with the
                    // hit. The fourth picture stays up until idling shows picture 1 six frames
                    // later.
                    owner_->attacking_yn = false;
                }
            }
        }
    } else if (++count_i >= 6) {
        count_i = 0;
        walk_i = walk_i >= 4 ? 1 : walk_i + 1;
        show_frame(idle(walk_i), 0);
    }
    if (po_sec > 0 && --po_sec == 0) content_->x = 0;
}
