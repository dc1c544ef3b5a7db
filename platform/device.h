#pragma once
// Small device services: language, web pages, calendar fields, settings.
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

class Device {
public:
    // "zh-TW" for a Traditional Chinese locale (LC_ALL, then LC_MESSAGES, then LANG), otherwise a
    // short code such as "en"; overridable for tests.
    static std::string language();
    static void set_language_override(const std::string& code);
    // Opens an address in the system browser: xdg-open with an argument vector, never a shell.
    // Only http(s) addresses are opened. Headless runs record the address instead.
    static bool open_url(const std::string& url);
    static const std::string& last_opened_url();
    // Addresses opened since the last call, oldest first (the newest 64 are kept).
    static std::vector<std::string> take_opened_urls();
};

struct Date_fields {
    int year, month, day, hours, minutes, seconds;  // month 1-12
};
// Calendar fields of a time in seconds since 1970 in UTC; valid past 2038.
Date_fields utc_date(int64_t seconds);

// Settings: built-in defaults, then <data dir>/settings.ini (key = value), then the command line.
class Settings {
public:
    static std::string get(const std::string& key);  // "" when unknown
    static void set(const std::string& key, const std::string& value);
    static void load_file(const std::string& path);
};

}  // namespace plat
