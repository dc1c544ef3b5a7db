// Pictures of the settings for a person to look at, in both languages: the menu over the rest
// page, each page at its start (and the long ones at their end), tutorial scenes 1 and 13 over
// them and the consent popup. Saved beside the build in screens/settings/. Each picture also
// fails when a text the player can reach runs out of its board or overlaps another.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/main.h"
#include "core/pic_loaders.h"
#include "game/game_pages.h"
#include "hero/game_glorb_info_mc.h"
#include "model/game_time.h"
#include "online/private_policy_mc.h"
#include "platform/driver.h"
#include "platform/render.h"
#include "settings/game_setting_mc.h"
#include "settings/game_setting_tutorial_mc.h"
#include "tests/settings/settings_fixture.h"

namespace {

namespace fs = std::filesystem;

fs::path shots() {
    fs::path d = fs::path(GLORB_BINARY_DIR) / "screens" / "settings";
    fs::create_directories(d);
    return d;
}

// Texts the player can reach, each inside the area given and clear of every other.
void expect_texts_laid_out(const plat::Rect& area) {
    std::vector<plat::Visible_item> shown;
    for (const auto& t : plat::visible_texts())
        if (t.reachable && t.box.w > 0 && t.box.h > 0) shown.push_back(t);
    for (size_t i = 0; i < shown.size(); ++i) {
        const plat::Rect& a = shown[i].box;
        EXPECT_TRUE(a.x >= area.x && a.y >= area.y && a.x + a.w <= area.x + area.w &&
                    a.y + a.h <= area.y + area.h)
            << "\"" << shown[i].text << "\" leaves its board";
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const plat::Rect& b = shown[j].box;
            const bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y ||
                               b.y + b.h <= a.y;
            EXPECT_TRUE(apart) << "\"" << shown[i].text << "\" overlaps \"" << shown[j].text << "\"";
        }
    }
}

class Settings_pictures : public Settings_test {
protected:
    // The lower board inside its rim; the whole stage for popups and scenes.
    static constexpr plat::Rect lower_board{12, 712, 696, 556};
    static constexpr plat::Rect whole{0, 0, 720, 1280};

    void shot(const std::string& name, const plat::Rect& area = lower_board) {
        SCOPED_TRACE(name);
        expect_texts_laid_out(area);
        EXPECT_TRUE(plat::save_screenshot((shots() / (name + ".png")).string()));
    }
    // The rest page with its hub, and the menu the hub's settings button opens over it.
    Game_setting_mc& menu_over_hub() {
        for (const char* symbol : {"bg_rest_1", "bg_menu", "board_menu"}) {
            auto pic = plat::Bitmap::create(symbol);
            if (std::string(symbol) != "bg_rest_1") pic->y = 700;
            page->add_child(pic);
        }
        auto hero = plat::Bitmap::create(Glorb_pic::pic_arr.at(1));
        hero->x = Game_rest_page_mc::glorb_x;
        hero->y = Game_rest_page_mc::ground_y - hero->height();
        page->add_child(hero);
        hub = std::make_unique<Game_glorb_info_mc>();
        page->add_child(hub->root());
        stage.step(2);
        EXPECT_TRUE(stage.tap(hub->btn_setting.get()));
        auto* m = dynamic_cast<Game_setting_mc*>(hub->child_mc);
        EXPECT_TRUE(m);
        return *m;
    }
    void to_end() { stage.drag({360, 1000}, {360, -3000}, 8); }
    void TearDown() override {
        hub.reset();
        Settings_test::TearDown();
    }
    std::unique_ptr<Game_glorb_info_mc> hub;
};

TEST_F(Settings_pictures, EveryPageInBothLanguages) {
    for (const char* lang : {"zh", "en"}) {
        const std::string s = std::string("_") + lang;
        auto begin = [&](bool seen) -> Game_setting_mc* {
            hub.reset();
            restart(lang == std::string("zh") ? 1 : 2);
            Main::new_event_arr.assign(18, seen ? 1 : 0);
            Main::new_event_arr[2] = Main::new_event_arr[14] = 1;  // the hub's own scenes
            Main::sp_event_arr[1] = 1;
            return &menu_over_hub();
        };
        // The menu, and scene 1 over it at its first line and where it points at the cloud.
        {
            begin(true);
            stage.step();
            shot("menu" + s);
        }
        {
            begin(false);
            stage.step(2);
            ASSERT_EQ(scene_playing(), 1);
            shot("menu_scene_1" + s, whole);
            for (int i = 0; i < 3; ++i) {
                stage.tap_at({360, 300});
                stage.step();
            }
            shot("menu_scene_1_cloud" + s, whole);
        }
        // Each page as its icon opens it; the long ones also at their end.
        const struct {
            const char* icon;
            const char* name;
            bool scrolls;
        } pages[] = {
            {"setting_lang", "lang", false},        {"setting_music", "volume", false},
            {"setting_author", "contact", true},    {"setting_resource", "credits", false},
            {"setting_history", "history", true},   {"setting_tutorial", "tutorials", false},
        };
        for (const auto& p : pages) {
            auto m = begin(true);
            Main::new_event_arr[9] = 0;  // one grey item on the tutorials page
            ASSERT_TRUE(stage.tap_pic(p.icon)) << p.name;
            stage.step(3);
            if (m->Loading_tutorial_mc) {
                auto& t = *m->Loading_tutorial_mc;
                stage.tap(t.items[1].label->info_text.get());
                stage.tap(t.items[4].label->info_text.get());
            }
            shot(std::string(p.name) + s);
            if (!p.scrolls) continue;
            to_end();
            shot(std::string(p.name) + "_end" + s);
        }
        // The tutorials page's own scene on a first visit.
        {
            begin(true);
            Main::new_event_arr[13] = 0;
            ASSERT_TRUE(stage.tap_pic("setting_tutorial"));
            stage.step(2);
            ASSERT_EQ(scene_playing(), 13);
            shot("tutorials_scene_13" + s, whole);
        }
        // The consent on the way to the cloud, at its start and scrolled to its link; then the
        // cloud page behind it.
        {
            auto m = begin(true);
            ASSERT_TRUE(stage.tap_pic("setting_cloud"));
            stage.step();
            shot("consent" + s, whole);
            stage.drag({360, 500}, {360, -2000}, 6);
            shot("consent_end" + s, whole);
            ASSERT_TRUE(stage.tap(m->Loading_private_mc->agree_text.get()));
            stage.step(2);
            ASSERT_TRUE(m->Loading_cloud_mc);
            shot("cloud" + s);
        }
    }
}

}  // namespace
