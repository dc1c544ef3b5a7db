#pragma once
// The language tables: every fixed text of the interface, copied out of the string file of the
// chosen language into statics that screens read whenever they build. One instance (held by the
// shell) runs the loads; its fun_on tells when a load has finished.
#include <string>
#include <vector>

class Lang {
public:
    // 1 Traditional Chinese, 2 English; 0 only before the first set_lang. Written by the language
    // screens, the save and the cloud too, so readers that index by it use lang_no().
    static int which_lang;
    // Language names for the language rows: entry 0 a filler, 1 "繁體中文", 2 "English".
    static std::vector<std::string> lang_arr;

    // which_lang as a safe index: 1 stays 1, anything else is English (2).
    static int lang_no();
    static int normalize(int n) { return n == 1 ? 1 : 2; }

    // Single texts: text_<name> holds id IDS_TEXT_<NAME>. All "" until the first load ends.
    static std::string text_choose_lang;
    static std::string text_exit_yn;
    static std::string text_yes;
    static std::string text_input_be_none;
    static std::string text_re_try;
    static std::string text_update;
    static std::string text_go_to_google;
    static std::string text_go_to_apple;
    static std::string text_update_version;
    static std::string text_rank_game;
    static std::string text_test_net_working;
    static std::string text_no_network;
    static std::string text_network_delay;
    static std::string text_database_error;
    static std::string text_database_m;
    static std::string text_unknow_error;
    static std::string text_black_list;
    static std::string text_data_re_back;
    static std::string text_get_gem;
    static std::string text_ad_reward_gem;
    static std::string text_ad_reward_exp;
    static std::string text_cloud_fun;
    static std::string text_upload_cloud;
    static std::string text_download_cloud;
    static std::string text_set_change_email;
    static std::string text_need_email;
    static std::string text_input_password;
    static std::string text_input_email;
    static std::string text_input_new_email;
    static std::string text_input_new_password;
    static std::string text_input_confirm_password;
    static std::string text_password_not_same;
    static std::string text_regist_email;
    static std::string text_login_email;
    static std::string text_change_email;
    static std::string text_change_password;
    static std::string text_have_same_email;
    static std::string text_register_success;
    static std::string text_already_login_email;
    static std::string text_no_this_email;
    static std::string text_login_succeed;
    static std::string text_password_error;
    static std::string text_database_change_succeed;
    static std::string text_password_error_max;
    static std::string text_upload_completed;
    static std::string text_download_completed;
    static std::string text_upload_later;
    static std::string text_download_later;
    static std::string text_no_save_data;
    static std::string text_tele_fail;
    static std::string text_data_newer;
    static std::string text_cloud_copy_bad;
    static std::string text_save_fail;  // a write of the save failed; told once while it lasts
    static std::string text_save_lost;  // the game closes with changes it could not store
    static std::string text_password_reserved;
    static std::string text_register_refused;
    static std::string text_autosave_need_password;
    static std::string text_autosave_failed;
    static std::string text_turn_autosave_switch;
    static std::string text_gmt_time;
    static std::string text_private_notice_1;
    static std::string text_private_notice_2;
    static std::string text_private_notice_3;
    static std::string text_private_notice_4;
    static std::string text_private_notice_5;
    static std::string text_private_notice_6;
    static std::string text_private_notice_7;
    static std::string text_private_notice_8;
    static std::string text_day_login;
    static std::string text_sign_in;
    static std::string text_leaderboard;
    static std::string text_current_rank;
    static std::string text_player_num;
    static std::string text_no_rank_leaderboard;
    static std::string text_rank_refused;
    static std::string text_reshow_newbie;
    static std::string text_adj_volume;
    static std::string text_web;
    static std::string text_discuss;
    static std::string text_battle;
    static std::string text_skill;
    static std::string text_reborn;
    static std::string text_evolve_times;
    static std::string text_choose_evo_way;
    static std::string text_evolve;
    static std::string text_no_more_evo;
    static std::string text_lv_too_low;
    static std::string text_glorb;
    static std::string text_shop;
    static std::string text_idle_upgrade;
    static std::string text_inquire_ranking;
    static std::string text_idle_hour;
    static std::string text_idle_min;
    static std::string text_idle_coin_produce;
    static std::string text_idle_coin_acc_limit;
    static std::string text_idle_exp_produce;
    static std::string text_idle_exp_acc_limit;
    static std::string text_idle_acc_coin;
    static std::string text_idle_acc_exp;
    static std::string text_idle_coin_produce_dsc;
    static std::string text_idle_coin_acc_limit_dsc;
    static std::string text_idle_exp_produce_dsc;
    static std::string text_idle_exp_acc_limit_dsc;
    static std::string text_idle_get;
    static std::string text_idle_lv_up;
    static std::string text_eq_stone_1;
    static std::string text_eq_stone_2;
    static std::string text_eq_stone_3;
    static std::string text_equip_arms;
    static std::string text_unequip_arms;
    static std::string text_sell_all;
    static std::string text_use_isekai_pearl_yn;
    static std::string text_effect;
    static std::string text_skill_1;
    static std::string text_skill_2;
    static std::string text_skill_launch;
    static std::string text_skill_dis_launch;
    static std::string text_evo_tree;
    static std::string text_purchase;
    static std::string text_other;
    static std::string text_no_more_buy;
    static std::string text_no_production_now;
    static std::string text_max_lv_exp_notice;

    // Text arrays, 1-based: entry 0 is "", member k holds IDS_TEXT_<NAME>_k.
    static std::vector<std::string> text_glorb_name_arr;  // 1 to 15
    static std::vector<std::string> text_glorb_skill_dsc_arr;  // 1 to 15
    static std::vector<std::string> text_enemy_name_arr;  // 1 to 33
    static std::vector<std::string> text_skill_name_arr;  // 1 to 82
    static std::vector<std::string> text_skill_dsc_arr;  // 1 to 82
    static std::vector<std::string> text_eq_effect_name_arr;  // 1 to 16
    static std::vector<std::string> text_eq_effect_dsc_arr;  // 1 to 16
    static std::vector<std::string> text_shop_item_name_arr;  // 1 to 16
    static std::vector<std::string> text_shop_item_dsc_arr;  // 1 to 16
    static std::vector<std::string> text_reborn_dsc_arr;  // 1 to 8
    static std::vector<std::string> text_reshow_arr;  // 1 to 9
    // Tutorial lines: text_new_arr[scene][line], scenes 1-14 and 17, line 0 "". Index 0 holds an
    // empty list; the unused scenes 15 and 16 hold {""} (no lines).
    static std::vector<std::vector<std::string>> text_new_arr;
    static const int scene_lines[18];  // lines per scene, 0 where there is no scene

    Lang();  // reads the device language code once
    ~Lang();
    Lang(const Lang&) = delete;
    Lang& operator=(const Lang&) = delete;

    int fun_on = 0;           // 0 before the first load, 1 loading, 2 loaded
    std::string device_lang;  // the device language code at start

    // n = 0: the saved choice (slot 0, key which_lang), else the device language; otherwise
    // language n. Returns at once; the texts change when the file has been read, a later frame.
    void set_lang(int n);
    // Completion of the loader. A failed load still completes: the texts fall back to English,
    // then to the id itself, and the failure is reported on standard error.
    void localeCallback(bool success);

    // One text by id in the current tables (with the same fallbacks as the statics).
    static std::string text_of(const std::string& id);
    static void clear_texts();  // every text back to "" and every array to its empty shape (tests)

private:
    void apply_texts();
    bool fallback_pending_ = false;
};
