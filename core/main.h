#pragma once
// Run-wide statics of the application object: build constants, the player's server identity,
// tutorial and progress flags, a few switches, and the model set-up.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/subscription.h"

class Lang;

class Main {
public:
    // The application object: made once by the platform when the app starts. Construction lays
    // out the display layers and begins the start-up; the rest runs frame by frame.
    Main();
    ~Main();
    Main(const Main&) = delete;
    Main& operator=(const Main&) = delete;

    static constexpr int32_t s_width = 720;
    static constexpr int32_t s_height = 1280;
    static constexpr int32_t lower_y = 700;  // top edge of lower boards and settings pages
    static constexpr int32_t fps = 36;
    static constexpr int32_t version_num_1 = 1;
    static constexpr int32_t version_num_2 = 1;
    static constexpr int32_t version_num_3 = 21;
    static constexpr int32_t version_type = 64;
    // Build type: 1 other (desktop), 2 Android, 3 iOS.
#if defined(__ANDROID__)
    static constexpr int32_t build_platform = 2;
#elif defined(__APPLE__) && defined(GLORB_IOS)
    static constexpr int32_t build_platform = 3;
#else
    static constexpr int32_t build_platform = 1;
#endif
    // The build type the game acts on: build_platform, changed only by tests of the mobile
    // builds' flows (the rewarded ads, the platform field of the requests).
    static inline int32_t platform = build_platform;

    // major x 10000 + minor x 100 + patch; this build is 10121. Formed wide: the parts of a
    // loaded save or cloud copy can be anything.
    static constexpr int64_t version_code(int64_t a, int64_t b, int64_t c) {
        return a * 10000 + b * 100 + c;
    }
    static constexpr int64_t version_code() {
        return version_code(version_num_1, version_num_2, version_num_3);
    }
    // Version of the build that wrote the loaded save (10000: no save read).
    static int64_t last_version_code() {
        return version_code(last_version_num_1, last_version_num_2, last_version_num_3);
    }

    static int32_t last_version_num_1;
    static int32_t last_version_num_2;
    static int32_t last_version_num_3;
    static int32_t update_version_num;  // latest version code named by the login answer

    static std::string player_no_str_1;
    static std::string player_no_str_2;
    static std::string player_no_str_3;
    static int32_t check_code;

    static int32_t login_times;  // protected
    static int32_t login_times_verify;

    static std::vector<int32_t> new_event_arr;  // 18 tutorial flags, entry 0 unused
    static std::vector<int32_t> sp_event_arr;   // 3 progress flags, entry 0 unused

    static bool msg_on;               // a tutorial scene is queued or showing
    static bool ad_ready_yn;          // a rewarded video is loaded
    static bool check_time_event_yn;  // an activation fetches the server time
    static bool game_running_yn;      // the game proper runs
    static int32_t rank_phase;        // rate prompt: 0 not shown, 1 at 40, 2 at 80, 9 accepted
    static int32_t get_time_type;     // kind of the running server-time request: 2 resume, 3 cloud

    // New-game values of the whole model, in its fixed order, then the flags, the login counter
    // and the identity.
    static void init_vars_2();
    // Rebuilds the tables that hold language texts (enemies, skills, gem-shop items).
    static void init_vars_lang();

    // Guarded add: a mismatched check value calls Func::hero_zeros and changes nothing.
    static void add_login_times(int32_t n);
    static bool verify_login_times_yn();
    static int32_t get_login_times_verify();

    // The single language object, made first at start.
    static Lang* Loading_lang;

    // A screen that the application object adds, starts and polls but that is built above the
    // core: the title, the in-game host, the exit question, the notice of a failed save and the
    // resume time request. Main sees only its display, fun_on and one result (the title's
    // cloud_yn, the question's check_var).
    struct Child {
        std::shared_ptr<void> screen;  // owns it
        plat::Node_ptr root;
        std::function<void()> start;   // after it has been added to its layer; may be empty
        std::function<int32_t()> fun_on;
        std::function<int32_t()> result;
        std::function<void()> clear_vars;
        std::function<void()> remove_listener;  // abandons a request; may be empty
    };
    // Makers of those screens, installed by the program before Main is made; a maker left empty
    // ends the start-up there (in-process tests of the loading alone), or fetches no time.
    struct Screens {
        std::function<Child()> title;
        std::function<Child(bool cloud_yn)> host;
        std::function<Child(const std::string& question)> confirm;
        std::function<Child(const std::string& text)> notice;  // a text closed by its X
        std::function<Child()> resume_time;  // a server-time request of kind 2
    };
    static Screens screens;

private:
    // Start-up progress: a refused start stays empty after the loading screen.
    enum class Start_state { waiting_lang, loading_pics, refused, title, host };

    void startup_poll();
    void load_pic();
    void load_data();
    void load_pic_end();
    void show_title();
    void title_poll();
    void handle_activate();
    void handle_deactivate();
    void set_volumes();
    void get_server_time();
    void server_time_poll();
    void stop_get_server_time();
    void handle_keys();
    void open_exit_question();
    void confirm_active();
    void watch_saves();
    void handle_end();

    std::unique_ptr<Lang> lang_;
    plat::Container_ptr sp_game, sp_game_2, sp_game_3;
    plat::Node_ptr loading_pic_;
    std::shared_ptr<plat::Text_field> loading_text_;
    Start_state state_ = Start_state::waiting_lang;
    int load_step_ = 0;  // loaders started so far, 0 to 7
    Child open_, game_run_, confirm_, time_net_, notice_;
    int64_t told_save_fail_runs_ = 0;  // Data::save_fail_runs when the player was last told
    bool exit_pending_ = false;   // the back key came before the texts it asks with
    bool geting_time_yn = false;  // a resume time request runs
    plat::Subscription poll_sub_, activate_sub_, deactivate_sub_, key_sub_, confirm_sub_, time_sub_,
        save_sub_, end_sub_;
};
