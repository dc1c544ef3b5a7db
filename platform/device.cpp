// Device services: language, web pages, calendar fields and settings.
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <utility>
#include <vector>

#include "platform/device.h"
#include "platform/runtime.h"

// Answers the game's questions about its surroundings: it picks a language from the environment,
// hands web addresses to a browser process, splits a UTC time into calendar fields and looks up
// settings. Language and browser state lives in plain variables, and settings live in two writable
// maps above a constant table of defaults. Nothing here takes a lock, so callers that share this
// state must stay on one thread. A setting is resolved on each lookup, so the maps can be filled
// in either order.
extern char** environ;

namespace plat {
namespace {

std::string language_override;
std::string last_url;
std::vector<std::string> opened_urls;  // since the last take_opened_urls
constexpr size_t opened_log_limit = 64;
// Helpers started by open_url and not yet waited for; the list is swept at the next real launch.
std::vector<pid_t> browser_children;

std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool starts_with_ci(const std::string& s, const std::string& prefix) {
    // Only s is lowered, so the prefix must be passed in lower case.
    return s.size() >= prefix.size() && lower(s.substr(0, prefix.size())) == prefix;
}

void reap_browsers() {
    std::erase_if(browser_children, [](pid_t pid) {
        int status = 0;
        // With WNOHANG, 0 means the child still runs and stays listed. Its pid means it has ended
        // and is now reaped, and -1 means there is nothing to wait for; both drop the entry.
        // Without this wait, finished helpers would remain as zombies.
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

}  // namespace

std::string Device::language() {
    if (!language_override.empty()) return language_override;
    std::string locale;
    // The first variable that is set and not empty decides alone: LC_ALL=C with LANG=fr_FR gives
    // "en".
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (v && *v) {
            locale = v;
            break;
        }
    }
    if (locale.empty() || locale == "C" || locale == "POSIX" || starts_with_ci(locale, "c."))
        return "en";
    // Tested before the general rule below, which would cut "zh_TW" down to "zh".
    if (starts_with_ci(locale, "zh_tw") || starts_with_ci(locale, "zh_hk") ||
        starts_with_ci(locale, "zh-tw") || starts_with_ci(locale, "zh-hk"))
        return "zh-TW";
    std::string code;
    // Takes at most two leading letters, so "fr_FR.UTF-8" gives "fr"; a locale with fewer falls
    // back to "en".
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c)) || code.size() == 2) break;
        code += char(std::tolower(static_cast<unsigned char>(c)));
    }
    return code.size() == 2 ? code : "en";
}

void Device::set_language_override(const std::string& code) { language_override = code; }

bool Device::open_url(const std::string& url) {
    if (!starts_with_ci(url, "http://") && !starts_with_ci(url, "https://")) return false;
    // Control characters have no place in an address handed to another program.
    if (std::any_of(url.begin(), url.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
        return false;
    last_url = url;
    if (opened_urls.size() >= opened_log_limit) opened_urls.erase(opened_urls.begin());
    opened_urls.push_back(url);
    // A headless run stops here with the address already recorded, and starts no process.
    if (App::headless()) return true;
    reap_browsers();
    std::string prog = "xdg-open";
    std::vector<char*> argv{prog.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // True means the helper process was started, not that a page was shown.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ) != 0) return false;
    browser_children.push_back(pid);
    return true;
}

const std::string& Device::last_opened_url() { return last_url; }

// Leaves an empty log behind; last_opened_url keeps its value.
std::vector<std::string> Device::take_opened_urls() { return std::exchange(opened_urls, {}); }

Date_fields utc_date(int64_t seconds) {
    // Floor division so that times before 1970 land on the right day.
    int64_t days = seconds / 86400;
    // C++ division rounds toward zero, so -1 gives day 0 with remainder -1. The correction makes
    // that day -1 with 86399, which is 1969-12-31 23:59:59.
    int64_t rem = seconds % 86400;
    if (rem < 0) {
        rem += 86400;
        --days;
    }
    // Days since 1970-01-01 to a civil date, proleptic Gregorian (eras of 400 years).
    int64_t z = days + 719468;
    // Years here begin on 1 March, which puts the leap day last. For seconds = 0, z is 719468, era
    // 4 and doe 135080; then yoe is 369, doy 306 and mp 10, which gives day 1, month 1. January
    // and February belong to the next calendar year, so 1969 becomes 1970.
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t doe = z - era * 146097;
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t y = yoe + era * 400;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    int64_t d = doy - (153 * mp + 2) / 5 + 1;
    int64_t m = mp < 10 ? mp + 3 : mp - 9;
    if (m <= 2) ++y;
    Date_fields f{};
    // A year beyond the int range is pinned to its limit instead of wrapping.
    f.year = int(std::clamp<int64_t>(y, INT32_MIN, INT32_MAX));
    f.month = int(m);
    f.day = int(d);
    f.hours = int(rem / 3600);
    f.minutes = int(rem / 60 % 60);
    f.seconds = int(rem % 60);
    return f;
}

// ---------------------------------------------------------------------------------------------
// Settings: the command line wins over the file, which wins over the defaults, whatever the
// order in which they arrive.

namespace {

const std::map<std::string, std::string>& defaults() {
    static const std::map<std::string, std::string> d{
        {"server.url", "http://127.0.0.1:18321/"},
        {"font.cjk", ""},
        {"font.default", ""},
        // Every web address the game opens and the contact address it shows, all on the game's
        // own site: the store, chat and social pages are links there that forward to them, so a
        // moved page needs no new build. core/web_links.h reads them.
        {"store.url.android", "https://glorbgame.com/get/android"},
        {"store.url.ios", "https://glorbgame.com/get/ios"},
        {"privacy.url.zh_tw", "https://glorbgame.com/zh-tw/privacy"},
        {"privacy.url.en", "https://glorbgame.com/en/privacy"},
        {"contact.email", "support@glorbgame.com"},
        {"contact.facebook.url", "https://glorbgame.com/go/facebook"},
        {"contact.line.url", "https://glorbgame.com/go/line"},
        {"contact.discord.url", "https://glorbgame.com/go/discord"},
        {"credits.guide_art.name", "Glorb Studio art team"},
        {"credits.guide_art.url", "https://glorbgame.com/credits/guide-art"},
        {"credits.icons.name", "Glorb Studio icon team"},
        {"credits.icons.url", "https://glorbgame.com/credits/icons"},
        {"credits.music.name", "Glorb Studio sound team"},
        {"credits.music.url", "https://glorbgame.com/credits/music"},
        {"credits.arms_icons.url", "https://glorbgame.com/shop/arms-icons"},
        {"ad.app_id.android", "glorb-android-app-placeholder"},
        {"ad.app_id.ios", "glorb-ios-app-placeholder"},
        {"ad.unit.android", "glorb-android-rewarded-placeholder"},
        {"ad.unit.ios", "glorb-ios-rewarded-placeholder"},
    };
    return d;
}

std::map<std::string, std::string>& file_values() {
    static std::map<std::string, std::string> m;
    return m;
}
std::map<std::string, std::string>& set_values() {
    static std::map<std::string, std::string> m;
    return m;
}

std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

}  // namespace

std::string Settings::get(const std::string& key) {
    // A key that is present with an empty value still counts as found and hides the layers below
    // it.
    for (auto* layer : {&set_values(), &file_values()}) {
        auto it = layer->find(key);
        if (it != layer->end()) return it->second;
    }
    auto it = defaults().find(key);
    return it == defaults().end() ? "" : it->second;
}

void Settings::set(const std::string& key, const std::string& value) { set_values()[key] = value; }

void Settings::load_file(const std::string& path) {
    std::ifstream in(path);
    if (!in) return;  // no file: the defaults stand
    std::string line;
    while (std::getline(in, line)) {
        std::string t = trim(line);
        // Comment marks count only at the start of a line; a '#' inside a value is kept.
        if (t.empty() || t[0] == '#' || t[0] == ';') continue;
        // Splits at the first '=', so a value may itself contain that sign.
        size_t eq = t.find('=');
        if (eq == std::string::npos) continue;
        std::string key = trim(t.substr(0, eq));
        if (key.empty()) continue;
        // A repeated key takes its last value, and a second file adds to the first instead of
        // replacing it.
        file_values()[key] = trim(t.substr(eq + 1));
    }
}

}  // namespace plat
