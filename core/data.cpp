// Placeholder bodies until the save slot is implemented; the storage layer is real.
#include "core/data.h"

std::shared_ptr<plat::Storage_slot> Data::savedata_arr[3];
int Data::now_data = 0;
std::string Data::email;
int Data::error_times = 0;
double Data::error_end_time = 0;
bool Data::black_yn = false;
bool Data::autosave_yn = false;

void Data::init_vars() {}
void Data::load_game(int) {}
void Data::adj_data() {}
void Data::save_game_new_event(int) {}
void Data::save_game_lang(int) {}
void Data::save_game_rank(int) {}
void Data::save_game_login_time(int) {}
void Data::save_game_sp_event(int) {}
void Data::save_game_gems(int) {}
void Data::save_game_database(int) {}
void Data::save_game_login(int) {}
void Data::save_game_ad_time(int) {}
void Data::save_game_autosave(int) {}
void Data::save_game_music(int) {}
void Data::save_game_battle(int) {}
void Data::save_game_glorb(int) {}
void Data::save_game_glorb_open(int) {}
void Data::save_game_time(int) {}
void Data::save_game_idle(int) {}
void Data::save_game_shop_skill_stat(int) {}
void Data::save_game_shop_item_stat(int) {}
void Data::save_game_shop_item_data(int) {}
void Data::save_game_buff(int) {}
void Data::save_game_eq_1(int) {}
void Data::save_game_eq_2(int) {}
void Data::save_game_eq_3(int) {}
void Data::save_game_flush(int) {}
void Data::save_game_all(int) {}
