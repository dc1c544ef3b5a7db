// The experience ad as a player of each mobile build meets it: the real binary, headless and
// --fast, against the real local server, with the simulated ad service of --test-ads. The
// desktop build, without the option, offers no ad at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/headless_game.h"
#include "tests/support/local_server.h"
#include "tests/support/save_dump.h"

namespace {

namespace fs = std::filesystem;
using test_support::quote;
using Strings = std::vector<std::string>;

fs::path fresh(const std::string& name) { return test_support::fresh_work("ads_" + name); }

// The committed script with @DIR@ naming the screenshot folder and @TYPE@ the build type.
fs::path prepared(const std::string& name, const fs::path& work, const std::string& type) {
    return test_support::prepared_script("online", name, work, test_support::screens_dir("ads"), {{"TYPE", type}});
}

test_support::Result play(const fs::path& script, const fs::path& work, const std::string& server,
                          const std::string& extra) {
    return test_support::Headless_game{"en_US.UTF-8", 7, work / "data", server}.play(script, extra);
}

// The lines of the `ads` command: what the game asked of the simulated service.
Strings ad_requests(const std::string& output) {
    Strings out;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("ad ", 0) == 0) out.push_back(line.substr(3));
    return out;
}

// The entries of one list key of the last save-dump, as their value texts.
Strings list_of(const std::string& output, const std::string& key) {
    return test_support::list_texts_of(test_support::last_dump(output), key);
}

TEST(Ad_scripts, EachMobileBuildWatchesTheExperienceAdFromTheBattleChest) {
    const struct {
        const char* type;
        const char* app_id;
        const char* unit;
    } cases[] = {
        {"2", "glorb-android-app-placeholder", "glorb-android-rewarded-placeholder"},
        {"3", "glorb-ios-app-placeholder", "glorb-ios-rewarded-placeholder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("build type ") + c.type);
        const fs::path work = fresh(std::string("type_") + c.type);
        test_support::LocalServer server(GLORB_SERVER_EXE, (work / "server.db").string());
        ASSERT_GT(server.port(), 0) << server.first_line();
        auto r = play(prepared("ad_chest.script", work, c.type), work, server.base_url(),
                      std::string(" --test-ads ") + c.type);
        ASSERT_EQ(r.code, 0) << r.output;
        // Its own ids; one video shown, and the next asked for as soon as it has ended.
        const std::string app = std::string("initialise ") + c.app_id, load = std::string("load ") + c.unit;
        EXPECT_EQ(ad_requests(r.output), (Strings{app, load, "show", load}));

        const Strings counts = list_of(r.output, "ad_time_arr");
        ASSERT_EQ(counts.size(), 10u) << r.output;
        EXPECT_EQ(counts[3], "1") << "one experience ad today";
        EXPECT_GT(std::stod(counts[4]), 1.7e9) << "at the game clock";
        EXPECT_EQ(counts[9], "1") << "consent given";
        EXPECT_EQ(counts[1], "0") << "no gem ad";
        const Strings buff = list_of(r.output, "buff_ad_exp_arr");
        ASSERT_EQ(buff.size(), 5u) << r.output;
        EXPECT_EQ(buff[1], "50");
        EXPECT_GT(std::stoi(buff[3]), 0);
        EXPECT_LE(std::stoi(buff[3]), 600);
    }
}

TEST(Ad_scripts, TheDesktopBuildOffersNoAd) {
    const fs::path work = fresh("desktop");
    test_support::LocalServer server(GLORB_SERVER_EXE, (work / "server.db").string());
    ASSERT_GT(server.port(), 0) << server.first_line();
    auto r = play(prepared("no_ad_chest.script", work, "1"), work, server.base_url(), "");
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(ad_requests(r.output), Strings{}) << "no simulated service without the option";
}

TEST(Ad_scripts, TestAdsTakesOnlyABuildTypeWithAds) {
    for (const char* args : {"--test-ads 1", "--test-ads 4", "--test-ads ''", "--test-ads 02", "--test-ads"}) {
        SCOPED_TRACE(args);
        auto r = test_support::run(quote(GLORB_EXE) + " --headless " + args);
        EXPECT_EQ(r.code, 2) << r.output;
        EXPECT_NE(r.output.find("--test-ads"), std::string::npos) << r.output;
    }
    auto help = test_support::run(quote(GLORB_EXE) + " --help");
    EXPECT_NE(help.output.find("--test-ads TYPE"), std::string::npos) << help.output;
}

}  // namespace
