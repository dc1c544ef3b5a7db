#pragma once
// Rewarded ads. Ad_mc is the run's one object that talks to the advertising service: it keeps
// one rewarded video loaded (Main::ad_ready_yn while it is), shows it and pays when the service
// reports the reward: 150 gems (type 1) or the experience buff, +50 % for 600 s (type 2).
// Chest_reward_mc is the chest picture the screens offer an ad with, and Ad_watch_mc the
// whole watch a screen runs as its child screen when the chest is tapped: consent first, the
// music and sounds off, the ad, then all back. As a child screen it keeps the tap guard of its
// creator closed until the ad has ended.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ads.h"
#include "platform/display.h"
#include "platform/subscription.h"
#include "ui/screen.h"

class Ad_mc {
public:
    // Picks the application id of the build type; the service is not called yet.
    Ad_mc();

    // 0 until the first show_ad, 1 while an ad is shown, 2 once it has ended.
    int32_t fun_on = 0;
    int32_t reward_type = 0;  // 1 gems, 2 experience buff
    bool get_reward_yn = false;  // the service reported the reward during this show
    std::string app_id;          // "" on a build without the service

    // Where the service is supported: initialises it and loads the first video.
    void init_admob();
    // Shows the loaded video; callers call it only while Main::ad_ready_yn is true.
    void show_ad(int32_t type);

    static constexpr int32_t gem_reward = 150;
    static constexpr int32_t exp_buff_percent = 50;
    static constexpr int32_t exp_buff_sec = 600;
    // Frames, the close's own among them, that a close without the reward waits for a reward
    // reported late.
    static constexpr int32_t late_reward_frames = 72;

private:
    void load();
    void on_show_report(const plat::Ad_report& r);
    void pay();
    void end_show();

    plat::Subscription load_sub_, show_sub_, wait_sub_;
    int32_t wait_frames_ = -1;  // counting down after a close without the reward
};

// The run's single ad object: made and initialised by the in-game host after its first good
// login. The host class extends this holder, so callers write Game_run::Loading_ad.
struct Game_run_ads {
    static inline std::unique_ptr<Ad_mc> Loading_ad;
};

// The chest of an ad: red for type 1, blue for any other, the ad badge over it. No behaviour of
// its own: its creator places it, taps it and removes it.
class Chest_reward_mc : public plat::Container {
public:
    explicit Chest_reward_mc(int32_t type);
    static std::shared_ptr<Chest_reward_mc> create(int32_t type) {
        return std::make_shared<Chest_reward_mc>(type);
    }
    // Where the hub and the battle panel show it: on the currency bar right of the centre,
    // clear of the board's lower rim.
    void place_on_bar();
    std::shared_ptr<plat::Bitmap> chest, badge;
};

// One watched ad, as a child screen of the screen that offers the chest. It asks for the
// privacy consent while it is not given (and ends at once unless the answer is agree), then
// stops the music, mutes both transforms, holds the resume time request off and shows the ad;
// when the ad object has ended it brings music and volumes back and lets activations fetch the
// time again. check_vars: 1 the ad was shown (whatever its outcome), 2 consent refused.
// on_start runs just before the ad is shown, on either road to it, so the creator can take
// its chest down then.
class Ad_watch_mc : public ui::Screen {
public:
    explicit Ad_watch_mc(int32_t type, std::function<void()> on_start = {});
    int32_t reward_type;
    int32_t check_vars = 0;

private:
    void start_ad();
    void poll_ad();
    std::function<void()> on_start_;
    bool showing_ = false;
};
