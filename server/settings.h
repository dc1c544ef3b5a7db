#pragma once
// The server's settings: rows of its database, read afresh for every request so that a change
// made with --set reaches a running server at once.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace glorb::server {

// whole: a count that is never negative; signed: any whole number.
enum class SettingKind { whole, signed_whole, flag, text, number_list };

struct SettingInfo {
    std::string_view key;
    SettingKind kind;
    std::string_view default_value;
    std::string_view help;
};

const std::vector<SettingInfo>& setting_infos();
const SettingInfo* find_setting(std::string_view key);

// The value as it will be stored, or nullopt when it does not fit the key's kind.
std::optional<std::string> normalise_setting(const SettingInfo& info, std::string_view value);

struct Settings {
    int64_t latest_version = 10121;
    int64_t min_version = 0;
    bool maintenance = false;
    std::string maintenance_notice;
    bool database_trouble = false;
    std::string announcement;
    int64_t gift_no = 0;
    int64_t gift_code = 0;
    int64_t gift_gems = 0;
    std::set<int64_t> blocked;
    int64_t clock_offset = 0;
    bool time_error = false;
    int64_t cloud_wait = 0;
    int64_t lockout_seconds = 900;
};

// Rows missing or unreadable keep their defaults.
Settings settings_from_rows(const std::map<std::string, std::string, std::less<>>& rows);

}  // namespace glorb::server
