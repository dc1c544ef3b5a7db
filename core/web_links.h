#pragma once
// The web addresses the game opens and the contact address it shows. They are settings of the
// build (their values stand with the other defaults in platform/device.cpp; settings.ini or the
// command line may replace them), read here so that every screen asks for them by what they are.
#include <array>
#include <cstdint>
#include <string>

namespace Web_links {

// The game's page in the app store of a build type: 2 Android, 3 iOS; "" for any other build,
// which has no store.
std::string store_page(int32_t platform);
// The privacy policy in a language: 1 Traditional Chinese, anything else English.
std::string privacy_page(int which_lang);

std::string contact_email();
std::string facebook_page();
std::string line_group();      // the Traditional Chinese players' chat group
std::string discord_invite();  // the English players' server

// One line of the credits: its fixed label, the creator's name (empty when the line names
// none), what stands between name and address, and the address a tap opens.
struct Credit {
    const char* label;
    std::string name;
    const char* gap;
    std::string url;
    std::string text() const { return label + name + (name.empty() ? "" : gap) + url; }
};
std::array<Credit, 4> credits();

}  // namespace Web_links
