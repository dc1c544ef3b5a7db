#pragma once
// The in-game host: takes over from the title and hosts the game for the rest of the run. In
// normal mode it runs the start-up login (with the update-required and retry boards), then the
// endless cycle of rest page and battle page under a transition each, with the hourly cloud
// autosave and the rate prompt between a battle page and the next rest page. In cloud mode it
// hosts only the title cloud page. In both it pumps the four global popups.
//
// The run-wide flags, the popups and the ad object are statics of holders below the screens
// (model/game_run_flags.h, ui/game_run_popups.h, online/ad_mc.h), so every layer reaches them;
// above, they read Game_run::coin_change_yn, Game_run::Msg_free, Game_run::Loading_ad.
#include <cstdint>
#include <functional>
#include <memory>

#include "model/game_run_flags.h"
#include "online/ad_mc.h"
#include "platform/display.h"
#include "ui/btn_mc.h"
#include "ui/game_run_popups.h"
#include "ui/screen.h"
#include "ui/text_box_mc.h"
#include "ui/text_mc.h"

class Darozaz_mc;

// The hourly autosave as the host waits for it: autosave_ok_yn once it has ended.
class Autosave_request : public ui::Screen {
public:
    bool autosave_ok_yn = false;
};

// The real one: the cloud request of job 11 with the stored e-mail, the autosave's stand-in
// password, no old password and no failure messages; done only when the server stored the
// copy, and a copy it refused is told.
class Cloud_autosave : public Autosave_request {
public:
    Cloud_autosave();
};

class Game_run : public ui::Screen,
                 public Game_run_flags,
                 public Game_run_popups,
                 public Game_run_ads {
public:
    explicit Game_run(bool cloud_yn);
    ~Game_run() override;

    bool cloud_yn;
    int32_t run_autosave_step = 0;  // 1 while an autosave request runs

    // The page layer at the bottom of the host: the opening picture, the boards, and the
    // container of the current page with the rate prompt above it.
    plat::Container_ptr sp_game, sp_page;
    std::shared_ptr<plat::Bitmap> bg_open;
    // The update-required or retry board.
    std::shared_ptr<plat::Bitmap> board;
    std::shared_ptr<Text_box_mc> board_text;
    std::shared_ptr<Btn_mc> board_btn;
    std::shared_ptr<Text_mc> store_line;

    static constexpr double board_y = 200;  // top of the boards, in the upper part of the stage

    // Makes the autosave request (tests put a stand-in here; null: none runs).
    static std::unique_ptr<Autosave_request> cloud_autosave() { return std::make_unique<Cloud_autosave>(); }
    static inline std::function<std::unique_ptr<Autosave_request>()> make_autosave = cloud_autosave;
    static constexpr int32_t autosave_notice_frames = 72;  // fps x 2
    std::shared_ptr<Text_mc> autosave_notice;
    int32_t autosave_notice_count = 0;

    // The check of the stored player identity: all three parts of their form (issued by a
    // login) or none (a new player). A save flagged by another check still logs in; the server
    // judges it.
    static bool identity_ok_yn();
    // The update notes show when the build that wrote the save (last; 10000 for none read)
    // is older than the latest version the login named.
    static bool update_notes_due(int64_t last, int64_t latest) { return last > 10000 && last < latest; }

private:
    void test_net_server();
    void test_server_process(Darozaz_mc& login);
    void show_update_board();
    void show_retry_board(int32_t net_state);
    void remove_board();
    void show_board();  // the start of the game
    void show_update();
    void open_rest_page(bool after_battle);
    void open_battle_page();
    void add_trans();
    void battle_page_ended();
    void autosave_ended(const Autosave_request& r);
    void rank_check();
};
