/*
 * Tests the sound table in Sud and the Sound backend beneath it. Most tests run with the silent
 * backend, which keeps the names of the tune and the effect last started, so a test can see what
 * would be heard. A tune starts through play_bg, which does nothing while another plays or while
 * play_bg_open_yn is false; set_bg_no records the wanted tune apart from that. The tests on the
 * mixer skip themselves when no audio device opens. Sound and Sud are static state, so each test
 * begins with Sound::init.
 */
#include <gtest/gtest.h>

#include "core/sud.h"
#include "platform/sound.h"

using plat::Sound;

namespace {

class SudTable : public ::testing::Test {
protected:
    void SetUp() override {
        Sound::init(true);
        Sud::set_sud();
    }
    void TearDown() override { Sound::shutdown(); }
};

}  // namespace

TEST_F(SudTable, DefaultsAfterBuilding) {
    EXPECT_TRUE(Sud::play_bg_open_yn);
    EXPECT_FALSE(Sud::play_bg_now_yn);
    EXPECT_EQ(Sud::vocontrol_music, 5);
    EXPECT_EQ(Sud::vocontrol_sound, 5);
    EXPECT_EQ(Sud::now_bg, 0);
    // Level 5 of 10 is volume 0.5, the same value level_volume gives.
    EXPECT_DOUBLE_EQ(Sud::vocontrol_music_tran.volume, 0.5);
    EXPECT_DOUBLE_EQ(Sud::vocontrol_sound_tran.volume, 0.5);
    for (const Sud_sound* s :
         {&Sud::op_sound, &Sud::rest_sound, &Sud::battle_sound, &Sud::battle_boss_sound,
          &Sud::system_sound, &Sud::ok_sound, &Sud::cancel_sound, &Sud::forbid_sound,
          &Sud::hint_sound, &Sud::happen_sound, &Sud::manyhappen_sound, &Sud::money_sound,
          &Sud::punch_atk_1_sound, &Sud::sp_atk_sound, &Sud::normal_atk_sound,
          &Sud::battle_miss_sound, &Sud::escape_sound})
        EXPECT_TRUE(s->available()) << s->symbol();
}

TEST_F(SudTable, PlayBgStartsEachTuneOnTheMusicChannel) {
    // The empty entry 0 lets the tune number serve as the index.
    const char* symbols[] = {"", "sud_op", "sud_rest", "sud_battle", "sud_battle_boss"};
    for (int n = 1; n <= 4; ++n) {
        // play_bg leaves a running tune alone, so without this stop the second tune would not
        // start.
        Sud::stop_bg();
        Sud::play_bg(n);
        EXPECT_TRUE(Sud::play_bg_now_yn) << n;
        EXPECT_EQ(Sound::music_playing(), symbols[n]);
        EXPECT_EQ(Sud::bg_sc_1.symbol, symbols[n]);
    }
    Sud::stop_bg();
    EXPECT_FALSE(Sud::play_bg_now_yn);
    EXPECT_EQ(Sound::music_playing(), "");
}

TEST_F(SudTable, PlayBgDoesNothingWhenItMustNot) {
    struct Case {
        const char* what;
        bool open;
        int n;
    };
    for (const Case& c : {Case{"tune 0", true, 0}, Case{"past the last tune", true, 5},
                          Case{"negative", true, -1}, Case{"in the background", false, 2}}) {
        SCOPED_TRACE(c.what);
        Sud::set_sud();
        Sud::play_bg_open_yn = c.open;
        Sud::play_bg(c.n);
        EXPECT_FALSE(Sud::play_bg_now_yn);
        EXPECT_EQ(Sound::music_playing(), "");
        EXPECT_EQ(Sud::now_bg, 0);
    }
}

TEST_F(SudTable, AnotherTuneWhilePlayingLeavesTheFirstAndNowBg) {
    Sud::play_bg(3);
    Sud::set_bg_no(3);
    // Ignored, as tune 3 still plays: changing tunes takes a stop_bg first.
    Sud::play_bg(4);
    EXPECT_EQ(Sound::music_playing(), "sud_battle");
    EXPECT_EQ(Sud::now_bg, 3);
    Sud::stop_bg();
    Sud::stop_bg();  // nothing plays: no change
    EXPECT_FALSE(Sud::play_bg_now_yn);
    // now_bg outlives the stop, so the tune can be started again later.
    EXPECT_EQ(Sud::now_bg, 3);
}

TEST_F(SudTable, BackgroundRecordsTheTuneAndActivationStartsIt) {
    // Deactivation, then a change of tune while in the background.
    Sud::play_bg_open_yn = false;
    Sud::stop_bg();
    Sud::vocontrol_music_tran.volume = 0;
    Sud::vocontrol_sound_tran.volume = 0;
    Sud::stop_bg();
    Sud::play_bg(2);
    // play_bg(2) was refused because the flag is false, yet the tune is recorded here, and
    // activation can pick it up from now_bg.
    Sud::set_bg_no(2);
    EXPECT_EQ(Sound::music_playing(), "");
    EXPECT_EQ(Sud::now_bg, 2);
    // Activation.
    Sud::vocontrol_music_tran.volume = Sud::level_volume(Sud::vocontrol_music);
    // The flag must be true before play_bg, which otherwise does nothing. The volume comes back
    // from the level, which the silencing above left alone.
    Sud::play_bg_open_yn = true;
    Sud::play_bg(Sud::now_bg);
    EXPECT_EQ(Sound::music_playing(), "sud_rest");
}

TEST_F(SudTable, LevelVolumesAreHeldWithinTheScale) {
    // Each level is worth a tenth of full volume, and levels outside 0 to 10 count as the nearest
    // end: 5 gives 0.5, 11 gives 1.0 and -3 gives 0.0.
    const std::pair<int, double> cases[] = {{0, 0.0}, {1, 0.1}, {5, 0.5}, {10, 1.0},
                                            {11, 1.0}, {-3, 0.0}, {2147483647, 1.0}};
    for (auto [level, volume] : cases) EXPECT_DOUBLE_EQ(Sud::level_volume(level), volume) << level;
}

TEST_F(SudTable, MusicAtLevelZeroStillPlays) {
    Sud::vocontrol_music = 0;
    Sud::vocontrol_music_tran.volume = Sud::level_volume(0);
    Sud::play_bg(1);
    EXPECT_EQ(Sound::music_playing(), "sud_op");
}

TEST_F(SudTable, EffectsPlayThroughTheEffectTransform) {
    Sud::ok_sound.play(Sud::vocontrol_sound_tran);
    EXPECT_EQ(Sound::last_effect(), "sud_ok");
    // An effect at volume 0 is still recorded as the last one started.
    Sud::vocontrol_sound_tran.volume = 0;
    Sud::escape_sound.play(Sud::vocontrol_sound_tran);
    EXPECT_EQ(Sound::last_effect(), "sud_escape");
    EXPECT_EQ(Sound::music_playing(), "");  // effects never touch the music channel
}

TEST(SoundBackend, MissingSymbolsPlayNothing) {
    Sound::init(true);
    EXPECT_TRUE(Sound::silent());
    EXPECT_FALSE(Sound::exists("sud_nothing_here"));
    // sud_ok exists, but a symbol must be a plain name, so a path that leads to it is turned down.
    EXPECT_FALSE(Sound::exists("../sounds/sud_ok"));
    EXPECT_FALSE(Sound::exists(""));
    Sound::play_music("sud_nothing_here", 9999, 0.5);
    EXPECT_EQ(Sound::music_playing(), "");
    Sound::play_effect("sud_ok", 0.5);
    Sound::play_effect("sud_nothing_here", 0.5);
    // The unknown symbol leaves the record of the last good effect as it was.
    EXPECT_EQ(Sound::last_effect(), "sud_ok");
    Sound::shutdown();
}

TEST(SoundBackend, MixerBackendLoopsMusicAndOverlapsManyEffects) {
    Sound::init(false);  // the tests run with the dummy audio driver
    if (Sound::silent()) GTEST_SKIP() << "no audio device, even a dummy one";
    Sound::play_music("sud_rest", 9999, 0.3);
    EXPECT_EQ(Sound::music_playing(), "sud_rest");
    Sound::set_music_volume(0);
    EXPECT_EQ(Sound::music_playing(), "sud_rest");  // volume 0 does not stop it
    // More overlapping effects than the first set of channels.
    for (int i = 0; i < 40; ++i) Sound::play_effect(i % 2 ? "sud_money" : "sud_hint", 0.5);
    EXPECT_EQ(Sound::last_effect(), "sud_money");
    Sound::stop_music();
    EXPECT_EQ(Sound::music_playing(), "");
    Sound::shutdown();
    EXPECT_TRUE(Sound::silent());
}

TEST(SoundBackend, EveryPackagedSoundDecodesAndStartsOnTheMixer) {
    Sound::init(false);
    if (Sound::silent()) GTEST_SKIP() << "no audio device, even a dummy one";
    Sud::set_sud();
    for (int n = 1; n <= Sud::tune_count; ++n) {
        const Sud_sound* tune = Sud::tune(n);
        ASSERT_NE(tune, nullptr) << n;
        // Calls the tune directly, since play_bg would refuse from the second one on while the
        // first plays.
        tune->play_looped(1, Sud::vocontrol_music_tran);
        EXPECT_EQ(Sound::music_playing(), tune->symbol());
    }
    for (const Sud_sound* s :
         {&Sud::system_sound, &Sud::ok_sound, &Sud::cancel_sound, &Sud::forbid_sound,
          &Sud::hint_sound, &Sud::happen_sound, &Sud::manyhappen_sound, &Sud::money_sound,
          &Sud::punch_atk_1_sound, &Sud::sp_atk_sound, &Sud::normal_atk_sound,
          &Sud::battle_miss_sound, &Sud::escape_sound}) {
        s->play(Sud::vocontrol_sound_tran);
        EXPECT_EQ(Sound::last_effect(), s->symbol());  // decoded and started
    }
    Sound::shutdown();
}
