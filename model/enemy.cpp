/*
 * Holds the ladder levels and the fielded enemy as static state, with both ladder levels that are
 * protected and the enemy's HP each paired with a check value. Their setters verify the old pair,
 * then write the value and a new check, so a direct write to such a value makes the next setter
 * refuse. For a new enemy, base_enemy supplies the row, figures_at scales it to the level and
 * set_enemy copies the result into the fields.
 */
#include "model/enemy.h"

#include "core/func.h"
#include "core/lang.h"
#include "core/num.h"
#include "core/verify.h"

int32_t Enemy::enemy_lv = 1;
// The checks start at plain 0, not at a code computed from the values beside them; init_vars
// computes the matching codes.
int32_t Enemy::enemy_lv_verify = 0;
int32_t Enemy::enemy_max_lv = 1;
int32_t Enemy::enemy_max_lv_verify = 0;
int32_t Enemy::enemy_lose_lv = 1;
int32_t Enemy::enemy_action_bar = 0;
int32_t Enemy::enemy_idd = 0;
double Enemy::enemy_max_hp = 0;
int32_t Enemy::enemy_hp = 0;
int32_t Enemy::enemy_hp_verify = 0;
int32_t Enemy::enemy_atk = 0;
int32_t Enemy::enemy_def = 0;
int32_t Enemy::enemy_spd = 0;
std::vector<c_base_enemy> Enemy::base_enemy_arr;

namespace {

// Callers add in 64 bits and narrow here, so 2147483647 + 1 stays 2147483647 instead of wrapping
// negative.
int32_t saturate(int64_t v) {
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return int32_t(v);
}

// Level-1 figures of each kind: HP, ATK, DEF, SPD (HP already times 10).
struct Table_figures {
    double hp, atk, def, spd;
};
// Row k - 1 belongs to kind k, and names are matched by the same kind, so new rows belong at the
// end. Too few rows for kind_count would still compile, with the rest filled with zeros.
constexpr Table_figures enemy_figures[Enemy::kind_count] = {
    {900, 110, 100, 110},  {1000, 115, 100, 120}, {1100, 105, 115, 95},  {1000, 105, 120, 90},
    {1000, 100, 95, 105},  {1000, 105, 90, 100},  {900, 105, 110, 95},   {1000, 100, 90, 100},
    {1100, 110, 95, 105},  {1000, 100, 100, 100}, {1100, 105, 120, 90},  {1050, 110, 100, 105},
    {900, 120, 90, 110},   {1050, 110, 110, 115}, {900, 95, 95, 90},     {1100, 115, 110, 100},
    {950, 105, 100, 95},   {1200, 110, 105, 105}, {950, 105, 95, 120},   {900, 125, 90, 95},
    {900, 105, 90, 95},    {1050, 120, 100, 105}, {1200, 90, 90, 105},   {1200, 120, 110, 110},
    {1000, 115, 110, 115}, {1000, 100, 110, 95},  {900, 105, 100, 100},  {1000, 95, 110, 90},
    {1100, 115, 105, 110}, {950, 115, 100, 105},  {1150, 115, 100, 110}, {1200, 120, 120, 105},
    {900, 90, 90, 90},
};

}  // namespace

bool Enemy::verify_enemy_lv_yn() { return core::verify_ok(enemy_lv, enemy_lv_verify); }
bool Enemy::verify_enemy_max_lv_yn() { return core::verify_ok(enemy_max_lv, enemy_max_lv_verify); }
bool Enemy::verify_enemy_hp_yn() { return core::verify_ok(enemy_hp, enemy_hp_verify); }

void Enemy::add_hp(int32_t amount) {
    if (!verify_enemy_hp_yn()) {
        Func::hero_zeros();
        return;
    }
    // A hit of 50 on 30 HP leaves -20, so a test for defeat must be for 0 or less, not for exactly
    // 0.
    enemy_hp = saturate(int64_t(enemy_hp) + amount);
    enemy_hp_verify = core::verify_code(enemy_hp);
}

void Enemy::set_hp(int32_t value) {
    if (!verify_enemy_hp_yn()) {
        Func::hero_zeros();
        return;
    }
    enemy_hp = value;
    enemy_hp_verify = core::verify_code(enemy_hp);
}

// The boss factor works on figures that are already rounded. Kind 1 at level 50 has ATK 110 + 110
// x 0.05 x 49 = 379.5, rounded to 380, then 380 x 1.1 = 418; rounding once at the end would give
// 417.
Enemy::Figures Enemy::figures_at(int32_t kind, int32_t lv) {
    const c_base_enemy& row = base_enemy(kind);
    auto grown = [lv](double figure) {
        return core::round_half_up(figure + figure * 0.05 * (double(lv) - 1));
    };
    Figures f{grown(row.hp), 0, grown(row.atk), grown(row.def), core::round_half_up(row.spd)};
    f.hp = f.max_hp;
    if (boss_lv_yn(lv)) {
        for (int32_t* v : {&f.max_hp, &f.hp, &f.atk, &f.def, &f.spd})
            *v = core::round_half_up(*v * 1.1);
    }
    return f;
}

void Enemy::set_enemy(int32_t kind, int32_t lv) {
    const Figures f = figures_at(kind, lv);
    // This is the same fallback as in base_enemy, so the stored kind matches the row the figures
    // came from.
    enemy_idd = kind >= 1 && kind <= kind_count ? kind : 1;
    enemy_max_hp = f.max_hp;
    set_hp(f.hp);
    enemy_atk = f.atk;
    enemy_def = f.def;
    enemy_spd = f.spd;
}

void Enemy::add_enemy_lv(int32_t amount) {
    if (!verify_enemy_lv_yn()) {
        Func::hero_zeros();
        return;
    }
    int32_t lv = saturate(int64_t(enemy_lv) + amount);
    // The floor is applied before the check is computed, so the code covers the stored level: 3
    // with -5 gives -2, stored as 1.
    enemy_lv = lv < 1 ? 1 : lv;
    enemy_lv_verify = core::verify_code(enemy_lv);
}

void Enemy::set_enemy_lv(int32_t value) {
    if (!verify_enemy_lv_yn()) {
        Func::hero_zeros();
        return;
    }
    enemy_lv = value;
    enemy_lv_verify = core::verify_code(enemy_lv);
}

void Enemy::set_enemy_max_lv(int32_t value) {
    if (!verify_enemy_max_lv_yn()) {
        Func::hero_zeros();
        return;
    }
    enemy_max_lv = value;
    enemy_max_lv_verify = core::verify_code(enemy_max_lv);
}

// Builds the table on first use if it is not there yet. The reference points into base_enemy_arr,
// so it must not be held across set_base_enemy, which replaces the whole array.
const c_base_enemy& Enemy::base_enemy(int32_t kind) {
    if (base_enemy_arr.size() <= size_t(kind_count)) set_base_enemy();
    if (kind < 1 || kind > kind_count) kind = 1;
    return base_enemy_arr[size_t(kind)];
}

// Values are written directly because the setters would first test the old pairs. Each check is
// computed after its value is in place.
void Enemy::init_vars() {
    enemy_lv = 1;
    enemy_max_lv = 1;
    enemy_lose_lv = 1;
    enemy_action_bar = 0;
    enemy_idd = 0;
    enemy_max_hp = 0;
    enemy_hp = 0;
    enemy_atk = 0;
    enemy_def = 0;
    enemy_spd = 0;
    enemy_lv_verify = core::verify_code(enemy_lv);
    enemy_max_lv_verify = core::verify_code(enemy_max_lv);
    enemy_hp_verify = core::verify_code(enemy_hp);
    set_base_enemy();
}

void Enemy::set_base_enemy() {
    // One row more than there are kinds, so that a kind is its own index; row 0 stays blank.
    std::vector<c_base_enemy> arr(size_t(kind_count) + 1);
    const auto& names = Lang::text_enemy_name_arr;
    for (int32_t k = 1; k <= kind_count; ++k) {
        const Table_figures& f = enemy_figures[k - 1];
        c_base_enemy& row = arr[size_t(k)];
        row.idd = k;
        // Before the language file has loaded the names are simply empty.
        row.namee = size_t(k) < names.size() ? names[size_t(k)] : std::string();
        row.hp = f.hp;
        row.atk = f.atk;
        row.def = f.def;
        row.spd = f.spd;
    }
    base_enemy_arr = std::move(arr);
}
