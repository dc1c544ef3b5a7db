// The start-up to the title as a player meets it: the committed scripts of this folder run by
// the real binary, headless, on a device of each language.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <vector>
#include <string>

#include "core/data.h"
#include "core/lang.h"
#include "core/main.h"
#include "platform/storage.h"
#include "tests/support/headless_game.h"

namespace {

namespace fs = std::filesystem;

fs::path dir_of(const std::string& name) {
    return fs::path(testing::TempDir()) / ("title_" + name);
}

test_support::Result play(const std::string& script, const std::string& device_lang,
                          const fs::path& data) {
    return test_support::Headless_game{device_lang, 1, data, ""}.play(script);  // no server
}

std::string script_path(const std::string& name) {
    return std::string(GLORB_SOURCE_DIR) + "/tests/title/" + name;
}

size_t count(const std::string& s, const std::string& part) {
    size_t n = 0;
    for (size_t at = s.find(part); at != std::string::npos; at = s.find(part, at + 1)) ++n;
    return n;
}

TEST(Start_scripts, NewGamesToTheTitleAndOut) {
    const struct {
        const char* script;
        const char* device_lang;
        // The listings the script prints, in order, each as one block of lines.
        std::vector<std::string> printed;
    } cases[] = {
        {"start_zh.script", "zh_TW.UTF-8",
         {"music sud_op 0.5\n",
          // language button, English, close; language button, Chinese, close; the fifth tap
          "effect sud_system 0.5\neffect sud_system 0.5\neffect sud_cancel 0.5\n"
          "effect sud_system 0.5\neffect sud_system 0.5\neffect sud_cancel 0.5\n"
          "effect sud_system 0.5\nmusic sud_op 0.5\n",
          "effect sud_cancel 0.5\nmusic sud_op 0.5\n"}},
        {"start_en.script", "en_US.UTF-8",
         {"music none\n",  // an activation before the title has chosen a tune plays nothing
          "music sud_op 0.5\n", "music none\n", "music sud_op 0.5\n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        fs::path dir = dir_of(c.script);
        fs::remove_all(dir);
        auto r = play(script_path(c.script), c.device_lang, dir);
        EXPECT_EQ(r.code, 0) << r.output;
        std::string expected;
        for (const auto& block : c.printed) expected += block;
        EXPECT_EQ(r.output, expected);
    }
}

TEST(Start_scripts, TheBackKeyDuringTheLoadingAsksOverTheLoadingScreen) {
    fs::path dir = dir_of("back");
    fs::remove_all(dir);
    auto r = play(script_path("back_while_loading.script"), "en_US.UTF-8", dir);
    ASSERT_EQ(r.code, 0) << r.output;
    // Two listings with one question each; the second over the progress text, which the
    // question's cover keeps from taps.
    EXPECT_EQ(count(r.output, "Are you sure you want to exit?\n"), 2u) << r.output;
    EXPECT_TRUE(std::regex_search(r.output, std::regex("(^|\n)# [^\n]* Loading image\\.\\.\\.[0-9]+%\n")))
        << r.output;
}

TEST(Start_scripts, ASaveInChineseStartsInChineseOnAnyDevice) {
    fs::path dir = dir_of("saved_zh");
    fs::remove_all(dir);
    plat::Storage_slot::close_all();
    plat::set_data_dir((dir / "data").string());
    Data::init_vars();
    Main::init_vars_2();
    Lang::which_lang = 1;
    Data::save_game_all(0);
    plat::Storage_slot::close_all();

    fs::path script = dir / "title.script";
    std::ofstream(script) << "wait-pic title_zh_tw 40\nexpect-text = \"繁體中文\"\n";
    for (const char* device : {"en_US.UTF-8", "zh_TW.UTF-8", "C"}) {
        SCOPED_TRACE(device);
        auto r = play(script.string(), device, dir / "data");
        EXPECT_EQ(r.code, 0) << r.output;
    }
}

}  // namespace
