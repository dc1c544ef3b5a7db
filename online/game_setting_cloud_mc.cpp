/*
 * Puts up the settings cloud page and settles what follows a download or a tap on the autosave
 * switch. Steps that need an answer go on in callbacks: a completed download sends one more
 * request before the page closes, and switching autosave on first needs a password and a request
 * that accepts it.
 */
#include "online/game_setting_cloud_mc.h"

#include "core/data.h"
#include "core/lang.h"
#include "core/main.h"
#include "core/sud.h"
#include "online/time_net_mc.h"

Game_setting_cloud_mc::Game_setting_cloud_mc() : Cloud_page({.title = false}) {
    build_board();
    if (Data::email.empty()) {
        draw_times();
        return;
    }
    // With an e-mail set, the times are drawn only from the callback of the clock request.
    Main::get_time_type = 3;
    open_child<Time_net_mc>(*root(), 3, [this](Time_net_mc&) { draw_times(); });
}

void Game_setting_cloud_mc::on_close() {
    end_flow();
    Lower_board_page::on_close();
}

void Game_setting_cloud_mc::rebuild() {
    build_board();
    draw_times();
}

void Game_setting_cloud_mc::download_done(Cloud_conect_mc& c) {
    // Whatever came of it, the page shows the state as it now is.
    rebuild();
    if (!c.trans_ok) return end_flow();
    // This request still needs temp_password, so end_flow() waits for its callback. The callback
    // does not look at the result: the page closes with download_refresh_yn set either way.
    request(12, Data::email, temp_password, "", false, [this](Cloud_conect_mc&) {
        end_flow();
        download_refresh_yn = true;
        finish();
    });
}

void Game_setting_cloud_mc::on_switch() {
    if (Data::autosave_yn) {
        Sud::system_sound.play(Sud::vocontrol_sound_tran);
        Data::autosave_yn = false;
        Data::save_game_autosave(0);
        Data::save_game_flush(0);
        rebuild();
        return;
    }
    if (Data::email.empty()) {
        say(Lang::text_need_email);
        return;
    }
    ask(Lang::text_input_password, password_limit, true, [this](const std::string& p) {
        temp_password = p;
        request(10, Data::email, temp_password, "", true, [this](Cloud_conect_mc& c) {
            end_flow();
            // A refused password leaves autosave_yn and the save as they were.
            if (!c.correct_yn) return;
            Sud::system_sound.play(Sud::vocontrol_sound_tran);
            Data::autosave_yn = true;
            Data::save_game_autosave(0);
            Data::save_game_flush(0);
            rebuild();
        });
    });
}
