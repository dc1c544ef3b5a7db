// Pictures of the battle page for a person to look at, in both languages: the panel with the
// experience-ad chest over a fight in progress, and with the experience buff running in the
// arena's corner. Saved beside the build in screens/game_loop/.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/lang.h"
#include "core/pic_loaders.h"
#include "game/game_pages.h"
#include "model/buff.h"
#include "model/game_time.h"
#include "platform/render.h"
#include "tests/support/stage.h"
#include "ui/game_run_popups.h"

namespace {

TEST(Battle_page_pictures, ChestAndBuffInBothLanguages) {
    const struct {
        int lang;
        const char* suffix;
    } langs[] = {{1, "zh"}, {2, "en"}};
    const struct {
        const char* name;
        bool ad_ready;
        int32_t buff_sec;
    } sheets[] = {{"chest", true, 0}, {"buff", false, 431}};
    const std::filesystem::path dir = std::filesystem::path(GLORB_BINARY_DIR) / "screens" / "game_loop";
    std::filesystem::create_directories(dir);
    for (const auto& l : langs) {
        for (const auto& s : sheets) {
            SCOPED_TRACE(std::string(s.name) + "_" + l.suffix);
            test_support::reset_world(l.lang);
            if (Glorb_pic::pic_arr.empty()) Glorb_pic{};
            if (Eq_1_pic::pic_arr.empty()) Eq_1_pic{}, Eq_2_pic{}, Eq_3_pic{};
            if (Enemy_idle_pic::pic_arr.empty()) Enemy_idle_pic{}, Enemy_attack_pic{};
            Main::new_event_arr.assign(18, 1);
            Game_time::now_bg_type = 2;  // after a rest page, as every battle page finds it
            Main::ad_ready_yn = s.ad_ready;
            if (s.buff_sec > 0) {
                Buff::add_buff_ad_exp(50);
                Buff::add_buff_ad_exp_duration(s.buff_sec);
            }
            test_support::Test_stage stage;
            {
                Game_battle_page_mc page;
                stage.add(page.root());
                stage.step(40);  // the enemy in place and a first blow or two
                EXPECT_EQ(stage.pic("ad_chest_blue") != nullptr, s.ad_ready);
                EXPECT_EQ(stage.pic("buff_ad_exp") != nullptr, s.buff_sec > 0);
                const std::string png = (dir / (std::string("panel_") + s.name + "_" + l.suffix + ".png")).string();
                EXPECT_TRUE(plat::save_screenshot(png));
            }
            test_support::reset_world(0);
        }
    }
}

}  // namespace
