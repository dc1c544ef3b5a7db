// The application object over the whole start-up: the lifecycle and the back key's question, in
// process so that keep-awake, both volumes and the exit request can be read.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/main.h"
#include "core/pic_loaders.h"
#include "core/sud.h"
#include "core/verify.h"
#include "game/start_screens.h"
#include "model/game_time.h"
#include "model/glorb.h"
#include "model/idle.h"
#include "model/shop.h"
#include "platform/device.h"
#include "platform/http.h"
#include "platform/storage.h"
#include "tests/support/fake_http.h"
#include "title_fixture.h"

namespace {

// The application object over a data folder of its own, on an English device; started by the
// test, so that a save can be put there first. The host it hands over to is recorded.
class Main_stage : public title_test::Title_stage {
protected:
    void SetUp() override {
        Title_stage::SetUp();
        lang.reset();  // the application object makes its own
        Main::Loading_lang = nullptr;
        Data::savedata_arr[0] = nullptr;
        dir = std::filesystem::path(testing::TempDir()) / "title_main";
        std::filesystem::remove_all(dir);
        plat::Storage_slot::close_all();
        plat::set_data_dir(dir.string());
        plat::Device::set_language_override("en");
    }
    void TearDown() override {
        app.reset();
        plat::Http::reset();
        Main::game_running_yn = false;
        Main::check_time_event_yn = true;
        Main::get_time_type = 0;
        Main::screens = {};
        plat::Device::set_language_override("");
        plat::Storage_slot::close_all();
        Title_stage::TearDown();
    }
    void start() {
        Main::screens = start_screens();
        auto host = Main::screens.host;
        Main::screens.host = [this, host](bool cloud_yn) {
            hosts.push_back(cloud_yn);
            return host(cloud_yn);
        };
        app = std::make_unique<Main>();
    }
    // A second run in the same process: the first one's display, handlers and slots dropped.
    void restart() {
        app.reset();
        plat::Stage::root().remove_all_children();
        plat::Input::reset();
        plat::Frame_clock::reset();
        plat::App::reset();
        for (auto& slot : Data::savedata_arr) slot = nullptr;
        plat::Storage_slot::close_all();
        hosts.clear();
        start();
    }
    void start_to_title() {
        start();
        ASSERT_GT(frames_until([] { return shows_pic("btn_start"); }, 40), 0);
        effects();
    }
    static size_t questions() {
        size_t n = 0;
        for (const auto& t : plat::visible_texts()) n += t.text == Lang::text_exit_yn;
        return n;
    }
    // Frames as the main loop runs them, server answers first.
    static void net_frames(int n) {
        for (int i = 0; i < n; ++i) {
            plat::Http::pump();
            frames(1);
        }
    }
    static bool dimmed() { return shows_text(Lang::text_test_net_working); }
    static std::string sent_field(const std::string& body, const std::string& name) {
        auto fields = plat::decode_answer(body);
        if (!fields || !fields->count(name)) return "";
        return fields->at(name);
    }
    static bool loading() {
        for (const auto& t : plat::visible_texts())
            if (t.text.rfind("Loading image...", 0) == 0) return true;
        return false;
    }
    // Some bitmap on the stage draws this image.
    static bool draws(const plat::Image* image) {
        std::function<bool(const plat::Node&)> in = [&](const plat::Node& n) {
            if (auto* b = dynamic_cast<const plat::Bitmap*>(&n); b && b->image.get() == image)
                return true;
            if (auto* c = dynamic_cast<const plat::Container*>(&n))
                for (const auto& k : c->children())
                    if (in(*k)) return true;
            return false;
        };
        return in(plat::Stage::root());
    }
    std::filesystem::path dir;
    std::unique_ptr<Main> app;
    std::vector<bool> hosts;  // cloud_yn of each host made
};

class Main_lifecycle : public Main_stage {
protected:
    void SetUp() override {
        Main_stage::SetUp();
        start_to_title();
    }
};

// Back from the background while the game runs: one server-time request of kind 2 in the
// middle layer, then the idle stores are credited for the time away, whatever its outcome.
TEST_F(Main_lifecycle, ReturnToTheForegroundFetchesTheServerTimeThenCreditsTheAbsence) {
    using namespace test_support;
    auto& net = install_fake_http();
    Idle::add_coin_produce_lv(1);  // 50 coins an hour
    plat::App::activate();
    Main::game_running_yn = true;
    Main::check_time_event_yn = false;  // an ad is playing
    plat::App::activate();
    EXPECT_TRUE(net.sent.empty()) << "no game running yet, or an ad playing: no time fetched";

    struct Case {
        const char* name;
        Fake_reply reply;
        int frames;          // from the activation to the end of the request
        double login_time;   // the clock afterwards; it stood at 1,000,000
        double coins;        // credited: the clock against the leave time of 996,400
    };
    const double new_clock = 1'000'000 + 3600;
    const std::string good = "check_database_state=1&now_time=" + std::to_string(int64_t(new_clock) - 28800);
    const Case cases[] = {
        {"answer", answer_on(2, good), 2, new_clock, 100},
        {"error time", answer_on(2, "check_database_state=1&now_time=error"), 2, 1'000'000, 50},
        {"maintenance", answer_on(1, "check_database_state=3&now_time=5"), 1, 1'000'000, 50},
        {"404", {{status_at(3, 404)}}, 3, 1'000'000, 50},
        {"no network", {{error_at(1)}}, 1, 1'000'000, 50},
        {"time-out", {{}, false}, 360, 1'000'000, 50},
    };
    Main::check_time_event_yn = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::App::deactivate();
        Game_time::login_time = 1'000'000;
        Game_time::game_pass_sec = 0;
        Game_time::leave_time = 996'400;
        Idle::acc_coin = 0;
        Idle::acc_coin_verify = core::verify_code(Idle::acc_coin);
        const size_t before = net.sent.size();
        net.replies.push_back(c.reply);
        Main::get_time_type = 0;
        plat::App::activate();
        plat::App::activate();  // a second return while it runs starts no second request
        ASSERT_EQ(net.sent.size(), before + 1);
        EXPECT_NE(net.sent.back().url.find("/grb_test_time_net_v1.php?a="), std::string::npos);
        EXPECT_EQ(sent_field(net.sent.back().body, "get_type"), "2");
        EXPECT_EQ(Main::get_time_type, 2);
        int f = 0;
        while (f < 400 && dimmed()) net_frames(1), ++f;
        EXPECT_EQ(f, c.frames);
        EXPECT_EQ(Game_time::login_time, c.login_time);
        EXPECT_EQ(Idle::acc_coin, c.coins);
        EXPECT_EQ(Game_time::leave_time, c.login_time) << "the leave time moves up to the clock";
    }
}

TEST_F(Main_lifecycle, GoingToTheBackgroundDropsTheTimeRequestWithoutCredit) {
    using namespace test_support;
    auto& net = install_fake_http();
    Main::game_running_yn = true;
    Game_time::login_time = 1'000'000;
    Game_time::leave_time = 990'000;
    net.replies.push_back(answer_on(5, "check_database_state=1&now_time=1700000000"));
    plat::App::activate();
    net_frames(2);
    ASSERT_TRUE(dimmed());
    plat::App::deactivate();
    EXPECT_FALSE(dimmed());
    EXPECT_EQ(net.cancelled.size(), 1u);
    net_frames(10);
    EXPECT_EQ(Game_time::login_time, 1'000'000) << "a late answer writes nothing";
    EXPECT_EQ(Game_time::leave_time, 990'000) << "and no absence is credited";

    net.replies.push_back(answer_on(1, "check_database_state=1&now_time=1700000000"));
    plat::App::activate();  // the next return asks again
    EXPECT_EQ(net.sent.size(), 2u);
    net_frames(2);
    EXPECT_EQ(Game_time::login_time, 1700028800.0);
    EXPECT_FALSE(dimmed());
}

TEST_F(Main_lifecycle, BackgroundStopsTheTuneAndSilencesBothVolumes) {
    plat::App::activate();
    EXPECT_TRUE(plat::App::keep_awake());
    plat::App::deactivate();
    EXPECT_FALSE(plat::App::keep_awake());
    EXPECT_EQ(plat::Sound::music_playing(), "");
    EXPECT_EQ(Sud::vocontrol_music_tran.volume, 0);
    EXPECT_EQ(Sud::vocontrol_sound_tran.volume, 0);
    plat::App::activate();
    EXPECT_TRUE(plat::App::keep_awake());
    EXPECT_EQ(plat::Sound::music_playing(), "sud_op") << "the title tune starts again";
    EXPECT_EQ(Sud::vocontrol_music_tran.volume, 0.5);
    EXPECT_EQ(Sud::vocontrol_sound_tran.volume, 0.5);
}

TEST_F(Main_lifecycle, OneExitQuestionAtATimeUntilItIsAnswered) {
    plat::App::back_key();
    frames(1);
    plat::App::back_key();
    frames(1);
    EXPECT_EQ(questions(), 1u);
    ASSERT_TRUE(tap_pic("cancel_x"));
    frames(2);
    EXPECT_EQ(questions(), 0u);
    EXPECT_EQ(effects(), std::vector<std::string>{"sud_cancel"});
    EXPECT_TRUE(plat::App::keys_enabled());
    EXPECT_TRUE(shows_pic("btn_start")) << "the title takes taps again";

    plat::App::back_key();  // asked again after a cancel
    frames(1);
    EXPECT_EQ(questions(), 1u);
    ASSERT_TRUE(tap_text("Yes"));
    frames(2);
    EXPECT_TRUE(plat::App::exit_requested());
    EXPECT_EQ(plat::Sound::music_playing(), "") << "the tune stops on the way out";
}

TEST_F(Main_lifecycle, TheTitleHandsOverToTheHostWithItsCloudChoice) {
    const struct {
        const char* way;
        bool cloud_yn;
    } cases[] = {{"start", false}, {"cloud", true}};
    test_support::install_fake_http();  // whatever the host asks the server waits unanswered
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        restart();
        ASSERT_GT(frames_until([] { return shows_pic("btn_start"); }, 40), 0);
        if (c.cloud_yn) {
            for (int i = 0; i < 5; ++i) tap_at({168, 1070});
            ASSERT_TRUE(tap_text("CLOUD"));
        } else {
            ASSERT_TRUE(tap_pic("btn_start"));
        }
        frames(2);
        EXPECT_EQ(hosts, std::vector<bool>{c.cloud_yn}) << "one host, with the title's choice";
        EXPECT_FALSE(shows_pic("btn_start")) << "the title is gone";
        EXPECT_FALSE(shows_pic("btn_set_lang"));

        // The back key still asks in the host.
        plat::App::back_key();
        frames(1);
        EXPECT_EQ(questions(), 1u);
        ASSERT_TRUE(tap_text("Yes"));
        frames(2);
        EXPECT_TRUE(plat::App::exit_requested());
    }
}

TEST_F(Main_stage, TheLoadingShowsTheFirstFormWhateverTheSaveHolds) {
    Data::init_vars();
    Main::init_vars_2();
    Glorb::glorb.typee = 7;
    Data::save_game_all(0);
    for (auto& slot : Data::savedata_arr) slot = nullptr;
    plat::Storage_slot::close_all();

    start();
    ASSERT_GT(frames_until([] { return loading(); }, 40), 0);
    ASSERT_GE(Glorb_pic::pic_arr.size(), 8u);
    EXPECT_TRUE(draws(Glorb_pic::pic_arr[1].get()));
    EXPECT_FALSE(draws(Glorb_pic::pic_arr[7].get()));
    ASSERT_GT(frames_until([] { return shows_pic("btn_start"); }, 40), 0);
    EXPECT_FALSE(draws(Glorb_pic::pic_arr[1].get())) << "the loading picture is taken down";
    EXPECT_EQ(Glorb::glorb.typee, 7) << "the save is read after the pictures";
}

// A new game whose purse fails its check: no title follows the loading, but the back key still
// answers on the empty stage.
TEST_F(Main_stage, ARefusedStartStopsAfterTheLoadingAndStillAsksOnBack) {
    start();
    ASSERT_GT(frames_until([] { return loading(); }, 40), 0);
    Shop::coin_num += 1;  // changed behind its check value
    frames(10);
    EXPECT_FALSE(loading()) << "the loading screen is taken down";
    EXPECT_FALSE(shows_pic("btn_start"));
    EXPECT_FALSE(shows_pic("bg_open"));
    EXPECT_TRUE(hosts.empty());
    EXPECT_FALSE(plat::App::exit_requested());

    plat::App::back_key();
    frames(1);
    EXPECT_EQ(questions(), 1u);
    ASSERT_TRUE(tap_text("Yes"));
    frames(2);
    EXPECT_TRUE(plat::App::exit_requested());
}

}  // namespace
