// Rewarded ads with a scripted service: loading, the reports of a show and what they pay, the
// build types, the watch a screen runs as its child, and the simulated service of scripted runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/buff.h"
#include "model/game_time.h"
#include "model/shop.h"
#include "online/ad_mc.h"
#include "online/private_policy_mc.h"
#include "online_fixture.h"
#include "ui/screen.h"

namespace {

using namespace test_support;
using K = plat::Ad_report::Kind;
using Strings = std::vector<std::string>;

class Ads_test : public online_test::Online_test {
protected:
    Fake_ads* ads = nullptr;
    void SetUp() override {
        Online_test::SetUp();
        ads = &install_fake_ads();
        Main::platform = 2;
        Game_time::login_time = 1700028800;
        Game_time::game_pass_sec = 100;
    }
    void TearDown() override {
        Game_run_ads::Loading_ad.reset();
        Online_test::TearDown();
    }
    // An ad object with a video loaded.
    std::unique_ptr<Ad_mc> ready_ad() {
        auto ad = std::make_unique<Ad_mc>();
        ad->init_admob();
        ads->loaded();
        frame();
        return ad;
    }
};

TEST_F(Ads_test, BuildTypesPickTheirIdsAndTheDesktopHasNoAds) {
    struct Case {
        int platform;
        bool supported;
        Strings initialised, loads;
    };
    const Case cases[] = {
        {1, true, {""}, {}},  // another build loads no video even where a service answers
        {1, false, {}, {}},
        {2, true, {"glorb-android-app-placeholder"}, {"glorb-android-rewarded-placeholder"}},
        {3, true, {"glorb-ios-app-placeholder"}, {"glorb-ios-rewarded-placeholder"}},
        {2, false, {}, {}},  // a device without the service
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform);
        TearDown();
        SetUp();
        Main::platform = c.platform;
        ads->is_supported = c.supported;
        Ad_mc ad;
        EXPECT_EQ(ad.fun_on, 0);
        ad.init_admob();
        ads->loaded();
        frame();
        EXPECT_EQ(ads->initialised, c.initialised);
        EXPECT_EQ(ads->loads, c.loads);
        EXPECT_EQ(Main::ad_ready_yn, !c.loads.empty());
    }
    // The real desktop service: never supported.
    plat::Ads::reset();
    Main::platform = Main::build_platform;
    Ad_mc ad;
    ad.init_admob();
    frame();
    EXPECT_FALSE(plat::Ads::service().supported());
    EXPECT_FALSE(Main::ad_ready_yn);
}

TEST_F(Ads_test, OnlyARewardedVideoThatIsReadyMakesTheAdAvailable) {
    Ad_mc ad;
    ad.init_admob();
    ads->loaded(false);
    ads->loaded(true, "interstitial");
    frame();
    EXPECT_FALSE(Main::ad_ready_yn);
    ads->loaded(true);
    frame();
    EXPECT_TRUE(Main::ad_ready_yn);
    EXPECT_EQ(ads->loads.size(), 1u);  // a failed load is not retried
}

// The reports of one show, what they pay and when the show ends.
TEST_F(Ads_test, ShowReportsAndWhatTheyPay) {
    struct Case {
        const char* name;
        int type;
        std::vector<std::vector<K>> pumps;  // the reports of each frame after show_ad
        int frames;                          // frames to fun_on 2
        bool paid;
        Strings popups;
    };
    const Case cases[] = {
        {"reward then closed", 1, {{K::opened}, {K::reward}, {K::closed}}, 3, true,
         {"AD_REWARD_GEM150"}},
        {"left the app along the way", 1, {{K::opened, K::left_app, K::reward, K::closed}}, 1,
         true, {"AD_REWARD_GEM150"}},
        {"reward twice, paid once", 1, {{K::reward, K::reward}, {K::closed}}, 2, true,
         {"AD_REWARD_GEM150"}},
        {"closed early", 1, {{K::opened}, {K::closed}}, 1 + Ad_mc::late_reward_frames, false, {}},
        // Some services report the reward after the close: it is not lost.
        {"reward after closed", 1, {{K::closed}, {K::reward}}, 2, true, {"AD_REWARD_GEM150"}},
        {"reward after closed, same frame", 1, {{K::closed, K::reward, K::closed}}, 1, true,
         {"AD_REWARD_GEM150"}},
        {"failed", 1, {{K::failed}}, 1, false, {"Error"}},
        {"experience", 2, {{K::reward, K::closed}}, 1, true, {"AD_REWARD_EXP"}},
        {"experience closed early", 2, {{K::closed}}, Ad_mc::late_reward_frames, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        auto ad = ready_ad();
        Buff::add_buff_ad_exp(20);
        Buff::add_buff_ad_exp_duration(100);
        const int gems = Shop::gem_num;
        slot->clear_log();
        ad->show_ad(c.type);
        EXPECT_EQ(ad->fun_on, 1);
        EXPECT_EQ(ads->shows, 1);
        int f = 0;
        while (ad->fun_on != 2 && f < 500) {
            if (size_t(f) < c.pumps.size())
                for (K k : c.pumps[size_t(f)]) ads->report(k);
            frame();
            ++f;
        }
        EXPECT_EQ(f, c.frames);
        EXPECT_EQ(msg_free_x(), c.popups);
        const auto& t = Game_time::ad_time_arr;
        const bool gem_paid = c.paid && c.type == 1, exp_paid = c.paid && c.type == 2;
        EXPECT_EQ(Shop::gem_num - gems, gem_paid ? 150 : 0);
        EXPECT_EQ(Game_run_flags::gem_change_yn, gem_paid);
        EXPECT_EQ(t[1], gem_paid ? 1 : 0);
        EXPECT_EQ(t[2], gem_paid ? 1700028900 : 0);
        EXPECT_EQ(t[3], exp_paid ? 1 : 0);
        EXPECT_EQ(t[4], exp_paid ? 1700028900 : 0);
        // The buff is exactly +50 % for 600 s, whatever was left of the last one.
        EXPECT_EQ(Buff::buff_ad_exp_arr[1], exp_paid ? 50 : 20);
        EXPECT_EQ(Buff::buff_ad_exp_arr[3], exp_paid ? 600 : 100);
        EXPECT_TRUE(Buff::verify_buff_ad_exp_yn() && Buff::verify_buff_ad_exp_duration_yn());
        EXPECT_EQ(Game_run_flags::buff_refresh_yn, exp_paid);
        EXPECT_EQ(slot->wrote("ad_time_arr"), c.paid);
        EXPECT_EQ(slot->wrote("gem_num"), gem_paid);
        EXPECT_EQ(slot->flushes > 0, c.paid);
        const auto played = effects();
        EXPECT_EQ(std::count(played.begin(), played.end(), "sud_manyhappen"), c.paid ? 1 : 0);
        // Every end: no video until the next one has loaded, which is asked for at once.
        EXPECT_FALSE(Main::ad_ready_yn);
        EXPECT_FALSE(ad->get_reward_yn);
        EXPECT_EQ(ads->loads.size(), 2u);
        ads->report(K::reward);  // a report after the end pays nothing
        ads->report(K::closed);
        ads->loaded();
        frame(Ad_mc::late_reward_frames + 1);
        EXPECT_TRUE(Main::ad_ready_yn);
        EXPECT_EQ(Shop::gem_num - gems, gem_paid ? 150 : 0);
        EXPECT_EQ(ad->fun_on, 2);
    }
}

TEST_F(Ads_test, ChestPicturesByType) {
    EXPECT_EQ(Chest_reward_mc::create(1)->chest->symbol, "ad_chest_red");
    EXPECT_EQ(Chest_reward_mc::create(2)->chest->symbol, "ad_chest_blue");
    auto chest = Chest_reward_mc::create(7);
    EXPECT_EQ(chest->chest->symbol, "ad_chest_blue");
    EXPECT_EQ(chest->badge->symbol, "treasure_ad");
    EXPECT_EQ(chest->child_index(chest->badge.get()), 1);  // over the chest, same origin
    EXPECT_EQ(chest->badge->x, chest->chest->x);
    EXPECT_EQ(chest->badge->y, chest->chest->y);
}

// A screen offering the chest, as the hub and the battle panel do.
class Chest_screen : public ui::Screen {
public:
    std::shared_ptr<Chest_reward_mc> chest = Chest_reward_mc::create(1);
    int watches = 0;
    int last_result = 0;
    Chest_screen() {
        root()->add_child(chest);
        on_tap(chest, [this] {
            ++watches;
            open_child<Ad_watch_mc>(*root(), 1, [this](Ad_watch_mc& w) { last_result = w.check_vars; });
        });
    }
};

TEST_F(Ads_test, WatchKeepsTheOpenersTapGuardClosedUntilTheAdHasEnded) {
    Game_time::ad_time_arr[9] = 1;
    Game_run_ads::Loading_ad = ready_ad();
    Sud::now_bg = 2;
    Sud::vocontrol_music = 6;
    Sud::vocontrol_sound = 3;
    auto screen = start<Chest_screen>();
    auto tap_chest = [] {
        plat::Input::press({30, 30});
        plat::Input::release({30, 30});
    };
    tap_chest();
    EXPECT_EQ(screen->watches, 1);
    EXPECT_EQ(ads->shows, 1);
    EXPECT_FALSE(Main::check_time_event_yn);
    EXPECT_EQ(Sud::vocontrol_music_tran.volume, 0);
    EXPECT_EQ(Sud::vocontrol_sound_tran.volume, 0);
    // While the ad plays (and while a close waits for its late reward) the chest does nothing.
    for (K k : {K::opened, K::closed}) {
        ads->report(k);
        frame();
        tap_chest();
    }
    frame(10);
    tap_chest();
    EXPECT_EQ(screen->watches, 1);
    EXPECT_EQ(ads->shows, 1);
    EXPECT_FALSE(screen->check_open_yn);
    frame(Ad_mc::late_reward_frames + 2);
    EXPECT_EQ(screen->last_result, 1);
    EXPECT_TRUE(screen->check_open_yn);
    EXPECT_TRUE(Main::check_time_event_yn);
    EXPECT_DOUBLE_EQ(Sud::vocontrol_music_tran.volume, 0.6);
    EXPECT_DOUBLE_EQ(Sud::vocontrol_sound_tran.volume, 0.3);
    ads->loaded();
    frame();
    tap_chest();
    EXPECT_EQ(ads->shows, 2);
}

TEST_F(Ads_test, WatchAsksForConsentUnlessGiven) {
    struct Case {
        double consent;
        const char* answer;  // the label tapped when asked, nullptr when not asked
        int shows;
        int result;
    };
    const Case cases[] = {{0, "AGREE", 1, 1}, {2, "REFUSE", 0, 2}, {2, "AGREE", 1, 1},
                          {1, nullptr, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.consent);
        TearDown();
        SetUp();
        Lang::text_private_notice_7 = "AGREE";
        Lang::text_private_notice_8 = "REFUSE";
        Game_time::ad_time_arr[9] = c.consent;
        Game_run_ads::Loading_ad = ready_ad();
        auto watch = start<Ad_watch_mc>(1);
        auto* agree = find_text(*watch->root(), "AGREE");
        EXPECT_EQ(agree != nullptr, c.answer != nullptr);
        if (c.answer) {
            EXPECT_EQ(ads->shows, 0);
            tap_on(*find_text(*watch->root(), c.answer));
            frame();
        }
        EXPECT_EQ(ads->shows, c.shows);
        if (c.shows) {
            ads->report(K::reward);
            ads->report(K::closed);
        }
        EXPECT_GT(frames_to_end(*watch), 0);
        EXPECT_EQ(watch->check_vars, c.result);
        EXPECT_EQ(Game_time::ad_time_arr[1], c.shows);
        EXPECT_TRUE(Main::check_time_event_yn);
    }
}

}  // namespace

// The stand-in service of scripted runs: every report on its own frame, counted by polls.
TEST(Simulated_ads, ReportsEachRequestOnItsFrame) {
    plat::Ads::simulate();
    auto& s = plat::Ads::service();
    EXPECT_TRUE(s.supported());
    // The reports of each poll after a request, by poll number from 1; unlisted polls are empty.
    auto polls = [&s](int n) {
        std::vector<std::pair<int, K>> got;
        for (int i = 1; i <= n; ++i) {
            std::vector<plat::Ad_report> out;
            s.poll(out);
            for (const auto& r : out) {
                got.emplace_back(i, r.kind);
                if (r.kind == K::loaded) {
                    EXPECT_EQ(r.ad_kind, "rewarded");
                    EXPECT_TRUE(r.ready);
                }
            }
        }
        return got;
    };
    using Got = std::vector<std::pair<int, K>>;
    const int video = plat::Ads::simulated_video_frames;
    s.initialise("app");
    s.load("unit");
    EXPECT_EQ(polls(3), (Got{{1, K::loaded}}));
    s.show();
    EXPECT_EQ(polls(video + 5), (Got{{1, K::opened}, {1 + video, K::reward}, {2 + video, K::closed}}));
    s.show();  // the video was used up and nothing loaded since
    EXPECT_EQ(polls(3), (Got{{1, K::failed}}));
    s.load("unit");
    s.show();
    s.dispose();  // takes back what was still to come
    EXPECT_EQ(polls(video + 5), Got{});
    EXPECT_EQ(plat::Ads::take_simulated_requests(),
              (Strings{"initialise app", "load unit", "show", "show", "load unit", "show", "dispose"}));
    EXPECT_EQ(plat::Ads::take_simulated_requests(), Strings{});
    test_support::install_fake_ads().initialise("other");
    EXPECT_EQ(plat::Ads::take_simulated_requests(), Strings{}) << "only the simulated one tells";
    plat::Ads::reset();
}
