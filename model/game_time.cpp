#include "model/game_time.h"

#include <cmath>
#include <cstdint>

#include "core/data.h"
#include "core/num.h"
#include "platform/runtime.h"

double Game_time::login_time = 0;
int32_t Game_time::game_pass_sec = 0;
int64_t Game_time::now_time = 0;
double Game_time::leave_time = 0;
std::vector<int32_t> Game_time::login_date_arr = {0, 0, 0};
std::vector<double> Game_time::ad_time_arr(10, 0.0);
int32_t Game_time::gem_ad_time_limit = 4;
int32_t Game_time::exp_ad_time_limit = 15;
int32_t Game_time::autosave_sec = 0;
bool Game_time::run_autosave_yn = false;
double Game_time::last_upload_time = 0;
double Game_time::last_download_time = 0;
bool Game_time::game_time_start_yn = false;
int32_t Game_time::now_bg_type = 1;
int32_t Game_time::frame_num = 0;
int32_t Game_time::autosave_save_count = 0;
int32_t Game_time::stamp_frame_num = 0;
plat::Subscription Game_time::tick_sub;

namespace {
constexpr int32_t fps = plat::Frame_clock::fps;

// A loaded or downloaded array may be short; the slots read here must exist.
void ensure_ad_slots() {
    if (Game_time::ad_time_arr.size() < 10) Game_time::ad_time_arr.resize(10, 0.0);
}
}  // namespace

bool Game_time::clock_valid_yn() { return std::isfinite(login_time) && login_time > 0; }

void Game_time::get_now_time() {
    now_time = std::isfinite(login_time) ? core::to_int64(login_time + game_pass_sec) : 0;
}

int64_t Game_time::game_day(double t) {
    if (!std::isfinite(t)) return 0;
    return core::to_int64(std::floor(t / double(day_sec)));
}

void Game_time::recount_ad_time() {
    get_now_time();
    ensure_ad_slots();
    if (!clock_valid_yn()) return;  // no server time: no new ad day begins
    int64_t today = game_day(double(now_time));
    if (today > game_day(ad_time_arr[2])) ad_time_arr[1] = 0;
    if (today > game_day(ad_time_arr[4])) ad_time_arr[3] = 0;
}

int32_t Game_time::get_now_bg_type() {
    get_now_time();
    int64_t sec = now_time % day_sec;
    if (sec < 0) sec += day_sec;
    int64_t hour = sec / 3600;
    return (hour >= 7 && hour <= 17) || hour == 0 ? 1 : 2;
}

void Game_time::tick() {
    if (!game_time_start_yn) return;
    if (++frame_num >= fps) {
        frame_num = 0;
        if (game_pass_sec < INT32_MAX) ++game_pass_sec;
        if (Data::autosave_yn && !run_autosave_yn) {
            if (autosave_sec < INT32_MAX) ++autosave_sec;  // a loaded counter may be anything
            if (++autosave_save_count >= autosave_save_sec) {
                autosave_save_count = 0;
                Data::save_game_autosave(Data::now_data);
                Data::save_game_flush(Data::now_data);
            }
            // At or past the hour: a loaded counter may already stand above it.
            if (autosave_sec >= autosave_due_sec) run_autosave_yn = true;
        }
    }
    if (++stamp_frame_num >= 10 * fps) {
        stamp_frame_num = 0;
        // Without a server time the clock is only the counted seconds: stamping that would make
        // the next good login pay the whole time since the epoch as an absence.
        if (clock_valid_yn()) {
            get_now_time();
            leave_time = double(now_time);
            Data::save_game_time(Data::now_data);
            Data::save_game_flush(Data::now_data);
        }
    }
}

void Game_time::init_vars() {
    login_time = 0;
    game_pass_sec = 0;
    now_time = 0;
    leave_time = 0;
    login_date_arr = {0, 0, 0};
    ad_time_arr.assign(10, 0.0);
    gem_ad_time_limit = 4;
    exp_ad_time_limit = 15;
    autosave_sec = 0;
    run_autosave_yn = false;
    last_upload_time = 0;
    last_download_time = 0;
    game_time_start_yn = false;
    frame_num = 0;
    autosave_save_count = 0;
    stamp_frame_num = 0;
    now_bg_type = get_now_bg_type();
    // Attached here, idle until the start flag: the host only sets the flag after the login.
    // Detached first so a second set-up (or a cleared frame clock) leaves exactly one.
    stop_ticks();
    start_ticks();
}
