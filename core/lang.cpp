// Language tables: choosing the language, loading its string file and copying every text out.
#include "core/lang.h"

#include <cstdio>

#include "core/data.h"
#include "platform/device.h"
#include "platform/xliff.h"

// Fills static strings with the texts of one language, so that screens read plain variables and
// need not ask the loader. set_lang settles the language number, makes its instance the active one
// and starts a load; localeCallback ends that load, either by starting one more for English or by
// having apply_texts copy the texts and then setting fun_on to 2. The tables singles and arrays,
// together with scene_lines, say which static takes which id, and both apply_texts and clear_texts
// walk them. The texts are shared by all instances, while fun_on and fallback_pending_ belong to
// the instance that called set_lang.
int Lang::which_lang = 0;
// Empty until the first set_lang fills it, so indexing it before then would run past its end.
std::vector<std::string> Lang::lang_arr;

// Each single text needs a definition here, a declaration in the class and a row in singles.
// Without the row it would still compile and link, but apply_texts would pass it by and it would
// stay "".
std::string Lang::text_choose_lang;
std::string Lang::text_exit_yn;
std::string Lang::text_yes;
std::string Lang::text_input_be_none;
std::string Lang::text_re_try;
std::string Lang::text_update;
std::string Lang::text_go_to_google;
std::string Lang::text_go_to_apple;
std::string Lang::text_update_version;
std::string Lang::text_rank_game;
std::string Lang::text_test_net_working;
std::string Lang::text_no_network;
std::string Lang::text_network_delay;
std::string Lang::text_database_error;
std::string Lang::text_database_m;
std::string Lang::text_unknow_error;
std::string Lang::text_black_list;
std::string Lang::text_data_re_back;
std::string Lang::text_get_gem;
std::string Lang::text_ad_reward_gem;
std::string Lang::text_ad_reward_exp;
std::string Lang::text_cloud_fun;
std::string Lang::text_upload_cloud;
std::string Lang::text_download_cloud;
std::string Lang::text_set_change_email;
std::string Lang::text_need_email;
std::string Lang::text_input_password;
std::string Lang::text_input_email;
std::string Lang::text_input_new_email;
std::string Lang::text_input_new_password;
std::string Lang::text_input_confirm_password;
std::string Lang::text_password_not_same;
std::string Lang::text_regist_email;
std::string Lang::text_login_email;
std::string Lang::text_change_email;
std::string Lang::text_change_password;
std::string Lang::text_have_same_email;
std::string Lang::text_register_success;
std::string Lang::text_already_login_email;
std::string Lang::text_no_this_email;
std::string Lang::text_login_succeed;
std::string Lang::text_password_error;
std::string Lang::text_database_change_succeed;
std::string Lang::text_password_error_max;
std::string Lang::text_upload_completed;
std::string Lang::text_download_completed;
std::string Lang::text_upload_later;
std::string Lang::text_download_later;
std::string Lang::text_no_save_data;
std::string Lang::text_tele_fail;
std::string Lang::text_data_newer;
std::string Lang::text_cloud_copy_bad;
std::string Lang::text_save_fail;
std::string Lang::text_save_lost;
std::string Lang::text_password_reserved;
std::string Lang::text_register_refused;
std::string Lang::text_autosave_need_password;
std::string Lang::text_autosave_failed;
std::string Lang::text_turn_autosave_switch;
std::string Lang::text_gmt_time;
std::string Lang::text_private_notice_1;
std::string Lang::text_private_notice_2;
std::string Lang::text_private_notice_3;
std::string Lang::text_private_notice_4;
std::string Lang::text_private_notice_5;
std::string Lang::text_private_notice_6;
std::string Lang::text_private_notice_7;
std::string Lang::text_private_notice_8;
std::string Lang::text_day_login;
std::string Lang::text_sign_in;
std::string Lang::text_leaderboard;
std::string Lang::text_current_rank;
std::string Lang::text_player_num;
std::string Lang::text_no_rank_leaderboard;
std::string Lang::text_rank_refused;
std::string Lang::text_reshow_newbie;
std::string Lang::text_adj_volume;
std::string Lang::text_web;
std::string Lang::text_discuss;
std::string Lang::text_battle;
std::string Lang::text_skill;
std::string Lang::text_reborn;
std::string Lang::text_evolve_times;
std::string Lang::text_choose_evo_way;
std::string Lang::text_evolve;
std::string Lang::text_no_more_evo;
std::string Lang::text_lv_too_low;
std::string Lang::text_glorb;
std::string Lang::text_shop;
std::string Lang::text_idle_upgrade;
std::string Lang::text_inquire_ranking;
std::string Lang::text_idle_hour;
std::string Lang::text_idle_min;
std::string Lang::text_idle_coin_produce;
std::string Lang::text_idle_coin_acc_limit;
std::string Lang::text_idle_exp_produce;
std::string Lang::text_idle_exp_acc_limit;
std::string Lang::text_idle_acc_coin;
std::string Lang::text_idle_acc_exp;
std::string Lang::text_idle_coin_produce_dsc;
std::string Lang::text_idle_coin_acc_limit_dsc;
std::string Lang::text_idle_exp_produce_dsc;
std::string Lang::text_idle_exp_acc_limit_dsc;
std::string Lang::text_idle_get;
std::string Lang::text_idle_lv_up;
std::string Lang::text_eq_stone_1;
std::string Lang::text_eq_stone_2;
std::string Lang::text_eq_stone_3;
std::string Lang::text_equip_arms;
std::string Lang::text_unequip_arms;
std::string Lang::text_sell_all;
std::string Lang::text_use_isekai_pearl_yn;
std::string Lang::text_effect;
std::string Lang::text_skill_1;
std::string Lang::text_skill_2;
std::string Lang::text_skill_launch;
std::string Lang::text_skill_dis_launch;
std::string Lang::text_evo_tree;
std::string Lang::text_purchase;
std::string Lang::text_other;
std::string Lang::text_no_more_buy;
std::string Lang::text_no_production_now;
std::string Lang::text_max_lv_exp_notice;

// Each array starts with its full length, the member count plus one, so 1-based indexing stays in
// range even before a load has ended. With 15 + 1 entries the valid indexes are 0 to 15. The
// counts must agree with the size column of arrays, because apply_texts replaces each vector by
// one of that length.
std::vector<std::string> Lang::text_glorb_name_arr(15 + 1);
std::vector<std::string> Lang::text_glorb_skill_dsc_arr(15 + 1);
std::vector<std::string> Lang::text_enemy_name_arr(33 + 1);
std::vector<std::string> Lang::text_skill_name_arr(82 + 1);
std::vector<std::string> Lang::text_skill_dsc_arr(82 + 1);
std::vector<std::string> Lang::text_eq_effect_name_arr(16 + 1);
std::vector<std::string> Lang::text_eq_effect_dsc_arr(16 + 1);
std::vector<std::string> Lang::text_shop_item_name_arr(16 + 1);
std::vector<std::string> Lang::text_shop_item_dsc_arr(16 + 1);
std::vector<std::string> Lang::text_reborn_dsc_arr(8 + 1);
std::vector<std::string> Lang::text_reshow_arr(9 + 1);

const int Lang::scene_lines[18] = {0, 7, 22, 1, 8, 5, 14, 5, 6, 6, 11, 4, 7, 4, 3, 0, 0, 5};

namespace {

// Gives the tutorial table its shape with every line blank. It serves as the starting value, as
// the base that apply_texts fills and as the cleared state, so all three have the same lengths.
std::vector<std::vector<std::string>> empty_scenes() {
    // The 18 here and in the loops over scenes must match the length of scene_lines.
    std::vector<std::vector<std::string>> scenes(18);
    for (int s = 1; s < 18; ++s) scenes[s].assign(Lang::scene_lines[s] + 1, "");
    return scenes;
}

// Ties one static string to the id it is filled from. The pointer is to a static member, so a row
// stays valid for the whole run, whichever Lang instance comes or goes.
struct Single {
    std::string* text;
    const char* id;
};
// The order of the rows has no effect, since each is looked up by its own id. An id that differs
// from the one in the string file shows up on screen as the id itself.
const Single singles[] = {
    {&Lang::text_choose_lang, "IDS_TEXT_CHOOSE_LANG"},
    {&Lang::text_exit_yn, "IDS_TEXT_EXIT_YN"},
    {&Lang::text_yes, "IDS_TEXT_YES"},
    {&Lang::text_input_be_none, "IDS_TEXT_INPUT_BE_NONE"},
    {&Lang::text_re_try, "IDS_TEXT_RE_TRY"},
    {&Lang::text_update, "IDS_TEXT_UPDATE"},
    {&Lang::text_go_to_google, "IDS_TEXT_GO_TO_GOOGLE"},
    {&Lang::text_go_to_apple, "IDS_TEXT_GO_TO_APPLE"},
    {&Lang::text_update_version, "IDS_TEXT_UPDATE_VERSION"},
    {&Lang::text_rank_game, "IDS_TEXT_RANK_GAME"},
    {&Lang::text_test_net_working, "IDS_TEXT_TEST_NET_WORKING"},
    {&Lang::text_no_network, "IDS_TEXT_NO_NETWORK"},
    {&Lang::text_network_delay, "IDS_TEXT_NETWORK_DELAY"},
    {&Lang::text_database_error, "IDS_TEXT_DATABASE_ERROR"},
    {&Lang::text_database_m, "IDS_TEXT_DATABASE_M"},
    {&Lang::text_unknow_error, "IDS_TEXT_UNKNOW_ERROR"},
    {&Lang::text_black_list, "IDS_TEXT_BLACK_LIST"},
    {&Lang::text_data_re_back, "IDS_TEXT_DATA_RE_BACK"},
    {&Lang::text_get_gem, "IDS_TEXT_GET_GEM"},
    {&Lang::text_ad_reward_gem, "IDS_TEXT_AD_REWARD_GEM"},
    {&Lang::text_ad_reward_exp, "IDS_TEXT_AD_REWARD_EXP"},
    {&Lang::text_cloud_fun, "IDS_TEXT_CLOUD_FUN"},
    {&Lang::text_upload_cloud, "IDS_TEXT_UPLOAD_CLOUD"},
    {&Lang::text_download_cloud, "IDS_TEXT_DOWNLOAD_CLOUD"},
    {&Lang::text_set_change_email, "IDS_TEXT_SET_CHANGE_EMAIL"},
    {&Lang::text_need_email, "IDS_TEXT_NEED_EMAIL"},
    {&Lang::text_input_password, "IDS_TEXT_INPUT_PASSWORD"},
    {&Lang::text_input_email, "IDS_TEXT_INPUT_EMAIL"},
    {&Lang::text_input_new_email, "IDS_TEXT_INPUT_NEW_EMAIL"},
    {&Lang::text_input_new_password, "IDS_TEXT_INPUT_NEW_PASSWORD"},
    {&Lang::text_input_confirm_password, "IDS_TEXT_INPUT_CONFIRM_PASSWORD"},
    {&Lang::text_password_not_same, "IDS_TEXT_PASSWORD_NOT_SAME"},
    {&Lang::text_regist_email, "IDS_TEXT_REGIST_EMAIL"},
    {&Lang::text_login_email, "IDS_TEXT_LOGIN_EMAIL"},
    {&Lang::text_change_email, "IDS_TEXT_CHANGE_EMAIL"},
    {&Lang::text_change_password, "IDS_TEXT_CHANGE_PASSWORD"},
    {&Lang::text_have_same_email, "IDS_TEXT_HAVE_SAME_EMAIL"},
    {&Lang::text_register_success, "IDS_TEXT_REGISTER_SUCCESS"},
    {&Lang::text_already_login_email, "IDS_TEXT_ALREADY_LOGIN_EMAIL"},
    {&Lang::text_no_this_email, "IDS_TEXT_NO_THIS_EMAIL"},
    {&Lang::text_login_succeed, "IDS_TEXT_LOGIN_SUCCEED"},
    {&Lang::text_password_error, "IDS_TEXT_PASSWORD_ERROR"},
    {&Lang::text_database_change_succeed, "IDS_TEXT_DATABASE_CHANGE_SUCCEED"},
    {&Lang::text_password_error_max, "IDS_TEXT_PASSWORD_ERROR_MAX"},
    {&Lang::text_upload_completed, "IDS_TEXT_UPLOAD_COMPLETED"},
    {&Lang::text_download_completed, "IDS_TEXT_DOWNLOAD_COMPLETED"},
    {&Lang::text_upload_later, "IDS_TEXT_UPLOAD_LATER"},
    {&Lang::text_download_later, "IDS_TEXT_DOWNLOAD_LATER"},
    {&Lang::text_no_save_data, "IDS_TEXT_NO_SAVE_DATA"},
    {&Lang::text_tele_fail, "IDS_TEXT_TELE_FAIL"},
    {&Lang::text_data_newer, "IDS_TEXT_DATA_NEWER"},
    {&Lang::text_cloud_copy_bad, "IDS_TEXT_CLOUD_COPY_BAD"},
    {&Lang::text_save_fail, "IDS_TEXT_SAVE_FAIL"},
    {&Lang::text_save_lost, "IDS_TEXT_SAVE_LOST"},
    {&Lang::text_password_reserved, "IDS_TEXT_PASSWORD_RESERVED"},
    {&Lang::text_register_refused, "IDS_TEXT_REGISTER_REFUSED"},
    {&Lang::text_autosave_need_password, "IDS_TEXT_AUTOSAVE_NEED_PASSWORD"},
    {&Lang::text_autosave_failed, "IDS_TEXT_AUTOSAVE_FAILED"},
    {&Lang::text_turn_autosave_switch, "IDS_TEXT_TURN_AUTOSAVE_SWITCH"},
    {&Lang::text_gmt_time, "IDS_TEXT_GMT_TIME"},
    {&Lang::text_private_notice_1, "IDS_TEXT_PRIVATE_NOTICE_1"},
    {&Lang::text_private_notice_2, "IDS_TEXT_PRIVATE_NOTICE_2"},
    {&Lang::text_private_notice_3, "IDS_TEXT_PRIVATE_NOTICE_3"},
    {&Lang::text_private_notice_4, "IDS_TEXT_PRIVATE_NOTICE_4"},
    {&Lang::text_private_notice_5, "IDS_TEXT_PRIVATE_NOTICE_5"},
    {&Lang::text_private_notice_6, "IDS_TEXT_PRIVATE_NOTICE_6"},
    {&Lang::text_private_notice_7, "IDS_TEXT_PRIVATE_NOTICE_7"},
    {&Lang::text_private_notice_8, "IDS_TEXT_PRIVATE_NOTICE_8"},
    {&Lang::text_day_login, "IDS_TEXT_DAY_LOGIN"},
    {&Lang::text_sign_in, "IDS_TEXT_SIGN_IN"},
    {&Lang::text_leaderboard, "IDS_TEXT_LEADERBOARD"},
    {&Lang::text_current_rank, "IDS_TEXT_CURRENT_RANK"},
    {&Lang::text_player_num, "IDS_TEXT_PLAYER_NUM"},
    {&Lang::text_no_rank_leaderboard, "IDS_TEXT_NO_RANK_LEADERBOARD"},
    {&Lang::text_rank_refused, "IDS_TEXT_RANK_REFUSED"},
    {&Lang::text_reshow_newbie, "IDS_TEXT_RESHOW_NEWBIE"},
    {&Lang::text_adj_volume, "IDS_TEXT_ADJ_VOLUME"},
    {&Lang::text_web, "IDS_TEXT_WEB"},
    {&Lang::text_discuss, "IDS_TEXT_DISCUSS"},
    {&Lang::text_battle, "IDS_TEXT_BATTLE"},
    {&Lang::text_skill, "IDS_TEXT_SKILL"},
    {&Lang::text_reborn, "IDS_TEXT_REBORN"},
    {&Lang::text_evolve_times, "IDS_TEXT_EVOLVE_TIMES"},
    {&Lang::text_choose_evo_way, "IDS_TEXT_CHOOSE_EVO_WAY"},
    {&Lang::text_evolve, "IDS_TEXT_EVOLVE"},
    {&Lang::text_no_more_evo, "IDS_TEXT_NO_MORE_EVO"},
    {&Lang::text_lv_too_low, "IDS_TEXT_LV_TOO_LOW"},
    {&Lang::text_glorb, "IDS_TEXT_GLORB"},
    {&Lang::text_shop, "IDS_TEXT_SHOP"},
    {&Lang::text_idle_upgrade, "IDS_TEXT_IDLE_UPGRADE"},
    {&Lang::text_inquire_ranking, "IDS_TEXT_INQUIRE_RANKING"},
    {&Lang::text_idle_hour, "IDS_TEXT_IDLE_HOUR"},
    {&Lang::text_idle_min, "IDS_TEXT_IDLE_MIN"},
    {&Lang::text_idle_coin_produce, "IDS_TEXT_IDLE_COIN_PRODUCE"},
    {&Lang::text_idle_coin_acc_limit, "IDS_TEXT_IDLE_COIN_ACC_LIMIT"},
    {&Lang::text_idle_exp_produce, "IDS_TEXT_IDLE_EXP_PRODUCE"},
    {&Lang::text_idle_exp_acc_limit, "IDS_TEXT_IDLE_EXP_ACC_LIMIT"},
    {&Lang::text_idle_acc_coin, "IDS_TEXT_IDLE_ACC_COIN"},
    {&Lang::text_idle_acc_exp, "IDS_TEXT_IDLE_ACC_EXP"},
    {&Lang::text_idle_coin_produce_dsc, "IDS_TEXT_IDLE_COIN_PRODUCE_DSC"},
    {&Lang::text_idle_coin_acc_limit_dsc, "IDS_TEXT_IDLE_COIN_ACC_LIMIT_DSC"},
    {&Lang::text_idle_exp_produce_dsc, "IDS_TEXT_IDLE_EXP_PRODUCE_DSC"},
    {&Lang::text_idle_exp_acc_limit_dsc, "IDS_TEXT_IDLE_EXP_ACC_LIMIT_DSC"},
    {&Lang::text_idle_get, "IDS_TEXT_IDLE_GET"},
    {&Lang::text_idle_lv_up, "IDS_TEXT_IDLE_LV_UP"},
    {&Lang::text_eq_stone_1, "IDS_TEXT_EQ_STONE_1"},
    {&Lang::text_eq_stone_2, "IDS_TEXT_EQ_STONE_2"},
    {&Lang::text_eq_stone_3, "IDS_TEXT_EQ_STONE_3"},
    {&Lang::text_equip_arms, "IDS_TEXT_EQUIP_ARMS"},
    {&Lang::text_unequip_arms, "IDS_TEXT_UNEQUIP_ARMS"},
    {&Lang::text_sell_all, "IDS_TEXT_SELL_ALL"},
    {&Lang::text_use_isekai_pearl_yn, "IDS_TEXT_USE_ISEKAI_PEARL_YN"},
    {&Lang::text_effect, "IDS_TEXT_EFFECT"},
    {&Lang::text_skill_1, "IDS_TEXT_SKILL_1"},
    {&Lang::text_skill_2, "IDS_TEXT_SKILL_2"},
    {&Lang::text_skill_launch, "IDS_TEXT_SKILL_LAUNCH"},
    {&Lang::text_skill_dis_launch, "IDS_TEXT_SKILL_DIS_LAUNCH"},
    {&Lang::text_evo_tree, "IDS_TEXT_EVO_TREE"},
    {&Lang::text_purchase, "IDS_TEXT_PURCHASE"},
    {&Lang::text_other, "IDS_TEXT_OTHER"},
    {&Lang::text_no_more_buy, "IDS_TEXT_NO_MORE_BUY"},
    {&Lang::text_no_production_now, "IDS_TEXT_NO_PRODUCTION_NOW"},
    {&Lang::text_max_lv_exp_notice, "IDS_TEXT_MAX_LV_EXP_NOTICE"},
};

// Ties one text array to a numbered family of ids. size counts the members only; the vector behind
// it holds one more for the blank entry 0.
struct Array {
    std::vector<std::string>* texts;
    const char* prefix;  // the member number follows
    int size;
};
// Each prefix ends in an underscore and the number is appended without leading zeros, so member 7
// of the enemy names is IDS_TEXT_ENEMY_NAME_7. Adding a member means raising the size here and in
// the definition above, and adding its id to the string files.
const Array arrays[] = {
    {&Lang::text_glorb_name_arr, "IDS_TEXT_GLORB_NAME_", 15},
    {&Lang::text_glorb_skill_dsc_arr, "IDS_TEXT_GLORB_SKILL_DSC_", 15},
    {&Lang::text_enemy_name_arr, "IDS_TEXT_ENEMY_NAME_", 33},
    {&Lang::text_skill_name_arr, "IDS_TEXT_SKILL_NAME_", 82},
    {&Lang::text_skill_dsc_arr, "IDS_TEXT_SKILL_DSC_", 82},
    {&Lang::text_eq_effect_name_arr, "IDS_TEXT_EQ_EFFECT_NAME_", 16},
    {&Lang::text_eq_effect_dsc_arr, "IDS_TEXT_EQ_EFFECT_DSC_", 16},
    {&Lang::text_shop_item_name_arr, "IDS_TEXT_SHOP_ITEM_NAME_", 16},
    {&Lang::text_shop_item_dsc_arr, "IDS_TEXT_SHOP_ITEM_DSC_", 16},
    {&Lang::text_reborn_dsc_arr, "IDS_TEXT_REBORN_DSC_", 8},
    {&Lang::text_reshow_arr, "IDS_TEXT_RESHOW_", 9},
};

// Serves both as the code given to the loader and as the value the device language is compared
// with. The comparison is exact, so any other code, another Chinese one included, leads to
// English.
const char* const zh_code = "zh-TW";
const char* const en_code = "en";
const char* const zh_file = "lang/glorb_zh_tw.xml";
const char* const en_file = "lang/glorb_en.xml";

// The instance whose load is running; the loader's handler reaches it through here so that a
// destroyed instance is never called back.
Lang* active = nullptr;

}  // namespace

// Defined down here because its initialiser needs empty_scenes, which must be declared first.
std::vector<std::vector<std::string>> Lang::text_new_arr = empty_scenes();

// Corrects the number only for the reader and leaves which_lang as it is: before the first
// set_lang this gives 2 while which_lang is still 0.
int Lang::lang_no() { return normalize(which_lang); }

// set_lang(0) compares this stored copy, so a device language changed while the game runs has no
// effect on an existing instance.
Lang::Lang() : device_lang(plat::Device::language()) {}

Lang::~Lang() {
    // Clears the pointer only if it is this instance's own. If another instance has called
    // set_lang since, its load must still be able to report back. After clearing, the handler
    // stays set but finds null and does nothing.
    if (active == this) active = nullptr;
}

// Works in three steps: settle which_lang, route the loader's completion to this instance, then
// start the load. The texts on show are left alone until localeCallback replaces them, so screens
// built meanwhile still get the earlier ones.
void Lang::set_lang(int n) {
    fun_on = 1;
    // Every choice starts with its fallback unused. A flag left true would make a failed Chinese
    // load skip English and go straight to ids.
    fallback_pending_ = false;
    lang_arr = {"繁體中文", "繁體中文", "English"};
    // 0 asks for the remembered language and is never stored as the result: both branches below
    // leave which_lang at 1 or 2.
    if (n == 0) {
        // 0 means that nothing was saved. A missing slot, a missing key and a stored 0 all leave
        // it so, and the device language then decides.
        int saved = 0;
        // Slot 0 is read whichever slot is being played, so the language does not follow
        // Data::now_data.
        const auto& slot = Data::savedata_arr[0];
        if (slot) {
            if (const plat::Value* v = slot->get("which_lang")) saved = v->as_int();
        }
        // A saved number other than 1 or 2 is taken as English before anything indexes by it.
        if (saved != 0)
            which_lang = normalize(saved);
        else
            which_lang = device_lang == zh_code ? 1 : 2;
    } else {
        // A caller's number is taken as it comes: 1 gives 1, 2 gives 2, and 3 or -1 gives 2.
        which_lang = normalize(n);
    }
    // The last instance to call set_lang receives the completion; an earlier one gets no more
    // calls.
    active = this;
    // Set before load is called, so that the completion finds its handler.
    plat::Xliff::set_callback([](bool ok) {
        if (active) active->localeCallback(ok);
    });
    // which_lang is 1 or 2 by now, so the else branch means English. load is given only the code,
    // hence the file is registered under that code first.
    if (which_lang == 1) {
        plat::Xliff::register_file(zh_code, zh_file);
        plat::Xliff::load(zh_code);
    } else {
        plat::Xliff::register_file(en_code, en_file);
        plat::Xliff::load(en_code);
    }
}

// Ends a load in one of three ways. Success copies the texts; a first failure of Chinese starts
// the English load and returns; a failure of English, chosen or as fallback, copies anyway and
// leaves ids on screen. One set_lang therefore leads to at most two loads.
void Lang::localeCallback(bool success) {
    if (!success) {
        // Taken before the fallback below hands the loader a different code.
        const bool was_english = plat::Xliff::code() == en_code;
        // The ending of the message is picked by the same test that decides on the fallback below,
        // so the two must change together.
        std::fprintf(stderr, "lang: could not load the string file of \"%s\"%s\n",
                     plat::Xliff::code().c_str(),
                     was_english || fallback_pending_ ? "; texts show their ids"
                                                      : "; falling back to English");
        // The flag bounds the retries: once it is set, another failure falls through to the
        // copying instead of starting a further load. which_lang is not touched, so after a
        // fallback it still holds the chosen 1 although the texts are English.
        if (!was_english && !fallback_pending_) {
            // The English file serves instead; this load completes when it has been read.
            fallback_pending_ = true;
            plat::Xliff::register_file(en_code, en_file);
            plat::Xliff::load(en_code);
            // Leaves fun_on at 1, so whoever waits for 2 keeps waiting until the English load
            // reports.
            return;
        }
    }
    fallback_pending_ = false;
    // Comes before fun_on becomes 2, so that code which sees 2 also finds the new texts in place.
    apply_texts();
    fun_on = 2;
}

// Returns a copy, so the result does not depend on the loader keeping its tables. An unknown id
// comes back unchanged, which makes a missing text visible on screen rather than blank.
std::string Lang::text_of(const std::string& id) {
    if (const std::string* t = plat::Xliff::find(id)) return *t;
    return id;
}

// Overwrites every text the tables name. As text_of always gives something back, a text missing
// from the new file turns into its id and does not linger in the previous language.
void Lang::apply_texts() {
    for (const Single& s : singles) *s.text = text_of(s.id);
    for (const Array& a : arrays) {
        // Sized with one extra entry, which stays "" because the loop below starts at 1. Filling a
        // separate list and moving it in replaces the old strings, so readers should keep an index
        // and not a reference across a load.
        std::vector<std::string> list(a.size + 1);
        // Runs up to and including size: the reborn texts take IDS_TEXT_REBORN_DSC_1 to
        // IDS_TEXT_REBORN_DSC_8 into entries 1 to 8.
        for (int k = 1; k <= a.size; ++k) list[k] = text_of(a.prefix + std::to_string(k));
        *a.texts = std::move(list);
    }
    auto scenes = empty_scenes();
    // Scene and line both count from 1, from IDS_TEXT_NEW_1_1 to IDS_TEXT_NEW_17_5. Scenes 15 and
    // 16 have 0 lines, so the inner loop makes no lookup for them.
    for (int s = 1; s < 18; ++s)
        for (int l = 1; l <= scene_lines[s]; ++l)
            scenes[s][l] = text_of("IDS_TEXT_NEW_" + std::to_string(s) + "_" + std::to_string(l));
    text_new_arr = std::move(scenes);
}

// Blanks only the copies. which_lang, lang_arr, the instance's fun_on and the loader's tables stay
// as they are, so text_of can still find texts afterwards.
void Lang::clear_texts() {
    for (const Single& s : singles) s.text->clear();
    // Keeps the full length instead of emptying the vector, so indexes that were valid before
    // remain valid.
    for (const Array& a : arrays) a.texts->assign(a.size + 1, "");
    text_new_arr = empty_scenes();
}
