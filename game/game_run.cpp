/*
 * Runs the game as a chain of end callbacks: each screen is opened with a function that runs when
 * it ends and opens what comes next. The login's end starts the game or shows a board; after that
 * the rest page and the battle page open each other, with the cloud request and the rate prompt on
 * the way from battle to rest. Pages and the prompt live in sp_page inside sp_game, while the
 * login, transitions, autosave request and notice go on the root, above it. run_autosave_step
 * holds the chain while a request runs.
 */
#include "game/game_run.h"

#include <cmath>

#include "core/data.h"
#include "core/lang.h"
#include "core/main.h"
#include "core/sud.h"
#include "core/text.h"
#include "game/game_pages.h"
#include "model/game_time.h"
#include "model/glorb.h"
#include "model/idle.h"
#include "online/cloud_conect_mc.h"
#include "online/darozaz_mc.h"
#include "online/game_setting_cloud_open_mc.h"
#include "online/player_identity.h"
#include "platform/runtime.h"
#include "ui/layout.h"

Game_run::Game_run(bool cloud) : cloud_yn(cloud) {
    // The flags, the popups and the ad object are statics that outlive a host, so a new host
    // clears them before anything can read an earlier host's values.
    reset_flags();
    reset_popups();
    Loading_ad.reset();
    run_autosave_step = 0;
    sp_game = plat::Container::create();
    root()->add_child(sp_game);
    bg_open = plat::Bitmap::create("bg_open");
    sp_game->add_child(bg_open);
    if (cloud_yn) {
        // The title's cloud page over the opening picture, for the rest of the run: it is never
        // polled and has no way out.
        open_child<Game_setting_cloud_open_mc>(*root(), [](Game_setting_cloud_open_mc&) {});
        popup_pump.start(root());
        // Leaving here skips the frame handler and the login, so in cloud mode sp_page stays null
        // and no game clocks are started.
        return;
    }
    every_frame([this] {
        // At 0 the first test fails and the count stays there. From 72 the notice is removed on
        // the 72nd frame, and the member is cleared so that autosave_ended does not remove it a
        // second time.
        if (autosave_notice_count > 0 && --autosave_notice_count == 0) {
            root()->remove_child(autosave_notice);
            autosave_notice = nullptr;
        }
    });
    test_net_server();
}

Game_run::~Game_run() {
    // The pump was started on this host's root, so it stops before the root goes. The ad object is
    // static and would outlive the host without the reset.
    popup_pump.stop();
    Loading_ad.reset();
}

Cloud_autosave::Cloud_autosave() {
    open_child<Cloud_conect_mc>(*root(), 11, Data::email, Cloud_conect_mc::autosave_password, "", false,
                                [this](Cloud_conect_mc& c) {
                                    // The result is copied before finish(), because autosave_ended
                                    // reads it from this screen once it has ended.
                                    autosave_ok_yn = c.autosave_ok_yn;
                                    finish();
                                });
}

// Three empty parts pass at once; as soon as one is filled, all three are judged together, so a
// single stored part does not count as a new player.
bool Game_run::identity_ok_yn() {
    const bool none = Main::player_no_str_1.empty() && Main::player_no_str_2.empty() &&
                      Main::player_no_str_3.empty();
    return none || online::identity_of_form(Main::player_no_str_1, Main::player_no_str_2, Main::player_no_str_3);
}

// Called by the constructor and again by the retry button, so the stored identity is checked
// before each login attempt.
void Game_run::test_net_server() {
    // A save with a part of an identity only (an older build took a cut answer) can never log
    // in with it: it asks the server as a new player instead, keeping all its progress.
    if (!identity_ok_yn()) {
        Main::player_no_str_1.clear();
        Main::player_no_str_2.clear();
        Main::player_no_str_3.clear();
        Main::check_code = 0;
    }
    open_child<Darozaz_mc>(*root(), [this](Darozaz_mc& login) { test_server_process(login); });
}

// State 1 starts the game only together with continue_yn; without it no branch is taken. In each
// case the popup pump is started at the end, which is why the retry button stops it first.
void Game_run::test_server_process(Darozaz_mc& login) {
    if (login.net_state == 1 && login.continue_yn) {
        // Stored before show_update(), which compares it with the version of the save.
        Main::update_version_num = login.update_version_num;
        show_board();
        // The opening picture goes only on this path; the update and retry boards are laid over it
        // and need it to stay.
        sp_game->remove_child(bg_open);
        bg_open = nullptr;
        show_update();
        // Set last, when the first page, the clocks and the first save are done.
        Main::game_running_yn = true;
    } else if (login.net_state == 2) {
        show_update_board();
    } else if (login.net_state == 998 || login.net_state == 999) {
        show_retry_board(login.net_state);
    }
    // Any other end leaves the login's own message over the opening picture.
    popup_pump.start(root());
}

void Game_run::show_update_board() {
    board = plat::Bitmap::create("board_2");
    board->x = std::floor((ui::s_width - board->width()) / 2);
    board->y = board_y;
    sp_game->add_child(board);
    board_text = Text_box_mc::create(int(board->width()), int(board->height()), false, "",
                                     Lang::text_update_version);
    board_text->x = board->x;
    board_text->y = board->y;
    sp_game->add_child(board_text);
    board_btn = Btn_mc::create(3, Lang::text_update);
    board_btn->x = std::floor((ui::s_width - board_btn->width()) / 2);
    board_btn->y = board->y + board->height() + 40;
    sp_game->add_child(board_btn);
    // Platform 2 names Google's store and 3 Apple's; any other value gives an empty line.
    const std::string line = Main::platform == 2   ? Lang::text_go_to_google
                             : Main::platform == 3 ? Lang::text_go_to_apple
                                                   : std::string();
    store_line = Text_mc::create(ui::s_width, line, Text::textfo36_whi, false, "CENTER", 1);
    store_line->y = board_btn->y + board_btn->height() + 20;
    store_line->mouse_enabled = false;
    sp_game->add_child(store_line);
    on_tap(board_btn, [this] {
        // One tap: the board stays and answers no more.
        hold_taps();
        Sud::system_sound.play(Sud::vocontrol_sound_tran);
        open_store_page();
    });
}

// Only 998 and 999 arrive here: 998 words the board as a slow network, 999 as none. This board has
// no store_line.
void Game_run::show_retry_board(int32_t net_state) {
    board = plat::Bitmap::create("board_2");
    board->x = std::floor((ui::s_width - board->width()) / 2);
    board->y = board_y;
    sp_game->add_child(board);
    board_text = Text_box_mc::create(int(board->width()), int(board->height()), false, "",
                                     net_state == 998 ? Lang::text_network_delay
                                                      : Lang::text_no_network);
    board_text->x = board->x;
    board_text->y = board->y;
    sp_game->add_child(board_text);
    board_btn = Btn_mc::create(3, Lang::text_re_try);
    board_btn->x = std::floor((ui::s_width - board_btn->width()) / 2);
    board_btn->y = board->y + board->height() + 40;
    sp_game->add_child(board_btn);
    on_tap(board_btn, [this] {
        // The next login's end starts the pump again, so it is stopped first; the board goes too,
        // since another failure builds a new one.
        popup_pump.stop();
        remove_board();
        test_net_server();
    });
}

// Null members are skipped, as the retry board leaves store_line unset. Clearing the pointers
// afterwards lets a second call do nothing.
void Game_run::remove_board() {
    for (const plat::Node_ptr& n : {plat::Node_ptr(board), plat::Node_ptr(board_text),
                                    plat::Node_ptr(board_btn), plat::Node_ptr(store_line)})
        if (n) sp_game->remove_child(n);
    board = nullptr;
    board_text = nullptr;
    board_btn = nullptr;
    store_line = nullptr;
}

// sp_page must exist before open_rest_page(), which puts the page in it. Both counting flags are
// set before their ticks start, and the offline revenue is counted last. Until this runs
// Loading_ad is null, so it has no ad object during the login.
void Game_run::show_board() {
    sp_page = plat::Container::create();
    sp_game->add_child(sp_page);
    open_rest_page(false);
    Loading_ad = std::make_unique<Ad_mc>();
    Loading_ad->init_admob();
    Idle::idle_count_start_yn = true;
    Game_time::game_time_start_yn = true;
    Idle::start_ticks();
    Game_time::start_ticks();
    Idle::count_offline_revenue();
}

void Game_run::show_update() {
    // Read before the saves below, since it tells which build wrote the save. With last 10121 and
    // latest 10200 the notes show; with last 10000 they do not, whatever the latest is.
    const int64_t last = Main::last_version_code();
    if (update_notes_due(last, Main::update_version_num)) Msg_update->show_message(last);
    Data::save_game_all(0);
    Data::save_game_flush(0);
}

// after_battle is false only for the first page of the run, so a rate prompt cannot meet the
// player at the start. The prompt joins sp_page after the page and so lies above it, but under the
// transition, which is on the root.
void Game_run::open_rest_page(bool after_battle) {
    open_child<Game_rest_page_mc>(*sp_page, [this](Game_rest_page_mc&) { open_battle_page(); });
    Sud::stop_bg();
    Sud::play_bg(2);
    Sud::set_bg_no(2);
    add_trans();
    if (after_battle) rank_check();
}

void Game_run::open_battle_page() {
    // The music is the arena's.
    open_child<Game_battle_page_mc>(*sp_page, [this](Game_battle_page_mc&) { battle_page_ended(); });
    add_trans();
}

void Game_run::add_trans() {
    open_child<Trans>(*root(), [](Trans&) {});
}

void Game_run::battle_page_ended() {
    // An hour of battle counted: the cloud autosave first; the rest page waits for its end.
    if (Game_time::run_autosave_yn && Data::autosave_yn && run_autosave_step == 0 && make_autosave) {
        // An empty make_autosave or a null request leaves the step at 0, and the rest page opens
        // below without a wait. With a request the step becomes 1, this call ends without a page,
        // and autosave_ended opens it instead.
        if (auto request = make_autosave()) {
            run_autosave_step = 1;
            adopt_child(*root(), std::move(request),
                        [this](Autosave_request& done) { autosave_ended(done); });
        }
    }
    if (run_autosave_step == 0) open_rest_page(true);
}

void Game_run::autosave_ended(const Autosave_request& r) {
    if (r.autosave_ok_yn) {
        // A notice still on show is taken off first; otherwise two texts would overlap and the
        // older one could no longer be reached through the member.
        if (autosave_notice) root()->remove_child(autosave_notice);
        // Bottom left, just above the coin and gem figures it would otherwise cover.
        autosave_notice =
            Text_mc::create(ui::s_width, "Auto save complete", Text::textfo24_whi, true, "", 1);
        autosave_notice->x = 40;
        autosave_notice->y = ui::currency_bar_y - autosave_notice->height() - 4;
        autosave_notice->mouse_enabled = false;
        autosave_notice->mouse_children = false;
        root()->add_child(autosave_notice);
        // Starts the countdown in the constructor's frame handler, afresh for each notice.
        autosave_notice_count = autosave_notice_frames;
    }
    // A copy the server refused was told by the request; every failure waits for another hour.
    run_autosave_step = 0;
    // With the flag down, the next battle's end goes straight to the rest page until the flag is
    // raised again.
    Game_time::autosave_sec = 0;
    Game_time::run_autosave_yn = false;
    Data::save_game_autosave(0);
    Data::save_game_flush(0);
    open_rest_page(true);
}

// A prompt at level 40 moves phase 0 to 1; after the next battle, at level 41, phase 1 gives 0 and
// nothing is shown until level 80.
void Game_run::rank_check() {
    const int32_t phase = rank_prompt_phase(Main::platform, Main::rank_phase, Glorb::glorb.lv);
    if (phase == 0) return;
    // Set before the prompt opens, because its yes answer writes 9 over this value and cancel
    // keeps it.
    Main::rank_phase = phase;
    open_child<Rank_game>(*sp_page, [](Rank_game&) {});
    Data::save_game_rank(0);
    Data::save_game_flush(0);
}
