/*
 * Runs a rewarded video from loading to payment, driven by the service's reports. A loaded report
 * raises Main::ad_ready_yn; Ad_watch_mc then settles consent, mutes the sound, calls show_ad and
 * polls fun_on each frame. on_show_report decides between paying and waiting, and end_show
 * requests the next video and sets fun_on to 2, on which the watch screen restores the sound and
 * finishes.
 */
#include "online/ad_mc.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "core/data.h"
#include "core/lang.h"
#include "core/main.h"
#include "core/sud.h"
#include "model/buff.h"
#include "model/game_run_flags.h"
#include "model/game_time.h"
#include "model/shop.h"
#include "online/private_policy_mc.h"
#include "platform/device.h"
#include "platform/runtime.h"
#include "ui/game_run_popups.h"
#include "ui/layout.h"

namespace {

// On platform 2 the name "unit" is looked up as "ad.unit.android". Platforms other than 2 and 3
// get an empty text, which makes load() stop.
std::string ad_setting(const char* what) {
    if (Main::platform == 2) return plat::Settings::get(std::string("ad.") + what + ".android");
    if (Main::platform == 3) return plat::Settings::get(std::string("ad.") + what + ".ios");
    return "";
}

void reward_message(const std::string& text) {
    if (Game_run_popups::Msg_free_x) Game_run_popups::Msg_free_x->show_message(text);
}

}  // namespace

Ad_mc::Ad_mc() : app_id(ad_setting("app_id")) {}

void Ad_mc::init_admob() {
    auto& service = plat::Ads::service();
    if (!service.supported()) return;
    service.initialise(app_id);
    load();
}

void Ad_mc::load() {
    const std::string unit = ad_setting("unit");
    if (unit.empty()) return;  // other builds load nothing
    // Subscribed before the load call, so that a report sent during that call is not missed.
    load_sub_ = plat::Ads::on_report([this](const plat::Ad_report& r) {
        if (r.kind != plat::Ad_report::Kind::loaded || r.ad_kind != "rewarded" || !r.ready)
            return;
        load_sub_.reset();
        Main::ad_ready_yn = true;
    });
    plat::Ads::service().load(unit);
}

void Ad_mc::show_ad(int32_t type) {
    // The previous show left 2 here, which poll_ad would take for the end of this one.
    fun_on = 1;
    get_reward_yn = false;
    reward_type = type;
    wait_frames_ = -1;
    show_sub_ = plat::Ads::on_report([this](const plat::Ad_report& r) { on_show_report(r); });
    plat::Ads::service().show();
}

// wait_frames_ tells the two report orders apart: -1 means not closed yet, 0 or more means closed
// and waiting. A reward before the close is noted and paid at the close; one after it is paid on
// arrival. end_show drops the subscription, so one show pays once.
void Ad_mc::on_show_report(const plat::Ad_report& r) {
    using K = plat::Ad_report::Kind;
    switch (r.kind) {
    case K::reward:
        if (wait_frames_ >= 0) {  // after the close: paid now, not lost
            pay();
            end_show();
        } else {
            get_reward_yn = true;
        }
        return;
    case K::closed:
        // A repeated close must not restart the countdown.
        if (wait_frames_ >= 0) return;
        if (get_reward_yn) {
            pay();
            end_show();
            return;
        }
        // Services may report the reward just after the close: wait a moment for it.
        wait_frames_ = late_reward_frames;
        wait_sub_ = plat::Frame_clock::subscribe([this] {
            // Starting from 72, the 72nd call reaches 0 and ends the show unpaid.
            if (--wait_frames_ <= 0) end_show();
        });
        return;
    case K::failed:
        // After a close, a failure report does not cut short the wait for the reward.
        if (wait_frames_ >= 0) return;
        reward_message("Error");
        end_show();
        return;
    case K::opened:
    case K::left_app:
    case K::loaded: return;
    }
}

void Ad_mc::pay() {
    Sud::manyhappen_sound.play(Sud::vocontrol_sound_tran);
    auto& t = Game_time::ad_time_arr;
    // Slots 1 to 4 are written below and slot 9 is read by Ad_watch_mc, so ten entries are needed.
    if (t.size() < 10) t.resize(10, 0.0);
    Game_time::get_now_time();
    const double clock = double(Game_time::now_time);
    if (reward_type == 1) {
        Shop::add_gem(gem_reward);
        Game_run_flags::gem_change_yn = true;
        reward_message(Lang::text_ad_reward_gem + std::to_string(gem_reward));
        t[1] += 1;
        t[2] = clock;
        Data::save_game_gems(0);
    } else {
        reward_message(Lang::text_ad_reward_exp);
        t[3] += 1;
        t[4] = clock;
        // Exactly +50 % for 600 s, whatever was left: take it away, then grant anew.
        Buff::verify_buff_ad_exp_yn();  // fills a short array
        auto& b = Buff::buff_ad_exp_arr;
        // With 20 percent and 240 s left, -20 then +50 gives 50, and -240 then +600 gives 600.
        // INT_MIN cannot be negated in an int, hence INT_MAX in its place.
        Buff::add_buff_ad_exp(b[1] == INT_MIN ? INT_MAX : -b[1]);
        Buff::add_buff_ad_exp(exp_buff_percent);
        Buff::add_buff_ad_exp_duration(b[3] == INT_MIN ? INT_MAX : -b[3]);
        Buff::add_buff_ad_exp_duration(exp_buff_sec);
        Game_run_flags::buff_refresh_yn = true;
    }
    Data::save_game_ad_time(0);
    Data::save_game_flush(0);
}

void Ad_mc::end_show() {
    show_sub_.reset();
    wait_sub_.reset();
    wait_frames_ = -1;
    // Cleared before load(), or a loaded report arriving during that call would be overwritten.
    Main::ad_ready_yn = false;
    get_reward_yn = false;
    load();
    // Set last, since it tells the watch screen that the show is over.
    fun_on = 2;
}

Chest_reward_mc::Chest_reward_mc(int32_t type) {
    chest = plat::Bitmap::create(type == 1 ? "ad_chest_red" : "ad_chest_blue");
    chest->smoothing = true;
    add_child(chest);
    // Added after the chest so that it is drawn on top.
    badge = plat::Bitmap::create("treasure_ad");
    add_child(badge);
}

void Chest_reward_mc::place_on_bar() {
    x = ui::s_width / 2 + 60;
    // The floor keeps the centring offset whole, and the minimum leaves at least 24 units below
    // the chest.
    y = std::min(ui::currency_bar_y + std::floor((ui::currency_bar_h - height()) / 2), ui::s_height - 24 - height());
}

Ad_watch_mc::Ad_watch_mc(int32_t type, std::function<void()> on_start)
    : reward_type(type), on_start_(std::move(on_start)) {
    auto& t = Game_time::ad_time_arr;
    // Slot 9 equal to 1 skips the consent screen; a shorter array counts as no consent.
    if (t.size() > 9 && t[9] == 1) {
        start_ad();
        return;
    }
    open_child<Private_policy_mc>(*root(), [this](Private_policy_mc& p) {
        if (p.check_vars == 1) {
            start_ad();
        } else {
            check_vars = 2;
            finish();
        }
    });
}

void Ad_watch_mc::start_ad() {
    auto* ad = Game_run_ads::Loading_ad.get();
    if (!ad || !Main::ad_ready_yn) {  // nothing to show after all
        // Reports the same result as a finished ad, but on_start_ has not run, so the creator's
        // chest has not been taken down by it.
        check_vars = 1;
        finish();
        return;
    }
    if (on_start_) on_start_();
    Sud::stop_bg();
    Sud::vocontrol_music_tran.volume = 0;
    Sud::vocontrol_sound_tran.volume = 0;
    Main::check_time_event_yn = false;
    showing_ = true;
    ad->show_ad(reward_type);
    every_frame([this] { poll_ad(); });
}

void Ad_watch_mc::poll_ad() {
    auto* ad = Game_run_ads::Loading_ad.get();
    // A missing ad object counts as ended; otherwise the sound would stay muted and the screen
    // open.
    if (!showing_ || (ad && ad->fun_on != 2)) return;
    showing_ = false;
    Sud::stop_bg();
    // Volumes are worked out again from the player's levels, because start_ad overwrote them with
    // 0 and kept no copy.
    Sud::vocontrol_sound_tran.volume = Sud::level_volume(Sud::vocontrol_sound);
    Sud::vocontrol_music_tran.volume = Sud::level_volume(Sud::vocontrol_music);
    Sud::play_bg(Sud::now_bg);
    Main::check_time_event_yn = true;
    check_vars = 1;
    finish();
}
