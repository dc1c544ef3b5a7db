/*
 * Checks the choice of language, the opening of web addresses, the UTC calendar and the key-value
 * settings by calling the platform layer in process. Most tests run a table of inputs through one
 * function and compare the answers. They work on state that belongs to the whole process:
 * environment variables, the language override, the headless flag and the settings. The override,
 * PATH and the headless flag are put back at the end of the tests that change them for a special
 * case. The locale variables and the settings keep their last values, so a test that depends on
 * those has to set them itself.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/device.h"
#include "platform/runtime.h"

namespace {

// A null pointer stands for a variable that is not set and "" for one that is set but empty; the
// table needs both, since both must fall through to the next variable.
struct Locale_case {
    const char* lc_all;
    const char* lc_messages;
    const char* lang;
    const char* expected;
};

// The final 1 makes setenv replace an existing value. Without it the locale of whoever runs the
// tests would stay in force and decide the result.
void set_or_unset(const char* name, const char* value) {
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

// The region matters only for Chinese in these rows: zh_TW and zh_HK give "zh-TW" and zh_CN gives
// "zh", while de_DE is cut to "de". The C and POSIX locales, like no locale at all, give "en".
TEST(Device, LanguageFromLocaleVariables) {
    const Locale_case cases[] = {
        {nullptr, nullptr, "zh_TW.UTF-8", "zh-TW"},
        {nullptr, nullptr, "zh_HK.UTF-8", "zh-TW"},
        {nullptr, nullptr, "zh_CN.UTF-8", "zh"},
        {nullptr, nullptr, "en_US.UTF-8", "en"},
        {nullptr, nullptr, "fr_FR", "fr"},
        {nullptr, nullptr, "C", "en"},
        {nullptr, nullptr, "POSIX", "en"},
        {nullptr, nullptr, "C.UTF-8", "en"},
        {nullptr, nullptr, "", "en"},
        {nullptr, nullptr, nullptr, "en"},
        // LC_ALL wins over LC_MESSAGES, which wins over LANG; empty ones are skipped.
        {"zh_TW.UTF-8", "de_DE", "en_US", "zh-TW"},
        {nullptr, "de_DE", "zh_TW", "de"},
        {"", "", "zh_HK", "zh-TW"},
    };
    // An empty override means none. One left from earlier in the process would hide the variables
    // under test.
    plat::Device::set_language_override("");
    for (const auto& c : cases) {
        // All three are written for each row, so no value of the row before can leak into this
        // one.
        set_or_unset("LC_ALL", c.lc_all);
        set_or_unset("LC_MESSAGES", c.lc_messages);
        set_or_unset("LANG", c.lang);
        EXPECT_EQ(plat::Device::language(), c.expected)
            << "LC_ALL=" << (c.lc_all ? c.lc_all : "-")
            << " LC_MESSAGES=" << (c.lc_messages ? c.lc_messages : "-")
            << " LANG=" << (c.lang ? c.lang : "-");
    }
    // The last row left LC_ALL and LC_MESSAGES empty, so LANG alone would now give "en"; the
    // answer "zh-TW" can come only from the override.
    plat::Device::set_language_override("zh-TW");
    setenv("LANG", "en_US", 1);
    EXPECT_EQ(plat::Device::language(), "zh-TW");
    plat::Device::set_language_override("");
}

// In headless mode an accepted address is recorded and no browser starts. The scheme is matched in
// either case, and a line break refuses an address whose beginning would pass.
TEST(Device, OpenUrlAcceptsOnlyWebAddressesAndRecordsHeadless) {
    plat::App::set_headless(true);
    const struct {
        const char* url;
        bool opened;
    } cases[] = {
        {"https://glorb.example/privacy", true},
        {"http://glorb.example/", true},
        {"HTTPS://glorb.example/x", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"", false},
        {"https://glorb.example/\nrm -rf", false},
    };
    for (const auto& c : cases) {
        // Taken before the call, because a refused address must leave the previous record as it
        // was.
        std::string before = plat::Device::last_opened_url();
        EXPECT_EQ(plat::Device::open_url(c.url), c.opened) << c.url;
        EXPECT_EQ(plat::Device::last_opened_url(), c.opened ? std::string(c.url) : before)
            << c.url;
    }
}

TEST(Device, OpenUrlHandsTheAddressToXdgOpenAsOneArgument) {
    // A stand-in xdg-open that records its arguments; a shell in between would split or expand
    // the address.
    namespace fs = std::filesystem;
    fs::path dir = fs::path(testing::TempDir()) / "shell_fake_browser";
    fs::remove_all(dir);
    // The empty subdirectory serves the second half of the test, where PATH names it alone and no
    // xdg-open can be found.
    fs::create_directories(dir / "empty");
    fs::path args = dir / "args.txt";
    {
        // The inner scope closes the stream before the script is run. Until then its text may
        // still sit in the buffer, and Linux refuses to execute a file that is open for writing.
        std::ofstream script(dir / "xdg-open");
        // Writes the number of arguments first and then one argument per line, so an address
        // passed whole gives "1" followed by the address.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << args.string() << "'\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    // Copied into a string, since the pointer from getenv need not stay valid once setenv changes
    // the variable.
    const std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir.string() + ":" + old_path).c_str(), 1);
    plat::App::set_headless(false);

    // A shell would leave traces of itself here: the blank would raise the argument count, the
    // substitutions would be replaced by their output and the semicolon would end the command.
    const std::string url = "https://glorb.example/a b?q=$(touch pwned)&r=`id`;echo hi|cat 'x'";
    EXPECT_TRUE(plat::Device::open_url(url));
    int status = 0;
    // open_url returns no process id, so this waits for any child. Only when the script has ended
    // is its output file complete.
    ASSERT_GT(waitpid(-1, &status, 0), 0);
    std::ifstream in(args);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), "1\n" + url + "\n");

    // No xdg-open to be found: reported, not pretended.
    setenv("PATH", (dir / "empty").string().c_str(), 1);
    EXPECT_FALSE(plat::Device::open_url("https://glorb.example/"));

    setenv("PATH", old_path.c_str(), 1);
    plat::App::set_headless(true);
}

// The row for -1 needs division that rounds down: rounding toward zero would land in 1970. The two
// rows for 2100 lie 86400 seconds apart, one day, and go from 28 February straight to 1 March.
TEST(Device, UtcDateFields) {
    const struct {
        int64_t seconds;
        plat::Date_fields f;
    } cases[] = {
        {0, {1970, 1, 1, 0, 0, 0}},
        {-1, {1969, 12, 31, 23, 59, 59}},
        {951782400, {2000, 2, 29, 0, 0, 0}},         // leap day of a 400-year leap year
        {951868799, {2000, 2, 29, 23, 59, 59}},
        {951868800, {2000, 3, 1, 0, 0, 0}},
        {1709164800 + 3600 * 13 + 60 * 7 + 5, {2024, 2, 29, 13, 7, 5}},
        {2147483647, {2038, 1, 19, 3, 14, 7}},       // last second of 32-bit time
        {2147483648LL, {2038, 1, 19, 3, 14, 8}},
        {4107542400LL, {2100, 3, 1, 0, 0, 0}},       // 2100 is not a leap year
        {4107456000LL, {2100, 2, 28, 0, 0, 0}},
        {253402300799LL, {9999, 12, 31, 23, 59, 59}},
    };
    for (const auto& c : cases) {
        plat::Date_fields d = plat::utc_date(c.seconds);
        EXPECT_EQ(d.year, c.f.year) << c.seconds;
        EXPECT_EQ(d.month, c.f.month) << c.seconds;
        EXPECT_EQ(d.day, c.f.day) << c.seconds;
        EXPECT_EQ(d.hours, c.f.hours) << c.seconds;
        EXPECT_EQ(d.minutes, c.f.minutes) << c.seconds;
        EXPECT_EQ(d.seconds, c.f.seconds) << c.seconds;
    }
}

// The order of steps is the test: defaults are read before anything is set, then a command line
// value is set, then the file is loaded over both.
TEST(Settings, CommandLineBeatsFileBeatsDefaults) {
    EXPECT_EQ(plat::Settings::get("server.url"), "http://127.0.0.1:18321/");
    EXPECT_EQ(plat::Settings::get("font.cjk"), "");
    // An unknown key gives the same empty string as a known key without a value, so a misspelt key
    // raises no error. That is why the keys below are checked for being non-empty.
    EXPECT_EQ(plat::Settings::get("no.such.key"), "");
    for (const char* key :
         {"store.url.android", "store.url.ios", "privacy.url.zh_tw", "privacy.url.en",
          "contact.email", "contact.facebook.url", "contact.line.url", "contact.discord.url",
          "credits.guide_art.name", "credits.guide_art.url", "credits.icons.name",
          "credits.icons.url", "credits.music.name", "credits.music.url", "credits.arms_icons.url",
          "ad.app_id.android", "ad.app_id.ios", "ad.unit.android", "ad.unit.ios"})
        EXPECT_NE(plat::Settings::get(key), "") << key;

    auto path = std::filesystem::path(testing::TempDir()) / "shell_settings.ini";
    {
        std::ofstream out(path);
        // The first setting has blanks around key and value and a Windows line end, which must be
        // trimmed. The lines without "=" or without a key must not upset the reading.
        out << "# a comment\n"
               "; another\n"
               "  credits.music.url   =   https://local.example/credits  \r\n"
               "contact.line.url=https://a.example/?q=1=2\n"
               "not a setting line\n"
               "= no key\n"
               "font.default = \n";
    }
    // A value from the command line arrives before the file is read and must still win.
    plat::Settings::set("contact.line.url", "https://cli.example/");
    plat::Settings::load_file(path.string());
    // A file that does not exist changes nothing: the values checked below are those of the load
    // before it.
    plat::Settings::load_file((path.string() + ".missing"));

    EXPECT_EQ(plat::Settings::get("credits.music.url"), "https://local.example/credits");
    EXPECT_EQ(plat::Settings::get("contact.line.url"), "https://cli.example/");
    EXPECT_EQ(plat::Settings::get("font.default"), "");
    // Neither the file nor the command line named this key, so its default has to survive the
    // loading.
    EXPECT_EQ(plat::Settings::get("store.url.ios"), "https://glorbgame.com/get/ios");
}

}  // namespace
