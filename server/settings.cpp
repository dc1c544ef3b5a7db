/*
 * Keeps the table of known settings and turns their values from text to typed fields and back. A
 * new value goes through normalise_setting, which uses the kind in its SettingInfo to check it and
 * to write it in one fixed form. Stored rows go through settings_from_rows, which lays them over
 * the defaults of the Settings struct without looking at the table. A new setting therefore needs
 * its entry in the table, its field in the struct and its line in settings_from_rows.
 */
#include "server/settings.h"

#include "server/form.h"

namespace glorb::server {

// The table is built once, at the first call, and lives until the program ends, so the pointers
// that find_setting returns stay valid. Its default values are text of their own: "900" here and
// 900 in the Settings struct have to be kept equal by hand.
const std::vector<SettingInfo>& setting_infos() {
    static const std::vector<SettingInfo> infos = {
        {"latest_version", SettingKind::whole, "10121",
         "latest version code of the game, sent as update_version_num"},
        {"min_version", SettingKind::whole, "0",
         "lowest version code still accepted; an older game is told to update"},
        {"maintenance", SettingKind::flag, "0", "1: every script answers maintenance"},
        {"maintenance_notice", SettingKind::text, "", "text shown with maintenance or database trouble"},
        {"database_trouble", SettingKind::flag, "0", "1: every script answers database trouble"},
        {"announcement", SettingKind::text, "", "announcement shown at a good login (empty: none)"},
        {"gift_no", SettingKind::whole, "0", "number of the gem gift; 0: no gift. Paid once per player"},
        {"gift_code", SettingKind::whole, "0", "kind of the gift (0 or 1 pay gems)"},
        {"gift_gems", SettingKind::signed_whole, "0", "gems of the gift; may be negative"},
        {"blocked", SettingKind::number_list, "", "blocked player numbers, separated by commas"},
        {"clock_offset", SettingKind::signed_whole, "0", "seconds added to the server time"},
        {"time_error", SettingKind::flag, "0", "1: the time script answers now_time=error"},
        {"cloud_wait", SettingKind::whole, "0",
         "seconds an account waits between two uploads, and between two downloads"},
        {"lockout_seconds", SettingKind::whole, "900",
         "how long an account stays locked after 3 wrong passwords"},
    };
    return infos;
}

// The key must match exactly, letter case included; nullptr means there is no such setting.
const SettingInfo* find_setting(std::string_view key) {
    for (const auto& info : setting_infos())
        if (info.key == key) return &info;
    return nullptr;
}

namespace {

// One bad item refuses the whole list. "3, 1,,3" gives {1, 3}: spaces are trimmed, the empty item
// is skipped and the set drops the repeat.
std::optional<std::set<int64_t>> parse_number_list(std::string_view text) {
    std::set<int64_t> out;
    while (!text.empty()) {
        size_t comma = text.find(',');
        std::string_view item = text.substr(0, comma);
        // After the last item the text must become empty by hand: npos + 1 wraps to 0, so substr
        // would return the same text again and the loop would not end.
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        // Lets a trailing comma pass; an empty text skips the loop altogether and gives an empty
        // set, not a refusal.
        if (item.empty()) continue;
        auto n = parse_whole(item);
        if (!n || *n <= 0) return std::nullopt;
        out.insert(*n);
    }
    return out;
}

}  // namespace

std::optional<std::string> normalise_setting(const SettingInfo& info, std::string_view value) {
    switch (info.kind) {
    case SettingKind::whole:
    case SettingKind::signed_whole: {
        auto n = parse_whole(value);
        // Both number kinds share the parser, so the sign is tested here: "-5" is refused for
        // whole and kept for signed_whole.
        if (!n || (info.kind == SettingKind::whole && *n < 0)) return std::nullopt;
        return std::to_string(*n);
    }
    case SettingKind::flag:
        if (value == "0" || value == "1") return std::string(value);
        return std::nullopt;
    case SettingKind::text:
        // The limit counts bytes, so text with multi-byte characters reaches it with fewer than
        // 2000 characters.
        if (value.size() > 2000) return std::nullopt;
        return std::string(value);
    case SettingKind::number_list: {
        auto list = parse_number_list(value);
        if (!list) return std::nullopt;
        std::string out;
        // The set yields its numbers in rising order, so "7, 3,7" is stored as "3,7".
        for (int64_t n : *list) out += (out.empty() ? "" : ",") + std::to_string(n);
        return out;
    }
    }
    return std::nullopt;
}

Settings settings_from_rows(const std::map<std::string, std::string, std::less<>>& rows) {
    Settings s;
    auto whole = [&](std::string_view key, int64_t& out) {
        auto it = rows.find(key);
        if (it == rows.end()) return;
        if (auto n = parse_whole(it->second)) out = *n;
    };
    auto flag = [&](std::string_view key, bool& out) {
        auto it = rows.find(key);
        // Anything but "1" reads as off, which is also the default of the flags read below.
        if (it != rows.end()) out = it->second == "1";
    };
    auto text = [&](std::string_view key, std::string& out) {
        auto it = rows.find(key);
        if (it != rows.end()) out = it->second;
    };
    whole("latest_version", s.latest_version);
    whole("min_version", s.min_version);
    flag("maintenance", s.maintenance);
    text("maintenance_notice", s.maintenance_notice);
    flag("database_trouble", s.database_trouble);
    text("announcement", s.announcement);
    whole("gift_no", s.gift_no);
    whole("gift_code", s.gift_code);
    whole("gift_gems", s.gift_gems);
    // A list with one bad item is dropped whole, which leaves nobody blocked.
    if (auto it = rows.find("blocked"); it != rows.end())
        if (auto list = parse_number_list(it->second)) s.blocked = *list;
    whole("clock_offset", s.clock_offset);
    flag("time_error", s.time_error);
    whole("cloud_wait", s.cloud_wait);
    whole("lockout_seconds", s.lockout_seconds);
    return s;
}

}  // namespace glorb::server
