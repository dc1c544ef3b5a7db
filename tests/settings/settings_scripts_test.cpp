// The settings as a player meets them: the real binary, headless and --fast, against the real
// local server, in both languages. A new game opens the menu from the hub's settings button and
// reaches every page; the addresses each link opens are checked by the script itself, the sounds
// and the saves here.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/headless_game.h"
#include "tests/support/local_server.h"
#include "tests/support/save_dump.h"

namespace {

namespace fs = std::filesystem;
using test_support::list_texts_of;
using test_support::value_text_of;
using Strings = std::vector<std::string>;

// The committed script with @DIR@ naming the screenshot folder.
fs::path prepared(const std::string& name, const fs::path& work) {
    return test_support::prepared_script("settings", name, work, test_support::screens_dir("settings_game"));
}

TEST(Settings_scripts, EveryPageFromTheHubsSettingsButtonInBothLanguages) {
    for (const auto& c : test_support::both_languages) {
        SCOPED_TRACE(c.lang);
        const std::string l = c.lang;
        const fs::path work = test_support::fresh_work("settings_" + l);
        test_support::LocalServer server(GLORB_SERVER_EXE, (work / "server.db").string());
        ASSERT_GT(server.port(), 0) << server.first_line();
        auto run = test_support::Headless_game{c.device_lang, 3, work / "data", server.base_url()}.play(
            prepared("settings_" + l + ".script", work));
        ASSERT_EQ(run.code, 0) << run.output;
        const std::string& out = run.output;
        // Music a step up: the tune again at once at 0.6, no effect; effects a step down: the
        // sample at 0.4 and the tune left alone.
        EXPECT_NE(out.find("music sud_rest 0.5\nmusic sud_rest 0.6\neffect sud_manyhappen 0.4\nmusic sud_rest 0.6\n"),
                  std::string::npos) << out;
        // On the tutorials page one tick sounds; the grey item is silent.
        EXPECT_NE(out.find("effect sud_ok 0.4\neffect sud_system 0.4\nmusic sud_rest 0.6\n"), std::string::npos);

        const Strings d = test_support::dumps_of(out);
        ASSERT_EQ(d.size(), 2u) << out;
        EXPECT_EQ(value_text_of(d[0], "which_lang"), std::to_string(c.which_lang)) << "switched and back";
        EXPECT_EQ(value_text_of(d[0], "vocontrol_music"), "6");
        EXPECT_EQ(value_text_of(d[0], "vocontrol_sound"), "4");
        const Strings consent = list_texts_of(d[0], "ad_time_arr");
        ASSERT_EQ(consent.size(), 10u);
        EXPECT_EQ(consent[9], "1");
        // The ticked settings scene is stored as unseen; its replay marks it seen again.
        Strings seen = list_texts_of(d[0], "new_event_arr");
        ASSERT_EQ(seen.size(), 18u);
        EXPECT_EQ(seen[1], "0");
        EXPECT_EQ(seen[13], "1");
        seen = list_texts_of(d[1], "new_event_arr");
        ASSERT_EQ(seen.size(), 18u);
        EXPECT_EQ(seen[1], "1");
    }
}

}  // namespace
