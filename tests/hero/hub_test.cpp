// The resting hub: its gate, the scene it starts, the figures and pictures of its board, the gem
// ad chest, the calendar badge and what it recomputes after each screen it opens.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/data.h"
#include "core/lang.h"
#include "core/main.h"
#include "core/verify.h"
#include "hero/game_glorb_info_mc.h"
#include "hero_fixture.h"
#include "model/enemy.h"
#include "model/eq.h"
#include "model/game_run_flags.h"
#include "model/game_time.h"
#include "model/glorb.h"
#include "model/shop.h"
#include "core/sud.h"
#include "online/login_mc.h"
#include "platform/render.h"
#include "platform/sound.h"
#include "settings/game_setting_mc.h"
#include "tests/support/world.h"

namespace {

using Strings = std::vector<std::string>;

void hold(int32_t& v, int32_t& check, int32_t value) {
    v = value;
    check = core::verify_code(value);
}

c_eq stone(int32_t kind, int32_t no, int32_t lv, int32_t num, double pic) {
    c_eq e;
    e.idd = kind;
    e.no = no;
    e.lv = lv;
    e.num = num;
    e.pic = pic;
    e.effect_arr = {0};
    e.effect_lv_arr = {0};
    e.effect_num_arr = {0};
    return e;
}

class Hub_test : public Hero_screen_test {
protected:
    void TearDown() override {
        hub.reset();
        Hero_screen_test::TearDown();
    }
    Game_glorb_info_mc& open_hub() {
        hub.reset();
        hub = open<Game_glorb_info_mc>();
        return *hub;
    }
    // New popups on a running pump: whatever scene or note the case before left goes.
    void fresh_popups() {
        host->remove_all_children();
        Game_run_popups::reset_popups();
        Game_run_popups::popup_pump.start(host);
        Main::msg_on = false;
    }
    std::unique_ptr<Game_glorb_info_mc> hub;
};

// What a tap on each control opens, by a text or picture only that screen shows.
struct Control {
    const char* name;
    bool by_pic;
    const char* what;      // the control, by text or picture
    bool gated;
    const char* opens;     // a text or a picture of the screen it opens
};
const Control controls[] = {
    {"AP", false, "AP", true, "Lv Up + 3"},
    {"ATK slot", true, "eq_1_under", true, "Sell all"},
    {"DEF slot", true, "eq_2_under", true, "Sell all"},
    {"HP slot", true, "eq_3_under", true, "Sell all"},
    {"Transform", true, "glorb_transform", true, "1"},  // the page number
    {"Skill", false, "Skill", true, "Evo skills"},
    {"Rebirth", false, "Rebirth", true, "Rebirth"},
    {"Evolve", true, "evo_ok", false, "Evolve"},
    {"settings", true, "btn_func_setting", false, "setting_lang"},
    {"calendar", true, "calendar", false, "Daily Sign In"},
};

bool tap(test_support::Test_stage& stage, const Control& c) {
    return c.by_pic ? stage.tap_pic(c.what) : stage.tap_text(c.what);
}

TEST_F(Hub_test, ClosedHubAnswersEveryGatedControlWithSceneThreeAndNothingElse) {
    for (const auto& c : controls) {
        if (!c.gated) continue;
        SCOPED_TRACE(c.name);
        Main::new_event_arr.assign(18, 1);
        open_hub();
        stage.effects();
        ASSERT_TRUE(tap(stage, c)) << testing::PrintToString(stage.texts());
        stage.step();
        EXPECT_EQ(scene_playing(), 3);
        EXPECT_EQ(stage.effects(), Strings{}) << "no sound of its own";
        EXPECT_FALSE(stage.pic("btn_cancel_x_big"));
        EXPECT_FALSE(hub->child_open());
        EXPECT_TRUE(hub->check_open_yn) << "the guard reopens at once";
        EXPECT_EQ(Main::new_event_arr[3], 1) << "its seen flag is neither read nor cleared";
        fresh_popups();  // the scene put away
    }
    // Battle too: the hub stays.
    open_hub();
    ASSERT_TRUE(stage.tap_text("Battle"));
    stage.step();
    EXPECT_EQ(scene_playing(), 3);
    EXPECT_EQ(hub->fun_on, 1);
}

TEST_F(Hub_test, EachControlOpensItsScreenWithTheOkSoundAndTheBoardComesBackAfterIt) {
    played();
    for (const auto& c : controls) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) == "Evolve") Main::sp_event_arr[1] = 0;  // open before the gate
        open_hub();
        stage.effects();
        ASSERT_TRUE(tap(stage, c));
        stage.step();
        EXPECT_EQ(stage.effects(), Strings{"sud_ok"});
        EXPECT_TRUE(stage.text(c.opens) || stage.pic(c.opens)) << testing::PrintToString(stage.texts());
        EXPECT_TRUE(hub->child_open());
        const bool calendar = std::string(c.name) == "calendar";
        EXPECT_EQ(stage.text("Evolution: 0") != nullptr, calendar) << "the board is down but for the calendar";
        if (calendar) {
            ASSERT_TRUE(stage.tap_text(Lang::text_sign_in));
        } else {
            ASSERT_TRUE(stage.tap_pic("btn_cancel_x_big"));
        }
        stage.step();
        EXPECT_FALSE(hub->child_open());
        EXPECT_TRUE(stage.text("Evolution: 0"));
        EXPECT_TRUE(hub->check_open_yn);
        EXPECT_EQ(Main::sp_event_arr[1], 1);
    }
}

TEST_F(Hub_test, BattleEndsTheHubWithItsGuardClosed) {
    played();
    open_hub();
    stage.effects();
    ASSERT_TRUE(stage.tap_text("Battle"));
    EXPECT_EQ(hub->fun_on, 2);
    EXPECT_FALSE(hub->check_open_yn);
    EXPECT_EQ(stage.effects(), Strings{"sud_ok"});
    EXPECT_FALSE(stage.text("HP: 3000"));
    EXPECT_FALSE(stage.pic("calendar"));
}

TEST_F(Hub_test, OneOfScenesTwoFourteenAndTwelveStartsPerHub) {
    const struct {
        const char* name;
        int32_t seen_2, seen_14, seen_12, enemy_lv;
        bool msg_on;
        int32_t scene;
    } cases[] = {
        {"new game", 0, 0, 0, 1, false, 2},
        {"new game, scene 12 due too", 0, 0, 0, 80, false, 2},
        {"after scene 2", 1, 0, 0, 80, false, 14},
        {"after 14, enemy level 50", 1, 1, 0, 50, false, 0},
        {"after 14, enemy level 51", 1, 1, 0, 51, false, 12},
        {"all seen", 1, 1, 1, 80, false, 0},
        {"a scene already playing", 0, 0, 0, 1, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hub.reset();
        fresh_popups();
        Main::new_event_arr.assign(18, 0);
        Main::new_event_arr[2] = c.seen_2;
        Main::new_event_arr[14] = c.seen_14;
        Main::new_event_arr[12] = c.seen_12;
        Enemy::set_enemy_lv(c.enemy_lv);
        Main::msg_on = c.msg_on;
        EXPECT_EQ(Game_glorb_info_mc::first_scene(), c.scene);
        open_hub();
        stage.step();
        EXPECT_EQ(scene_playing(), c.scene);
        EXPECT_EQ(Main::msg_on, c.scene != 0 || c.msg_on);
    }
}

TEST_F(Hub_test, FiguresOfTheBoard) {
    played();
    const struct {
        const char* name;
        double expp;
        int32_t lv, max_lv, tier;
        Strings texts;
    } cases[] = {
        {"new hero", 0, 1, 40, 0, {"HP: 3000", "ATK: 300", "DEF: 300", "Exp: 0/200", "Lv: 1/40", "Evolution: 0"}},
        {"short forms", 12345, 9, 40, 0, {"Exp: 12K/16K", "Lv: 9/40"}},
        {"below 10,000 in full", 9999, 9, 40, 0, {"Exp: 9999/16K"}},
        {"at the cap", 500, 40, 40, 2, {"Exp: --", "Lv: 40/40", "Evolution: 2"}},
        {"past 2^31 stays positive", 3e9, 120, 200, 5, {"Exp: 3000M/2880K"}},
        {"a full store of experience", 999999999999, 499, 500, 10, {"Exp: 999999M/49M"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& g = Glorb::glorb;
        g.expp = c.expp;
        g.expp_verify = core::verify_code(c.expp);
        hold(g.lv, g.lv_verify, c.lv);
        hold(g.max_lv, g.max_lv_verify, c.max_lv);
        hold(g.tier, g.tier_verify, c.tier);
        open_hub();
        for (const auto& t : c.texts) EXPECT_TRUE(stage.text(t)) << t << testing::PrintToString(stage.texts());
    }
}

TEST_F(Hub_test, LevelUpsRewriteTheFiguresOnTheNextFrame) {
    played();
    open_hub();
    Glorb::add_exp(200);
    Glorb::lv_up();  // sets abi_text_change_yn
    EXPECT_TRUE(stage.text("Lv: 1/40"));
    stage.step();
    EXPECT_FALSE(Game_run_flags::abi_text_change_yn);
    EXPECT_TRUE(stage.text("Lv: 2/40"));
    EXPECT_TRUE(stage.text("3"));  // the AP count beside its button
}

TEST_F(Hub_test, StoneSlotsShowTheEquippedStoneOrTheEmptySlot) {
    played();
    const struct {
        const char* name;
        int32_t serial;
        Strings pics;
        const char* lv;  // the level text on the slot, "" for none
        const char* atk;
    } cases[] = {
        {"none equipped", 0, {"eq_1_under"}, "", "ATK: 300"},
        {"the first match of its serial", 4, {"eq_1_2"}, "17", "ATK: 340"},
        {"a serial no stone has", 9, {"eq_1_under"}, "", "ATK: 300"},
        {"a picture number outside the table", 5, {"eq_1_1"}, "3", "ATK: 301"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Eq::eq_1_arr = {stone(1, 9, 99, 999, 1), stone(1, 4, 17, 40, 2), stone(1, 4, 18, 50, 3), stone(1, 5, 3, 1, 7)};
        Glorb::glorb.eq_1 = c.serial;
        open_hub();
        for (const auto& p : c.pics) EXPECT_TRUE(stage.pic(p)) << p;
        EXPECT_TRUE(stage.pic("eq_2_under"));
        EXPECT_TRUE(stage.pic("eq_3_under"));
        EXPECT_EQ(hub->slot_lv_arr[1] ? hub->slot_lv_arr[1]->str : "", c.lv);
        EXPECT_TRUE(stage.text(c.atk)) << testing::PrintToString(stage.texts());
    }
}

// Worn stones of every level width keep their level on their frame, clear of its rim; a picture
// of the board with them and a new form is kept beside the build.
TEST_F(Hub_test, WornStonesShowTheirLevelInsideTheirFrame) {
    played();
    for (int32_t lv : {1, 45, 250}) {
        Eq::create_eq_1(lv);
        Eq::create_eq_2(lv);
        Eq::create_eq_3(lv);
    }
    Glorb::glorb.eq_1 = Eq::eq_1_arr[1].no;
    Glorb::glorb.eq_2 = Eq::eq_2_arr[2].no;
    Glorb::glorb.eq_3 = Eq::eq_3_arr[3].no;
    Glorb::glorb_type_open_yn_arr[2] = true;
    auto backdrop = plat::Bitmap::create("bg_rest_1");
    auto menu = plat::Bitmap::create("board_menu");
    menu->y = 700;
    page->add_child(backdrop);
    page->add_child(menu);
    open_hub();
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(hub->slot_lv_arr[k]);
        const auto& frame = *hub->slot_arr[k];
        const auto& l = *hub->slot_lv_arr[k];
        const double text_left = l.x + l.info_text->width() - l.info_text->text_width();
        EXPECT_GE(text_left, 6) << l.str;
        EXPECT_LE(l.x + l.info_text->width(), frame.btn_pic->width() - 6);
        EXPECT_LE(l.y + l.info_text->text_height(), frame.btn_pic->height());
    }
    EXPECT_TRUE(stage.pic("mark_new"));
    const auto dir = std::filesystem::path(GLORB_BINARY_DIR) / "screens" / "hub";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(plat::save_screenshot((dir / "hub_stones_en.png").string()));
}

TEST_F(Hub_test, EvolvePictureAndTransformBadge) {
    played();
    const struct {
        const char* name;
        int32_t lv, tier;
        const char* evo;
    } evo_cases[] = {
        {"tier 0 at level 1", 1, 0, "evo_ok"},
        {"tier 1 at level 19", 19, 1, "evo"},
        {"tier 1 at level 20", 20, 1, "evo_ok"},
        {"tier 10 whatever the level", 400, 10, "evo"},
    };
    for (const auto& c : evo_cases) {
        SCOPED_TRACE(c.name);
        hold(Glorb::glorb.lv, Glorb::glorb.lv_verify, c.lv);
        hold(Glorb::glorb.tier, Glorb::glorb.tier_verify, c.tier);
        open_hub();
        EXPECT_TRUE(stage.pic(c.evo));
        EXPECT_FALSE(stage.pic(std::string(c.evo) == "evo" ? "evo_ok" : "evo"));
    }
    const struct {
        const char* name;
        int32_t form;
        bool open, fresh, badge;
    } form_cases[] = {
        {"new game", 0, false, false, false},
        {"form 3 unlocked and new", 3, true, true, true},
        {"form 15 unlocked and new", 15, true, true, true},
        {"form 3 unlocked, viewed", 3, true, false, false},
        {"form 3 new but locked", 3, false, true, false},
        {"form 1 is never new", 1, true, true, false},
    };
    for (const auto& c : form_cases) {
        SCOPED_TRACE(c.name);
        Glorb::init_vars();
        if (c.form) {
            Glorb::glorb_type_open_yn_arr[size_t(c.form)] = c.open;
            Glorb::glorb_type_open_new_yn_arr[size_t(c.form)] = c.fresh;
        }
        open_hub();
        EXPECT_EQ(stage.pic("mark_new") != nullptr, c.badge);
    }
}

TEST_F(Hub_test, GemAdChestAtItsBoundaries) {
    played();
    const double now = clock_start;
    const double yesterday = (double(today()) - 1) * 86400 + 3600;
    const struct {
        const char* name;
        bool ready;
        double watched, last;
        bool shown;
    } cases[] = {
        {"three watched, none for an hour", true, 3, now - 3600, true},
        {"four watched today", true, 4, now - 3600, false},
        {"599 s after the last", true, 1, now - 599, false},
        {"600 s after the last", true, 1, now - 600, true},
        {"no ad loaded", false, 0, 0, false},
        {"four watched yesterday: a new day", true, 4, yesterday, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Main::ad_ready_yn = c.ready;
        Game_time::ad_time_arr[1] = c.watched;
        Game_time::ad_time_arr[2] = c.last;
        open_hub();
        EXPECT_EQ(hub->show_ad_btn_yn, c.shown);
        EXPECT_EQ(stage.pic("ad_chest_red") != nullptr, c.shown);
        EXPECT_EQ(hub->ad_type, c.shown ? 1 : 0);
    }
    // Decided at each board only: an ad that loads later shows after the next screen.
    Main::ad_ready_yn = false;
    Game_time::ad_time_arr[1] = 0;
    open_hub();
    EXPECT_FALSE(stage.pic("ad_chest_red"));
    Main::ad_ready_yn = true;
    stage.step(40);
    EXPECT_FALSE(stage.pic("ad_chest_red"));
    ASSERT_TRUE(stage.tap_text("AP"));
    stage.step();
    ASSERT_TRUE(stage.tap_pic("btn_cancel_x_big"));
    stage.step();
    EXPECT_TRUE(stage.pic("ad_chest_red"));
}

// While the ad plays nothing on the hub answers, so the end of the ad always finds the hub to
// restore the sound; afterwards the resume-time flag is back and the hub answers again.
TEST_F(Hub_test, AnAdFromTheChestKeepsTheHubClosedUntilItHasEndedAndRestoresTheSound) {
    played();
    const struct {
        const char* name;
        int32_t consent;
        plat::Ad_report::Kind end;
        int32_t gems;
    } cases[] = {
        {"consent given, watched", 1, plat::Ad_report::Kind::reward, 2150},
        {"consent asked first, watched", 0, plat::Ad_report::Kind::reward, 2150},
        {"consent given, the ad fails", 1, plat::Ad_report::Kind::failed, 2000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Shop::init_vars();
        Game_time::ad_time_arr.assign(10, 0);
        Game_time::ad_time_arr[9] = c.consent;
        Main::ad_ready_yn = true;
        Main::check_time_event_yn = true;
        open_hub();
        const int shows = ads->shows;
        ASSERT_TRUE(stage.tap_pic("treasure_ad"));
        stage.step();
        if (c.consent != 1) {
            ASSERT_TRUE(stage.tap_text_containing(Lang::text_private_notice_7.substr(0, 4)));
            stage.step();
        }
        ASSERT_EQ(ads->shows, shows + 1);
        EXPECT_FALSE(stage.pic("ad_chest_red")) << "the chest goes as the ad starts";
        EXPECT_FALSE(Main::check_time_event_yn);
        EXPECT_EQ(Sud::vocontrol_music_tran.volume, 0);
        // The device's ad covers nothing of the stage here: the hub's own guard must hold.
        stage.tap_text("AP");
        stage.tap_text("Battle");
        stage.tap_pic("btn_func_setting");
        stage.step(2);
        EXPECT_FALSE(stage.pic("btn_cancel_x_big")) << "no screen opened during the ad";
        EXPECT_EQ(hub->fun_on, 1);

        ads->report(c.end);
        if (c.end != plat::Ad_report::Kind::failed) ads->report(plat::Ad_report::Kind::closed);
        ASSERT_TRUE(run_until([&] { return !hub->child_open(); }, 200));
        EXPECT_TRUE(Main::check_time_event_yn);
        EXPECT_GT(Sud::vocontrol_music_tran.volume, 0);
        EXPECT_GT(Sud::vocontrol_sound_tran.volume, 0);
        EXPECT_TRUE(hub->check_open_yn);
        EXPECT_FALSE(stage.pic("ad_chest_red")) << "back only with a later board";
        EXPECT_EQ(Shop::gem_num, c.gems);
        fresh_popups();  // the reward's note put away
    }
}

TEST_F(Hub_test, RefusedConsentKeepsTheChestAndAsksAgain) {
    played();
    Main::ad_ready_yn = true;
    open_hub();
    ASSERT_TRUE(stage.tap_pic("treasure_ad"));
    stage.step();
    ASSERT_TRUE(stage.tap_text_containing(Lang::text_private_notice_8.substr(0, 4)));
    stage.step();
    EXPECT_EQ(ads->shows, 0);
    EXPECT_TRUE(hub->check_open_yn);
    EXPECT_TRUE(Main::check_time_event_yn);
    ASSERT_TRUE(stage.tap_pic("treasure_ad")) << "the chest stays";
    stage.step();
    EXPECT_TRUE(stage.text_containing(Lang::text_private_notice_7.substr(0, 4)));
}

TEST_F(Hub_test, CalendarBadgeFollowsTheSignInOfTheGameDay) {
    played();
    const struct {
        const char* name;
        int64_t last_day_from_today;
        bool badge;
    } cases[] = {
        {"never signed in", -1000000, true},
        {"yesterday", -1, true},
        {"today", 0, false},
        {"a day later than today", 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Game_time::login_date_arr = {0, int32_t(today() + c.last_day_from_today), 3};
        if (c.last_day_from_today == -1000000) Game_time::login_date_arr = {0, 0, 0};
        open_hub();
        EXPECT_EQ(stage.pic("mark_hint") != nullptr, c.badge);
    }
    // Signed in: the badge goes as the calendar closes, on the board that stayed up.
    Game_time::login_date_arr = {0, 0, 0};
    open_hub();
    const auto* hp = hub->figures.hp.get();
    ASSERT_TRUE(stage.tap_pic("calendar"));
    stage.step();
    ASSERT_TRUE(stage.tap_text(Lang::text_sign_in));
    stage.step();
    EXPECT_FALSE(stage.pic("mark_hint"));
    EXPECT_EQ(hub->figures.hp.get(), hp) << "no rebuild";
    // Across the game day's turn the next hub shows it again.
    set_clock((double(today()) + 1) * 86400);
    open_hub();
    EXPECT_TRUE(stage.pic("mark_hint"));
}

TEST_F(Hub_test, FirstVisitToTheEvolutionScreenOpensTheHubAndPlaysSceneFiveOnce) {
    Main::new_event_arr.assign(18, 1);
    Main::new_event_arr[5] = 0;
    open_hub();
    ASSERT_TRUE(stage.tap_pic("evo_ok"));
    stage.step();
    EXPECT_EQ(Main::sp_event_arr[1], 1);
    ASSERT_TRUE(stage.tap_pic("btn_cancel_x_big"));
    stage.step();
    EXPECT_EQ(scene_playing(), 5);
    EXPECT_TRUE(stage.text("HP: 3000")) << "over the new board";
    // Played to its end, the scene does not come again.
    for (int i = 0; i < 10 && scene_playing(); ++i) {
        stage.tap_at({360, 560});
        stage.step(2);
    }
    EXPECT_EQ(Main::new_event_arr[5], 1);
    ASSERT_TRUE(stage.tap_pic("evo_ok"));
    stage.step();
    ASSERT_TRUE(stage.tap_pic("btn_cancel_x_big"));
    stage.step();
    EXPECT_EQ(scene_playing(), 0);
    ASSERT_TRUE(stage.tap_text("Battle")) << "open now";
    EXPECT_EQ(hub->fun_on, 2);
}

// Each screen's return recomputes the sums it may have changed, and only those; after a cloud
// download the rest page is also told to show the downloaded form.
TEST_F(Hub_test, ScreensRecomputeTheBonusSumsTheyMayHaveChanged) {
    played();
    const struct {
        const char* name;
        bool by_pic;
        const char* control;
        bool download;  // the settings menu reports a cloud download
        bool form, stones, skills;
        bool picture;  // change_glorb_yn set for the rest page
    } cases[] = {
        {"AP", false, "AP", false, false, false, false, false},
        {"ATK stones", true, "eq_1_under", false, false, true, false, false},
        {"evolution", true, "evo_ok", false, false, false, true, false},
        {"forms", true, "glorb_transform", false, true, false, false, false},
        {"skill menu", false, "Skill", false, false, false, false, false},
        {"rebirth", false, "Rebirth", false, true, true, true, false},
        {"settings", true, "btn_func_setting", false, false, false, false, false},
        {"settings after a cloud download", true, "btn_func_setting", true, true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Glorb::init_vars();
        Eq::init_vars();
        Glorb::re_count_abi_bonus_glorb();
        Glorb::re_count_abi_bonus_eq();
        Glorb::re_count_abi_bonus_skill();
        open_hub();
        ASSERT_TRUE(c.by_pic ? stage.tap_pic(c.control) : stage.tap_text(c.control));
        stage.step();
        Game_run_flags::change_glorb_yn = false;
        // While the screen is open the state changes under the hub, as a download would.
        Glorb::glorb.typee = 5;                                        // shield +100 %
        Eq::eq_1_arr = {stone(1, 0, 1, 0, 1), stone(1, 1, 1, 100, 1)};  // ATK +100
        Glorb::glorb.eq_1 = 1;
        c_skill s;
        s.idd = 80;  // ATK percent
        s.verifyy = core::verify_code(80);
        s.active_yn = true;
        Glorb::glorb.skill_arr.push_back(s);
        if (c.download) static_cast<Game_setting_mc*>(hub->child_mc)->download_refresh_yn = true;
        ASSERT_TRUE(stage.tap_pic("btn_cancel_x_big"));
        stage.step();
        EXPECT_EQ(Glorb::glorb_shield_multi_bonus != 0, c.form);
        EXPECT_EQ(Glorb::eq_atk_num != 0, c.stones);
        EXPECT_EQ(Glorb::skill_atk_multi_bonus != 0, c.skills);
        EXPECT_EQ(Game_run_flags::change_glorb_yn, c.picture);
    }
}

}  // namespace
