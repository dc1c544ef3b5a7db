#pragma once
// The game's one local save: three named storage slots, only the first used. Topic writers copy
// the model into the slot in memory; save_game_flush writes it to storage.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/storage.h"

class Data {
public:
    static std::shared_ptr<plat::Storage_slot> savedata_arr[3];
    static int now_data;
    static std::string email;
    static int error_times;
    static double error_end_time;
    static bool black_yn;
    static bool autosave_yn;

    static void init_vars();
    static void load_game(int n);
    static void adj_data();

    static void save_game_new_event(int n);
    static void save_game_lang(int n);
    static void save_game_rank(int n);
    static void save_game_login_time(int n);
    static void save_game_sp_event(int n);
    static void save_game_gems(int n);
    static void save_game_database(int n);
    static void save_game_login(int n);
    static void save_game_ad_time(int n);
    static void save_game_autosave(int n);
    static void save_game_music(int n);
    static void save_game_battle(int n);
    static void save_game_glorb(int n);
    static void save_game_glorb_open(int n);
    static void save_game_time(int n);
    static void save_game_idle(int n);
    static void save_game_shop_skill_stat(int n);
    static void save_game_shop_item_stat(int n);
    static void save_game_shop_item_data(int n);
    static void save_game_buff(int n);
    static void save_game_eq_1(int n);
    static void save_game_eq_2(int n);
    static void save_game_eq_3(int n);

    static void save_game_flush(int n);
    // The outcome of the flushes: save_fail_yn while the last one did not reach storage (its
    // changes stay pending for the next), and save_fail_runs, how many times a failure came
    // after a flush that stored (or first of all), so that the player is told once a run.
    static bool save_fail_yn;
    static int64_t save_fail_runs;
    // After a flush the server has to agree with (the login's raised count): the last-good copy
    // that replaces a damaged save is taken anew from it.
    static void renew_last_good();
    static void save_game_all(int n);
};
