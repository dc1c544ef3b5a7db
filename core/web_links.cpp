/*
 * Looks up the game's outside addresses by setting key and returns them as strings. Nothing is
 * cached here: each call reads the settings again, so a caller sees the value in force at that
 * moment.
 */
#include "core/web_links.h"

#include "platform/device.h"

namespace Web_links {

// A build type other than 2 or 3 gives an empty string, so a caller must be ready for no address.
std::string store_page(int32_t platform) {
    if (platform == 2) return plat::Settings::get("store.url.android");
    if (platform == 3) return plat::Settings::get("store.url.ios");
    return "";
}

std::string privacy_page(int which_lang) {
    return plat::Settings::get(which_lang == 1 ? "privacy.url.zh_tw" : "privacy.url.en");
}

std::string contact_email() { return plat::Settings::get("contact.email"); }
std::string facebook_page() { return plat::Settings::get("contact.facebook.url"); }
std::string line_group() { return plat::Settings::get("contact.line.url"); }
std::string discord_invite() { return plat::Settings::get("contact.discord.url"); }

// The last line has an empty name, so Credit::text() leaves out the gap and puts the address
// straight after the label.
std::array<Credit, 4> credits() {
    using plat::Settings;
    return {{
        {"Devil Girl Resource: ", Settings::get("credits.guide_art.name"), " ",
         Settings::get("credits.guide_art.url")},
        // This line parts name and address with an ideographic space.
        {"Icon Animate Resource: ", Settings::get("credits.icons.name"), "\u3000",
         Settings::get("credits.icons.url")},
        {"Music Resource: ", Settings::get("credits.music.name"), " ",
         Settings::get("credits.music.url")},
        {"Arms icon: ", "", "", Settings::get("credits.arms_icons.url")},
    }};
}

}  // namespace Web_links
