// The start-up as a player meets it: the real binary, headless, from an empty data directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/data.h"
#include "core/lang.h"
#include "core/main.h"
#include "model/enemy.h"
#include "model/glorb.h"
#include "platform/storage.h"
#include "tests/support/process.h"

namespace {

namespace fs = std::filesystem;
using test_support::quote;

// Both play() and a test that prepares a save go through here, so they agree on the folder for a
// given name.
fs::path dir_of(const std::string& name) {
    return fs::path(testing::TempDir()) / ("startup_" + name);
}

test_support::Result play(const std::string& name, const std::string& script, bool fresh = true) {
    fs::path dir = dir_of(name);
    if (fresh) fs::remove_all(dir);
    fs::create_directories(dir);
    // The unnamed stream closes at the end of this statement, so the whole script is written out
    // before the game is started.
    std::ofstream(dir / "play.txt") << script;
    return test_support::run(quote(GLORB_EXE) + " --headless --fast --seed 1 --data-dir " +
                             quote((dir / "data").string()) + " --script " +
                             quote((dir / "play.txt").string()));
}

}  // namespace

TEST(Startup, FirstStartShowsLoadingProgressThenReadsNoSave) {
    // The percentages are rounded sixths: 1/6 is 16.7 and shows as 17, 5/6 shows as 83. After the
    // first wait, each single step must move on by exactly one sixth.
    auto r = play("first", R"(# language first, then one picture loader a frame
wait-text "Loading image...17%" 20
step 1
expect-text "Loading image...33%"
step 1
expect-text "Loading image...50%"
step 1
expect-text "Loading image...67%"
step 1
expect-text "Loading image...83%"
step 1
expect-text "Loading image...100%"
step 2
expect-no-text "Loading image"
save-dump
)");
    EXPECT_EQ(r.code, 0) << r.output;
    // A first run writes nothing before its first good login.
    EXPECT_NE(r.output.find("\"keys\":{}"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("asset error"), std::string::npos) << r.output;
}

TEST(Startup, ASavedGameLoadsAtStartAndIsLeftAsItWas) {
    // A save written by this build: another form, a deep level, Chinese chosen.
    fs::path dir = dir_of("saved");
    // play() is called with fresh false below, so leftovers of an earlier run have to go here.
    fs::remove_all(dir);
    plat::Storage_slot::close_all();
    // This must be the folder that play() passes as --data-dir, or the game would start without
    // the save.
    plat::set_data_dir((dir / "data").string());
    Data::init_vars();
    Main::init_vars_2();
    Glorb::glorb.typee = 7;
    Enemy::set_enemy_lv(321);
    Lang::which_lang = 1;
    Data::save_game_all(0);
    // The slots are closed before the game, a separate process, opens the same data.
    plat::Storage_slot::close_all();

    auto r = play("saved", R"(wait-text "Loading image...100%" 40
step 2
expect-no-text "Loading image"
save-dump
)", false);
    EXPECT_EQ(r.code, 0) << r.output;
    // The test sets which_lang and enemy_lv itself but not version_num_3, so 21 has to come from
    // the game's own code.
    for (const char* kept : {"\"which_lang\":{\"type\":\"integer\",\"value\":1}",
                             "\"enemy_lv\":{\"type\":\"integer\",\"value\":321}",
                             "\"version_num_3\":{\"type\":\"integer\",\"value\":21}"})
        EXPECT_NE(r.output.find(kept), std::string::npos) << kept << "\n" << r.output;
    EXPECT_NE(r.output.find("\"typee\":{\"type\":\"integer\",\"value\":7}"), std::string::npos)
        << r.output;
}
