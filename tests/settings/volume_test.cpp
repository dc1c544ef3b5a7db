// The volume page: one step per arrow tap within 0 to 10, heard at once through the volume
// transforms, saved and flushed at every step, and the saved levels shown on the next opening.
#include "settings/game_setting_music_mc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data.h"
#include "core/sud.h"
#include "platform/sound.h"
#include "tests/settings/settings_fixture.h"

namespace {

using test_support::slot;

class Volume_test : public Settings_test {
protected:
    static int64_t saved(const char* key) {
        const plat::Value* v = slot().get(key);
        return v ? v->as_int() : -1;
    }
};

TEST_F(Volume_test, ANewGameShowsFiveAndFiveUnderTheCaptions) {
    auto p = open<Game_setting_music_mc>();
    EXPECT_EQ(p->music_num->str, "5");
    EXPECT_EQ(p->sound_num->str, "5");
    for (const char* t : {"Adjust the volume", "Music", "Sound"}) EXPECT_TRUE(stage.text(t)) << t;
    // Each caption centred over its arrows.
    for (auto [cap, l, r] : {std::tuple{p->music_caption, p->btn_music_l, p->btn_music_r},
                             std::tuple{p->sound_caption, p->btn_sound_l, p->btn_sound_r}}) {
        const double centre = cap->x + cap->info_width / 2;
        EXPECT_DOUBLE_EQ((l->x + r->x + r->width()) / 2, centre);
        EXPECT_LT(cap->y + cap->get_text_high(), l->y);
    }
}

// Every tap is one step, held within 0 to 10; the transform follows the level, the music starts
// again at the new volume (also at a bound, where the level does not move), an effect step plays
// its sample at the new volume, and every tap saves and flushes.
TEST_F(Volume_test, EachArrowStepsItsLevelAndIsHeardAndSavedAtOnce) {
    const struct {
        const char* name;
        bool music;  // which column
        int before, by, after;
    } cases[] = {
        {"music up", true, 5, 1, 6},    {"music down", true, 5, -1, 4},
        {"music at the top", true, 10, 1, 10}, {"music at the bottom", true, 0, -1, 0},
        {"music from silence", true, 0, 1, 1},
        {"sound up", false, 5, 1, 6},   {"sound down", false, 5, -1, 4},
        {"sound at the top", false, 10, 1, 10}, {"sound at the bottom", false, 0, -1, 0},
        {"a level out of range from a save", false, 14, -1, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart(2);
        (c.music ? Sud::vocontrol_music : Sud::vocontrol_sound) = c.before;
        // The tune started at another volume: only a fresh start takes the new one.
        Sud::vocontrol_music_tran.volume = 0.5;
        Sud::set_bg_no(2);
        Sud::play_bg(2);
        ASSERT_EQ(plat::Sound::music_volume(), 0.5);
        auto p = open<Game_setting_music_mc>();
        slot().clear_log();
        stage.effects();
        auto& arrow = c.music ? (c.by > 0 ? p->btn_music_r : p->btn_music_l)
                              : (c.by > 0 ? p->btn_sound_r : p->btn_sound_l);
        ASSERT_TRUE(stage.tap(arrow.get()));
        const double v = c.after / 10.0;
        if (c.music) {
            EXPECT_EQ(Sud::vocontrol_music, c.after);
            EXPECT_EQ(p->music_num->str, std::to_string(c.after));
            EXPECT_DOUBLE_EQ(Sud::vocontrol_music_tran.volume, v);
            EXPECT_EQ(stage.music(), "sud_rest");
            EXPECT_DOUBLE_EQ(plat::Sound::music_volume(), v) << "the tune started again";
            EXPECT_TRUE(stage.effects().empty());
        } else {
            EXPECT_EQ(Sud::vocontrol_sound, c.after);
            EXPECT_EQ(p->sound_num->str, std::to_string(c.after));
            EXPECT_DOUBLE_EQ(Sud::vocontrol_sound_tran.volume, v);
            auto played = stage.effects_with_volume();
            ASSERT_EQ(played.size(), 1u);
            EXPECT_EQ(played[0].symbol, "sud_manyhappen");
            EXPECT_DOUBLE_EQ(played[0].volume, v);
            EXPECT_DOUBLE_EQ(plat::Sound::music_volume(), 0.5) << "the tune went on";
        }
        EXPECT_EQ(saved(c.music ? "vocontrol_music" : "vocontrol_sound"), c.after);
        EXPECT_EQ(slot().flushes, 1);
        EXPECT_TRUE(p->check_open_yn);
    }
}

TEST_F(Volume_test, TenStepsDownFromTheTopReachSilenceAndAnEleventhChangesNothing) {
    Sud::vocontrol_music = 10;
    auto p = open<Game_setting_music_mc>();
    for (int i = 1; i <= 11; ++i) {
        ASSERT_TRUE(stage.tap(p->btn_music_l.get()));
        EXPECT_EQ(Sud::vocontrol_music, std::max(10 - i, 0)) << "tap " << i;
    }
    EXPECT_EQ(p->music_num->str, "0");
    EXPECT_EQ(Sud::vocontrol_sound, 5) << "the other column did not move";
}

TEST_F(Volume_test, ClosingSavesNothingMoreAndTheNextOpeningShowsTheSavedLevels) {
    auto p = open<Game_setting_music_mc>();
    ASSERT_TRUE(stage.tap(p->btn_music_r.get()));
    ASSERT_TRUE(stage.tap(p->btn_sound_l.get()));
    slot().clear_log();
    stage.effects();
    ASSERT_TRUE(stage.tap(p->btn_x.get()));
    EXPECT_EQ(p->fun_on, 2);
    EXPECT_EQ(stage.effects(), std::vector<std::string>{"sud_cancel"});
    EXPECT_EQ(slot().flushes, 0);
    p.reset();
    // What the next start loads.
    Sud::vocontrol_music = Sud::vocontrol_sound = 5;
    Data::load_game(0);
    auto again = open<Game_setting_music_mc>();
    EXPECT_EQ(again->music_num->str, "6");
    EXPECT_EQ(again->sound_num->str, "4");
}

}  // namespace
