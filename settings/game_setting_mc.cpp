#include "settings/game_setting_mc.h"

#include "core/main.h"
#include "core/sud.h"
#include "model/game_time.h"
#include "online/game_setting_cloud_mc.h"
#include "online/private_policy_mc.h"
#include "settings/game_setting_author_mc.h"
#include "settings/game_setting_history_mc.h"
#include "settings/game_setting_music_mc.h"
#include "settings/game_setting_resource_mc.h"
#include "settings/game_setting_tutorial_mc.h"
#include "settings/lang_screens.h"
#include "ui/game_run_popups.h"
#include "ui/layout.h"

Game_setting_mc::Game_setting_mc() {
    cover = cover_stage(0.6);

    // The board, its X and its icons stand still while they show: over an opaque backing of the
    // menu background they draw as one kept picture instead of a blend each.
    sp_board = plat::Container::create();
    sp_board->cache_as_bitmap = true;
    auto backing = plat::Bitmap::create("bg_menu");
    backing->y = ui::lower_y;
    sp_board->add_child(backing);
    board = plat::Bitmap::create("board_menu");
    board->x = ui::centre_x(board->width());
    board->y = ui::lower_y;
    sp_board->add_child(board);

    // Its top right corner on the board's: the icons reach close to the right rim.
    btn_x = Btn_image_mc::create("btn_cancel_x_big");
    btn_x->x = board->x + board->width() - btn_x->width();
    btn_x->y = board->y;
    sp_board->add_child(btn_x);
    on_tap(btn_x, [this] { close(true); });

    for (const Icon& icon : icon_arr) {
        auto b = Btn_image_mc::create(icon.symbol);
        b->x = board->x + icon.x;
        b->y = board->y + icon.y;
        sp_board->add_child(b);
        btn_icons.push_back(b);
    }
    auto tap_icon = [this](size_t i, auto open) {
        on_tap(btn_icons[i], [open] {
            Sud::ok_sound.play(Sud::vocontrol_sound_tran);
            open();
        });
    };
    tap_icon(0, [this] { open_page(Loading_lang_mc); });
    tap_icon(1, [this] { open_page(Loading_music_mc); });
    tap_icon(2, [this] { open_page(Loading_author_mc); });
    tap_icon(3, [this] { open_page(Loading_resource_mc); });
    tap_icon(4, [this] { open_page(Loading_history_mc); });
    // The popup keeps the answer itself; opened from here, nothing more follows from it.
    tap_icon(5, [this] { open_page(Loading_private_mc); });
    tap_icon(6, [this] { open_cloud(); });
    tap_icon(7, [this] { open_page(Loading_tutorial_mc); });
    show_board();

    if (Main::new_event_arr.size() > 1 && Main::new_event_arr[1] == 0 && !Main::msg_on) {
        Main::msg_on = true;
        Game_run_popups::Msg_many->show_message(1);
    }
}

void Game_setting_mc::show_board() { root()->add_child(sp_board); }

void Game_setting_mc::take_board_down() { root()->remove_child(sp_board); }

template <class T>
T& Game_setting_mc::open_page(T*& ref) {
    T& page = open_child<T>(*root(), [this, &ref](T&) {
        ref = nullptr;
        show_board();
    });
    ref = &page;
    take_board_down();
    return page;
}

void Game_setting_mc::open_cloud() {
    enter_cloud_yn = false;
    if (Game_time::ad_time_arr.size() > 9 && Game_time::ad_time_arr[9] == 1) {
        Loading_cloud_mc = &open_child<Game_setting_cloud_mc>(*root(), [this](Game_setting_cloud_mc& c) {
            Loading_cloud_mc = nullptr;
            show_board();
            download_refresh_yn = c.download_refresh_yn;
            // The hub must show the downloaded game at once.
            if (download_refresh_yn) close(false);
        });
        take_board_down();
        return;
    }
    enter_cloud_yn = true;
    Loading_private_mc = &open_child<Private_policy_mc>(*root(), [this](Private_policy_mc& p) {
        Loading_private_mc = nullptr;
        show_board();
        // Agreed: the cloud page follows with no further tap.
        if (enter_cloud_yn && p.check_vars == 1) open_cloud();
        enter_cloud_yn = false;
    });
    take_board_down();
}

void Game_setting_mc::close(bool with_sound) {
    if (with_sound) Sud::cancel_sound.play(Sud::vocontrol_sound_tran);
    root()->remove_all_children();
    finish();
}
