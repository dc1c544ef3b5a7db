#include "game/game_glorb_info_battle_mc.h"

#include <algorithm>
#include <string>

#include "core/func.h"
#include "core/lang.h"
#include "core/main.h"
#include "core/num.h"
#include "core/sud.h"
#include "core/text.h"
#include "game/game_battle_mc.h"
#include "game/game_buff_mc.h"
#include "game/game_run.h"
#include "hero/game_ap_mc.h"
#include "hero/game_idle_mc.h"
#include "model/buff.h"
#include "model/game_time.h"
#include "model/glorb.h"
#include "online/ad_mc.h"
#include "online/enemy_lv_ranking_mc.h"
#include "skills/game_shop_mc.h"
#include "ui/layout.h"

bool Game_glorb_info_battle_mc::judge_show_ad_btn() {
    Game_time::recount_ad_time();
    const auto& t = Game_time::ad_time_arr;
    const auto& b = Buff::buff_ad_exp_arr;
    return Main::ad_ready_yn && t.size() > 3 && t[3] < Game_time::exp_ad_time_limit &&
           b.size() > 3 && b[3] == 0;
}

Game_glorb_info_battle_mc::Game_glorb_info_battle_mc() {
    sp_arena = plat::Container::create();
    root()->add_child(sp_arena);
    sp_content = plat::Container::create();
    root()->add_child(sp_content);
    build_arena();
    show_board();
    // The first battle page explains itself; the battle waits for the scene's end.
    if (Main::new_event_arr.size() > 6 && Main::new_event_arr[6] == 0 && !Main::msg_on) {
        Main::msg_on = true;
        Game_run::battle_pause_yn = true;
        Game_run::Msg_many->show_message(6);
    }
    every_frame([this] {
        if (!Game_run::abi_text_change_yn || !figures.built()) return;
        Game_run::abi_text_change_yn = false;
        figures.rewrite();
    });
}

Game_glorb_info_battle_mc::~Game_glorb_info_battle_mc() {
    // A panel that goes while a screen it opened is up leaves the battle running.
    if (child_open()) Game_run::battle_pause_yn = false;
}

void Game_glorb_info_battle_mc::build_arena() {
    Game_battle_mc::make_buff_strip = [] { return Game_buff_mc::create(); };
    Loading_battle_mc = std::make_unique<Game_battle_mc>();
    sp_arena->add_child(Loading_battle_mc->root());
}

void Game_glorb_info_battle_mc::show_board() {
    const double y = lower_y;
    figures.build(*sp_content, y);

    btn_ranking = Btn_mc::create(1, Lang::text_inquire_ranking);
    btn_ranking->x = ui::s_width - 40 - btn_ranking->width();
    btn_ranking->y = y + 260;
    sp_content->add_child(btn_ranking);

    btn_leave = Btn_mc::create(1, Lang::text_glorb);
    btn_idle = Btn_mc::create(1, Lang::text_idle_upgrade);
    btn_shop = Btn_mc::create(1, Lang::text_shop);
    // Three buttons of the picture's full width would run past the board's right edge: each is
    // drawn just narrow enough for the row to keep the left column's margin on the right too.
    const double row_w = ui::s_width - 2 * left_x - 2 * button_gap;
    double x = left_x;
    for (const auto& b : {btn_leave, btn_idle, btn_shop}) {
        const double w = b->width();
        if (w * 3 > row_w) b->scale_x = b->scale_y = row_w / 3 / w;
        b->x = x;
        b->y = y + 365;
        x += b->width() + button_gap;
        sp_content->add_child(b);
    }

    Loading_bottom_menu_mc = Game_bottom_menu_mc::create();
    Loading_bottom_menu_mc->y = ui::currency_bar_y;
    sp_content->add_child(Loading_bottom_menu_mc);

    on_tap(figures.btn_ap, [this] { open_screen<Game_ap_mc>(); });
    on_tap(btn_ranking, [this] { open_screen<Enemy_lv_ranking_mc>(); });
    on_tap(btn_idle, [this] { open_screen<Game_idle_mc>(); });
    on_tap(btn_shop, [this] { open_screen<Game_shop_mc>(); });
    on_tap(btn_leave, [this] { leave(); });

    show_ad_btn_yn = judge_show_ad_btn();
    if (show_ad_btn_yn) {
        ad_type = 2;
        chest = Chest_reward_mc::create(ad_type);
        chest->place_on_bar();
        sp_content->add_child(chest);
        on_tap(chest, [this] { tap_chest(); });
    }
}

void Game_glorb_info_battle_mc::clear_board() {
    sp_content->remove_all_children();
    figures.clear();
    btn_ranking = btn_leave = btn_idle = btn_shop = nullptr;
    Loading_bottom_menu_mc = nullptr;
    chest = nullptr;
    show_ad_btn_yn = false;
}

template <class T>
void Game_glorb_info_battle_mc::open_screen() {
    Game_run::battle_pause_yn = true;
    clear_board();
    Sud::ok_sound.play(Sud::vocontrol_sound_tran);
    open_child<T>(*root(), [this](T&) {
        Game_run::battle_pause_yn = false;
        show_board();
    });
}

// The watch runs as a child screen: consent first when it is not given, then the ad. The tap
// lock stays closed until the ad has ended, whichever road it took; the chest goes as the ad
// starts.
void Game_glorb_info_battle_mc::tap_chest() {
    Game_run::battle_pause_yn = true;
    open_child<Ad_watch_mc>(*root(), 2, [this] { remove_chest(); }, [this](Ad_watch_mc& w) {
        if (w.check_vars == 1) remove_chest();
        Game_run::battle_pause_yn = false;
    });
}

void Game_glorb_info_battle_mc::remove_chest() {
    if (chest) sp_content->remove_child(chest);
    chest = nullptr;
    show_ad_btn_yn = false;
}

void Game_glorb_info_battle_mc::leave() {
    hold_taps();
    Sud::escape_sound.play(Sud::vocontrol_sound_tran);
    // Off the stage the arena tears itself down.
    sp_arena->remove_all_children();
    Loading_battle_mc.reset();
    clear_board();
    root()->remove_all_children();
    finish();
}

void Game_glorb_info_battle_mc::clear_vars() {
    clear_board();
    sp_arena = sp_content = nullptr;
    Loading_battle_mc.reset();
}
