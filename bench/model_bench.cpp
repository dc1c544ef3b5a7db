// Plays a fast simulation of the game's model (battle rewards, level ups, stone drops, idle
// ticks) with saves going to the real storage slot, and prints what they cost.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/data.h"
#include "core/func.h"
#include "core/main.h"
#include "core/rng.h"
#include "model/enemy.h"
#include "model/eq.h"
#include "model/game_time.h"
#include "model/glorb.h"
#include "model/idle.h"
#include "model/shop.h"
#include "platform/storage.h"

namespace {

using clock_type = std::chrono::steady_clock;

double ms_since(clock_type::time_point t0) {
    return std::chrono::duration<double, std::milli>(clock_type::now() - t0).count();
}

// One won battle as the arena pays it: a stone at or above the defeat level, experience below
// the cap, coins, the next enemy level, then the hero, purse and battle keys with one flush.
void win_battle(bool save) {
    const int32_t lv = Enemy::enemy_lv;
    bool dropped = lv >= Enemy::enemy_lose_lv;
    int32_t kind = core::Rng::one_to(3);
    if (dropped) Eq::create_eq(kind, lv);
    if (Glorb::glorb.lv < Glorb::glorb.max_lv) {
        Glorb::add_exp(double(lv) * 40);
        Glorb::lv_up();
    }
    Shop::add_coin(double(lv) * 15);
    Enemy::add_enemy_lv(1);
    if (!save) return;
    if (dropped) {
        if (kind == 1) Data::save_game_eq_1(0);
        if (kind == 2) Data::save_game_eq_2(0);
        if (kind == 3) Data::save_game_eq_3(0);
    }
    Data::save_game_glorb(0);
    Data::save_game_gems(0);
    Data::save_game_battle(0);
    Data::save_game_flush(0);
}

void fill_stones(size_t per_kind) {
    for (auto* list : {&Eq::eq_1_arr, &Eq::eq_2_arr, &Eq::eq_3_arr}) list->resize(1);
    for (size_t k = 0; k < per_kind; ++k)
        for (int kind = 1; kind <= 3; ++kind) Eq::create_eq(kind, 50 + int(k % 500));
}

}  // namespace

int main() {
    auto dir = std::filesystem::temp_directory_path() / "glorb_model_bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    plat::set_data_dir(dir.string());
    core::Rng::seed(1);
    Data::init_vars();
    Main::init_vars_2();
    Game_time::login_time = 1.8e9;  // a valid server clock
    Idle::idle_count_start_yn = true;
    Game_time::game_time_start_yn = true;
    Data::save_game_all(0);

    // Model operations alone.
    const int battles = 200000;
    auto t0 = clock_type::now();
    for (int k = 0; k < battles; ++k) {
        win_battle(false);
        if (Eq::eq_1_arr.size() > 200) fill_stones(10);
    }
    double ms = ms_since(t0);
    std::printf("model: %d battles (rewards, level ups, drops) in %.1f ms: %.0f battles/s\n",
                battles, ms, battles / ms * 1000);

    const int frames = 36 * 3600;
    t0 = clock_type::now();
    for (int k = 0; k < frames; ++k) {
        Idle::tick();
        Game_time::tick();
    }
    ms = ms_since(t0);
    std::printf("idle and clock: one hour of frame ticks (%d frames, with their saves) in %.1f ms\n", frames,
                ms);

    std::printf("\n%-8s %14s %14s %16s\n", "stones", "battle+flush", "flush only", "save_game_all");
    for (size_t per_kind : {10, 100, 1000, 10000}) {
        fill_stones(per_kind);
        Data::save_game_all(0);
        Enemy::set_enemy_lv(1);
        Enemy::enemy_lose_lv = 1;  // a stone drops at every victory, into lists this long
        const int n = 200;
        t0 = clock_type::now();
        for (int k = 0; k < n; ++k) win_battle(true);
        double battle_ms = ms_since(t0) / n;
        t0 = clock_type::now();
        for (int k = 0; k < n; ++k) {
            Data::save_game_gems(0);
            Data::save_game_flush(0);
        }
        double flush_ms = ms_since(t0) / n;
        const int m = per_kind >= 10000 ? 5 : 20;
        t0 = clock_type::now();
        for (int k = 0; k < m; ++k) Data::save_game_all(0);
        double all_ms = ms_since(t0) / m;
        std::printf("%-8zu %11.3f ms %11.3f ms %13.2f ms\n", per_kind * 3, battle_ms, flush_ms,
                    all_ms);
    }

    // The six cloud arrays: the save's values grouped as an upload packs them.
    fill_stones(1000);
    Data::save_game_all(0);
    auto& slot = *Data::savedata_arr[0];
    // Six arrays of their own: copies of one Value would share its array (and measure the whole
    // save six times over). bench_cloud_bench measures the real six-array payload.
    std::vector<plat::Value> arrays;
    for (int i = 0; i < 6; ++i) arrays.emplace_back(plat::Value_array{});
    int k = 0;
    for (auto& key : slot.keys()) {
        int target = key == "eq_1" ? 1 : key == "eq_2" ? 2 : key == "eq_3" ? 3 : key == "glorb" ? 4 : (k++ % 2 ? 5 : 0);
        arrays[size_t(target)].array_mut().push_back(slot.get(key)->deep_copy());
    }
    // Ints wider than 29 bits come back from the serialiser as reals: compare against that form.
    for (auto& a : arrays) a = Func::clone(a);
    const int rounds = 20;
    size_t text_bytes = 0;
    t0 = clock_type::now();
    for (int r = 0; r < rounds; ++r) {
        text_bytes = 0;
        for (auto& a : arrays) {
            std::string text = Func::trans_arr_to_base64url(a);
            text_bytes += text.size();
            auto back = Func::trans_base64url_to_arr(text);
            if (!back || !(*back == a)) {
                std::fprintf(stderr, "cloud round trip mismatch\n");
                return 1;
            }
        }
    }
    std::printf("\ncloud: six arrays (3,000 stones) encode+decode round trip %.2f ms, %zu text bytes\n",
                ms_since(t0) / rounds, text_bytes);
    std::filesystem::remove_all(dir);
    return 0;
}
