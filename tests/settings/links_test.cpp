// The contact and credits pages and the consent reached from the menu: what each shows in each
// language, the address each link opens, and a release that ends a drag opening nothing.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "core/lang.h"
#include "online/private_policy_mc.h"
#include "settings/game_setting_author_mc.h"
#include "settings/game_setting_mc.h"
#include "settings/game_setting_resource_mc.h"
#include "tests/settings/settings_fixture.h"

namespace {

using Strings = std::vector<std::string>;

// A setting of the build replaced for one test and put back after it.
struct Setting_for_test {
    Setting_for_test(std::string k, const std::string& v) : key(std::move(k)), old(plat::Settings::get(key)) {
        plat::Settings::set(key, v);
    }
    ~Setting_for_test() { plat::Settings::set(key, old); }
    std::string key, old;
};

class Links_test : public Settings_test {
protected:
    // The stage point of a node's centre.
    static plat::Point centre(const plat::Node& n) {
        const plat::Rect b = n.bounds();
        return n.parent()->local_to_global({b.x + b.w / 2, b.y + b.h / 2});
    }
    // Presses on node, moves the pointer by dy over a few frames and releases there.
    void drag_from(const plat::Node& n, double dy) {
        const plat::Point at = centre(n);
        stage.drag(at, {at.x, at.y + dy}, 4);
    }
};

// Every link of the settings in each language, tapped as a player taps it, and the one address
// it opens; the e-mail line, the headings and the page's paragraphs open nothing.
TEST_F(Links_test, TheAddressEachPageOpensInEachLanguage) {
    struct Case {
        int lang;
        const char* page;  // "contact", "credits" or "consent" (from the menu's privacy icon)
        std::string control;  // a text of the control, as the player sees it
        const char* url;      // "" for nothing
    };
    const std::string line = "點擊加 Line 社群: https://glorbgame.com/go/line";
    const Case cases[] = {
        {1, "contact", "Facebook", "https://glorbgame.com/go/facebook"},
        {1, "contact", line, "https://glorbgame.com/go/line"},
        {1, "contact", "Email: support@glorbgame.com", ""},
        {2, "contact", "Facebook", "https://glorbgame.com/go/facebook"},
        {2, "contact", "Discord", "https://glorbgame.com/go/discord"},
        {2, "contact", "Email: support@glorbgame.com", ""},
        {1, "credits", "Resource:", ""},
        {2, "credits", "Resource:", ""},
        {1, "credits", "Devil Girl Resource: Glorb Studio art team https://glorbgame.com/credits/guide-art",
         "https://glorbgame.com/credits/guide-art"},
        {2, "credits", "Devil Girl Resource: Glorb Studio art team https://glorbgame.com/credits/guide-art",
         "https://glorbgame.com/credits/guide-art"},
        {2, "credits", "Icon Animate Resource: Glorb Studio icon team\u3000https://glorbgame.com/credits/icons",
         "https://glorbgame.com/credits/icons"},
        {2, "credits", "Music Resource: Glorb Studio sound team https://glorbgame.com/credits/music",
         "https://glorbgame.com/credits/music"},
        {1, "credits", "Arms icon: https://glorbgame.com/shop/arms-icons",
         "https://glorbgame.com/shop/arms-icons"},
        {1, "consent", "", "https://glorbgame.com/zh-tw/privacy"},
        {2, "consent", "", "https://glorbgame.com/en/privacy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + std::to_string(c.lang) + " " + c.control);
        restart(c.lang);
        played();
        std::unique_ptr<ui::Screen> screen;
        const plat::Node* control = nullptr;
        if (std::string(c.page) == "consent") {
            auto menu = open<Game_setting_mc>();
            ASSERT_TRUE(stage.tap_pic("setting_private"));
            Private_policy_mc& p = *menu->Loading_private_mc;
            stage.drag({360, 500}, {360, -2000}, 6);  // the link into view
            control = p.link.get();
            screen = std::move(menu);
        } else {
            if (std::string(c.page) == "contact")
                screen = open<Game_setting_author_mc>();
            else
                screen = open<Game_setting_resource_mc>();
            // The control brought into view first, as a player scrolls to it.
            stage.drag({360, 900}, {360, 900 - 2000}, 6);
            control = stage.text(c.control);
            if (!control) {
                stage.drag({360, 900}, {360, 900 + 2000}, 6);
                control = stage.text(c.control);
            }
        }
        ASSERT_TRUE(control) << testing::PrintToString(stage.texts());
        opened();
        stage.effects();
        ASSERT_TRUE(stage.tap(control));
        EXPECT_EQ(opened(), c.url[0] ? Strings{c.url} : Strings{});
        if (std::string(c.page) != "consent") {
            EXPECT_TRUE(stage.effects().empty()) << "a link is silent";
        }
        EXPECT_EQ(screen->fun_on, 1);
        EXPECT_TRUE(screen->check_open_yn || std::string(c.page) == "consent");
    }
}

// The community link of the other language is not there at all.
TEST_F(Links_test, ContactShowsTheCommunityLinkOfTheGamesLanguageOnly) {
    for (int lang : {1, 2}) {
        SCOPED_TRACE(lang);
        restart(lang);
        auto p = open<Game_setting_author_mc>();
        EXPECT_EQ(p->line_text != nullptr, lang == 1);
        EXPECT_EQ(p->btn_discord != nullptr, lang == 2);
        EXPECT_TRUE(p->btn_facebook);
        EXPECT_EQ(p->web_text->text(), Lang::text_web);
        EXPECT_EQ(p->discuss_text->text(), Lang::text_discuss);
        // Top to bottom: paragraph, Facebook with the address beside it, paragraph, community.
        const plat::Node& last = lang == 1 ? static_cast<const plat::Node&>(*p->line_text) : *p->btn_discord;
        EXPECT_LT(p->web_text->y + p->web_text->field_height(), p->btn_facebook->y);
        EXPECT_GE(p->email_text->x, p->btn_facebook->x + p->btn_facebook->width());
        EXPECT_LT(p->btn_facebook->y + p->btn_facebook->height(), p->discuss_text->y);
        EXPECT_LT(p->discuss_text->y + p->discuss_text->field_height(), last.y);
    }
}

// Credits read the same in both languages.
TEST_F(Links_test, CreditsAreTheSameInBothLanguages) {
    std::vector<Strings> shown;
    for (int lang : {1, 2}) {
        restart(lang);
        auto p = open<Game_setting_resource_mc>();
        Strings texts{p->heading->text()};
        for (const auto& e : p->entries) texts.push_back(e->text());
        shown.push_back(texts);
    }
    EXPECT_EQ(shown[0], shown[1]);
    EXPECT_EQ(shown[0].size(), 5u);
}

// With the panel taller than its clip: a release 10 px or more from the press ends a drag and
// opens nothing, less is a tap; a drag against the top bound moves nothing, so it stays a tap;
// the press after a drag starts afresh, so a plain tap then opens the link.
TEST_F(Links_test, AReleaseThatEndsADragOpensNothing) {
    const struct {
        const char* name;
        double dy;
        bool opens;
    } moves[] = {
        {"9 px up is a tap", -9, true},
        {"10 px up is a drag", -10, false},
        {"a drag against the top bound moves nothing", 12, true},
    };
    for (const char* which : {"contact", "credits"}) {
        for (const auto& m : moves) {
            SCOPED_TRACE(std::string(which) + ": " + m.name);
            restart(2);
            std::optional<Setting_for_test> long_name;
            std::unique_ptr<ui::Screen> screen;
            std::shared_ptr<ui::Drag_panel> panel;
            const plat::Node* link = nullptr;
            if (std::string(which) == "contact") {
                Lang::text_discuss += std::string(" ") + Lang::text_discuss + " " + Lang::text_discuss;
                auto p = open<Game_setting_author_mc>();
                panel = p->panel;
                link = p->btn_facebook.get();
                screen = std::move(p);
            } else {
                long_name.emplace("credits.music.name", std::string(300, 'm') + " " + std::string(300, 'n'));
                auto p = open<Game_setting_resource_mc>();
                panel = p->panel;
                link = p->entries[0].get();
                screen = std::move(p);
            }
            ASSERT_TRUE(panel->scrollable());
            EXPECT_TRUE(panel->hint_arrow->visible);
            opened();
            drag_from(*link, m.dy);
            EXPECT_EQ(opened().size(), m.opens ? 1u : 0u);
            if (m.opens) continue;
            // After a drag the next press starts afresh.
            ASSERT_TRUE(stage.tap(link));
            EXPECT_EQ(opened().size(), 1u);
        }
    }
}

}  // namespace
