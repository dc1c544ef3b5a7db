// The application object over the whole start-up: the lifecycle and the back key's question, in
// process so that keep-awake, both volumes and the exit request can be read.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/main.h"
#include "core/sud.h"
#include "game/start_screens.h"
#include "platform/device.h"
#include "platform/storage.h"
#include "title_fixture.h"

namespace {

class Main_lifecycle : public title_test::Title_stage {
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
        Main::screens = start_screens();
        app = std::make_unique<Main>();
        ASSERT_GT(frames_until([] { return shows_pic("btn_start"); }, 40), 0);
        effects();
    }
    void TearDown() override {
        app.reset();
        Main::screens = {};
        plat::Device::set_language_override("");
        plat::Storage_slot::close_all();
        Title_stage::TearDown();
    }
    static size_t questions() {
        size_t n = 0;
        for (const auto& t : plat::visible_texts()) n += t.text == Lang::text_exit_yn;
        return n;
    }
    std::filesystem::path dir;
    std::unique_ptr<Main> app;
};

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

}  // namespace
