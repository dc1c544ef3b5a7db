// The settings as a player meets them: the real binary, headless and --fast, against the real
// local server, in both languages. A new game opens the menu from the hub's settings button and
// reaches every page; the addresses each link opens are checked by the script itself, the sounds
// and the saves here.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/local_server.h"
#include "tests/support/process.h"

namespace {

namespace fs = std::filesystem;
using test_support::quote;
using Strings = std::vector<std::string>;

// Screenshots stay beside the build for a look after the run.
fs::path shots() {
    fs::path d = fs::path(GLORB_BINARY_DIR) / "screens" / "settings_game";
    fs::create_directories(d);
    return d;
}

std::string read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The committed script with @DIR@ naming the screenshot folder.
fs::path prepared(const std::string& name, const fs::path& work) {
    std::string text = read(fs::path(GLORB_SOURCE_DIR) / "tests/settings" / name);
    text = std::regex_replace(text, std::regex("@DIR@"), shots().string());
    fs::path out = work / name;
    std::ofstream(out) << text;
    return out;
}

// Every save-dump of a run's output, in order.
Strings dumps(const std::string& output) {
    Strings out;
    for (size_t at = output.find("{\"slot\""); at != std::string::npos;) {
        size_t next = output.find("{\"slot\"", at + 1);
        out.push_back(output.substr(at, next == std::string::npos ? std::string::npos : next - at));
        at = next;
    }
    return out;
}

std::string value_of(const std::string& dump, const std::string& key) {
    std::smatch m;
    std::regex re("\"" + key + "\":\\{\"type\":\"[a-z]+\",\"value\":([^,}\\]]*)");
    return std::regex_search(dump, m, re) ? m[1].str() : "";
}

// The entries of one list key, as their value texts.
Strings list_of(const std::string& dump, const std::string& key) {
    std::smatch m;
    if (!std::regex_search(dump, m, std::regex("\"" + key + "\":\\{\"type\":\"array\",\"value\":\\[([^\\]]*)\\]")))
        return {};
    Strings values;
    const std::string list = m[1].str();
    std::regex entry("\"value\":([^}]*)\\}");
    for (auto it = std::sregex_iterator(list.begin(), list.end(), entry); it != std::sregex_iterator(); ++it)
        values.push_back((*it)[1].str());
    return values;
}

TEST(Settings_scripts, EveryPageFromTheHubsSettingsButtonInBothLanguages) {
    const struct {
        const char* lang;
        const char* device_lang;
        const char* which_lang;
    } cases[] = {{"en", "en_US.UTF-8", "2"}, {"zh", "zh_TW.UTF-8", "1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        const std::string l = c.lang;
        const fs::path work = fs::path(testing::TempDir()) / ("settings_" + l + "_" + std::to_string(getpid()));
        fs::remove_all(work);
        fs::create_directories(work / "data");
        test_support::LocalServer server(GLORB_SERVER_EXE, (work / "server.db").string());
        ASSERT_GT(server.port(), 0) << server.first_line();
        auto run = test_support::run(
            "env -u LC_ALL -u LC_MESSAGES LANG=" + std::string(c.device_lang) + " " + quote(GLORB_EXE) +
            " --headless --fast --seed 3 --data-dir " + quote((work / "data").string()) + " --server " +
            quote(server.base_url()) + " --script " +
            quote(prepared("settings_" + l + ".script", work).string()));
        ASSERT_EQ(run.code, 0) << run.output;
        const std::string& out = run.output;
        // Music a step up: the tune again at once at 0.6, no effect; effects a step down: the
        // sample at 0.4 and the tune left alone.
        EXPECT_NE(out.find("music sud_rest 0.5\nmusic sud_rest 0.6\neffect sud_manyhappen 0.4\nmusic sud_rest 0.6\n"),
                  std::string::npos) << out;
        // On the tutorials page one tick sounds; the grey item is silent.
        EXPECT_NE(out.find("effect sud_ok 0.4\neffect sud_system 0.4\nmusic sud_rest 0.6\n"), std::string::npos);

        const Strings d = dumps(out);
        ASSERT_EQ(d.size(), 2u) << out;
        EXPECT_EQ(value_of(d[0], "which_lang"), c.which_lang) << "switched and back";
        EXPECT_EQ(value_of(d[0], "vocontrol_music"), "6");
        EXPECT_EQ(value_of(d[0], "vocontrol_sound"), "4");
        const Strings consent = list_of(d[0], "ad_time_arr");
        ASSERT_EQ(consent.size(), 10u);
        EXPECT_EQ(consent[9], "1");
        // The ticked settings scene is stored as unseen; its replay marks it seen again.
        Strings seen = list_of(d[0], "new_event_arr");
        ASSERT_EQ(seen.size(), 18u);
        EXPECT_EQ(seen[1], "0");
        EXPECT_EQ(seen[13], "1");
        seen = list_of(d[1], "new_event_arr");
        ASSERT_EQ(seen.size(), 18u);
        EXPECT_EQ(seen[1], "1");
    }
}

}  // namespace
