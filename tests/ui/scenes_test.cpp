// The tutorial scene player: a scene line by line, its speakers and arrows, the seen flag saved
// only after the last tap, and every line of both language files on its band.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/lang.h"
#include "core/main.h"
#include "core/pic_loaders.h"
#include "model/game_run_flags.h"
#include "model/game_time.h"
#include "model/glorb.h"
#include "platform/files.h"
#include "platform/xml_reader.h"
#include "tests/support/stage.h"
#include "ui/message_many.h"

namespace {

using namespace plat;

// Holds a scene player in the pump's slot and a host for it on the stage. A test starts a scene,
// which runs the pump once, taps through its lines, and runs the pump again to take the player
// off. The pump does not run by itself, so the state after the last tap can be examined first.
class Scenes_test : public test_support::Stage_test {
protected:
    Scenes_test() : Stage_test(2) {}
    // Runs once before the first test of the suite. The objects are gone when it returns. The
    // tests use the static picture tables of both classes.
    static void SetUpTestSuite() {
        Glorb_pic hero_pics;
        Devil_girl_pic guide_pics;
    }
    void SetUp() override {
        Stage_test::SetUp();
        stage.add(host);
        player->init_vars();
        pump.Msg_many = player;
    }
    // Starts scene n as a guarded starter does and lets the pump show it.
    void start(int n) {
        // The starter takes this lock, and the player gives it back when the scene ends or has no
        // lines.
        Main::msg_on = true;
        player->show_message(n);
        pump.run(*host);
    }
    // Taps until the scene has ended, measuring each line; gives the lines seen.
    int play_through(const std::function<void()>& each_line = {}) {
        int seen = 0;
        // The limit of 100 ends the loop if a scene never does. Otherwise the last tap sets msg_on
        // to 3, and the player stays on the host until the pump runs.
        while (player->msg_on == 2 && seen < 100) {
            ++seen;
            // Called before the tap, so it sees the line that is about to be left. An empty
            // function is skipped.
            if (each_line) each_line();
            stage.tap_at({360, 1200});
        }
        return seen;
    }
    // Reads the stored slot and not the array in memory, which tells a saved flag from one that is
    // merely set. An absent or too short array counts as not seen.
    int seen_flag_saved(int n) const {
        const Value* v = test_support::slot(0).get("new_event_arr");
        return v && size_t(n) < v->array().size() ? v->array()[size_t(n)].as_int() : 0;
    }

    Container_ptr host = Container::create();
    std::shared_ptr<Message_many> player = Message_many::create();
    ui::Popup_pump pump;
};

TEST_F(Scenes_test, SceneLineByLineWithItsSpeakersAndArrows) {
    // The background type picks the guide's picture and the form picks the hero's, so the checks
    // below expect entries 2 and 4 of their tables.
    Game_time::now_bg_type = 2;
    Glorb::glorb.typee = 4;
    start(5);  // G H G G G, the arrow on Skill for lines 3-4 and on Battle for 5
    ASSERT_EQ(player->msg_on, 2);
    EXPECT_TRUE(stage.effects().empty()) << "no sound at the start";
    // An empty arrow means that the line must show none.
    const struct {
        bool hero;
        std::optional<Point> arrow;
    } lines[] = {{false, {}},
                 {true, {}},
                 {false, Point{330, 1136}},
                 {false, Point{330, 1136}},
                 {false, Point{114, 1136}}};
    // Lines count from 1 as msg_line does, while the table above counts from 0.
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        const auto& want = lines[k - 1];
        EXPECT_EQ(player->msg_line, k);
        EXPECT_EQ(player->line_text->text(), Lang::text_new_arr[5][size_t(k)]);
        ASSERT_NE(player->speaker_pic, nullptr);
        if (want.hero) {
            EXPECT_EQ(player->speaker_pic->image, Glorb_pic::pic_arr[4]);
            EXPECT_EQ(player->speaker_pic->x, 20);
            // The hero is placed by the lower edge, at 424, so the top depends on the picture's
            // height. The guide has a fixed top left corner.
            EXPECT_EQ(player->speaker_pic->y + player->speaker_pic->height(), 444 - 20);
        } else {
            EXPECT_EQ(player->speaker_pic->image, Devil_girl_pic::pic_arr[2]);
            EXPECT_EQ(player->speaker_pic->x, 240);
            EXPECT_EQ(player->speaker_pic->y, 50);
        }
        if (want.arrow) {
            ASSERT_NE(player->arrow, nullptr);
            EXPECT_EQ(player->arrow->x, want.arrow->x);
            EXPECT_EQ(player->arrow->y, want.arrow->y);
        } else {
            EXPECT_EQ(player->arrow, nullptr);
        }
        EXPECT_EQ(Main::new_event_arr[5], 0);
        EXPECT_EQ(seen_flag_saved(5), 0) << "not saved before the last tap";
        EXPECT_TRUE(Main::msg_on);
        // Any point of the stage advances exactly one line.
        const Point taps[] = {{5, 5}, {360, 600}, {300, 200}, {700, 1270}, {360, 560}};
        stage.tap_at(taps[k - 1]);
        EXPECT_EQ(stage.effects(), std::vector<std::string>{"sud_ok"});
    }
    // All of this hangs on the fifth tap: the flag in memory, the flag in the slot, the lock given
    // back and the content removed.
    EXPECT_EQ(player->msg_on, 3);
    EXPECT_EQ(Main::new_event_arr[5], 1);
    EXPECT_EQ(seen_flag_saved(5), 1);
    EXPECT_GE(test_support::slot(0).flushes, 1);
    EXPECT_FALSE(Main::msg_on);
    EXPECT_EQ(player->num_children(), 0);
    pump.run(*host);
    EXPECT_EQ(player->msg_on, 0);
    EXPECT_FALSE(player->on_stage());
}

TEST_F(Scenes_test, CoverKeepsTheScreenBeneathFromTaps) {
    auto page = Shape::create();
    page->add_rect(0, 0, 720, 1280, 0x223344);
    int page_taps = 0;
    // Index 0 puts the page below the player.
    host->add_child_at(page, 0);
    Subscription s = page->on_tap([&](Pointer_event&) { ++page_taps; });
    start(3);
    stage.tap_at({630, 1060});  // on the evolution button the arrow marks
    EXPECT_EQ(page_taps, 0);
    // This scene has a single line, so the one tap also ends it.
    EXPECT_EQ(player->msg_on, 3);
}

TEST_F(Scenes_test, GuidePortraitFixedAtTheStartHeroFormReadEachLine) {
    Game_time::now_bg_type = 1;
    start(9);  // H G G G H G
    // Changed after the start: the guide must keep picture 1 for the whole scene, and the hero's
    // line already on show must not change either.
    Game_time::now_bg_type = 2;
    Glorb::glorb.typee = 2;
    EXPECT_EQ(player->speaker_pic->image, Glorb_pic::pic_arr[1]) << "the form of line 1";
    std::vector<Image_ptr> shown;
    play_through([&] {
        shown.push_back(player->speaker_pic->image);
        Glorb::glorb.typee = 7;
    });
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(shown[1], Devil_girl_pic::pic_arr[1]);
    EXPECT_EQ(shown[5], Devil_girl_pic::pic_arr[1]);
    EXPECT_EQ(shown[4], Glorb_pic::pic_arr[7]) << "the form at line 5";
}

TEST_F(Scenes_test, FormOutsideTheTableShowsTheFirstForm) {
    // Only 15 lies within the table and keeps its own picture. 0 and -3 are below its first form,
    // 16 and 1000 above its last, and all four fall back to 1.
    for (int form : {0, -3, 16, 1000, 15}) {
        SCOPED_TRACE(form);
        Glorb::glorb.typee = form;
        start(7);  // the hero speaks line 1
        ASSERT_NE(player->speaker_pic, nullptr);
        EXPECT_EQ(player->speaker_pic->image, Glorb_pic::pic_arr[form == 15 ? 15 : 1]);
        // The scene has to end before the next form can be tried, since a request during a scene
        // is ignored.
        play_through();
        pump.run(*host);
    }
}

TEST_F(Scenes_test, OnlyScenesSixAndSeventeenResumeTheBattle) {
    const struct {
        int scene;
        bool paused_after;
    } cases[] = {{6, false}, {17, false}, {7, true}, {2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        // Set anew for each scene, because the scenes that resume the battle clear it.
        Game_run_flags::battle_pause_yn = true;
        start(c.scene);
        // The pause must hold on every line, so only the last tap may lift it.
        const int lines = play_through([&] { EXPECT_TRUE(Game_run_flags::battle_pause_yn); });
        // Entry 0 of a scene's speakers belongs to no line, which is why the size is one more than
        // the number of lines.
        EXPECT_EQ(lines, int(player->who_talk_arr[size_t(c.scene)].size()) - 1);
        EXPECT_EQ(Game_run_flags::battle_pause_yn, c.paused_after);
        pump.run(*host);
    }
}

TEST_F(Scenes_test, SceneWithoutLinesStartsNothing) {
    // 15 and 16 have no lines, and 0 and -1 lie below the first scene. The number has to be
    // checked before it is used as an index, as -1 would become a huge one.
    for (int n : {15, 16, 0, 18, -1}) {
        SCOPED_TRACE(n);
        start(n);
        EXPECT_EQ(player->msg_on, 0);
        EXPECT_EQ(player->num_children(), 0);
        EXPECT_TRUE(stage.effects().empty());
        EXPECT_FALSE(Main::msg_on) << "the lock is given back: later scenes still play";
        EXPECT_FALSE(test_support::slot(0).wrote("new_event_arr"));
    }
    // A scene with lines still starts after all the refused ones.
    start(3);
    EXPECT_EQ(player->msg_on, 2);
}

TEST_F(Scenes_test, SecondRequestWhilePendingIsIgnored) {
    Main::msg_on = true;
    player->show_message(4);
    player->show_message(11);  // before the pump ran
    pump.run(*host);
    player->show_message(11);  // while it plays
    // The first request wins, both while it waits for the pump and while it plays.
    EXPECT_EQ(player->msg_num, 4);
    EXPECT_EQ(play_through(), 8);
    EXPECT_EQ(Main::new_event_arr[4], 1);
    // The ignored scene must not be marked as seen.
    EXPECT_EQ(Main::new_event_arr[11], 0);
    EXPECT_FALSE(Main::msg_on);
    // Asked for on the frame the last one ended, the next scene plays.
    start(11);
    EXPECT_EQ(player->msg_num, 11);
    EXPECT_EQ(player->msg_on, 2);
}

// Ids of the tutorial lines in a packaged string file, by scene.
std::map<int, int> lines_in_file(const std::string& file) {
    std::map<int, int> count;
    // A file that cannot be read becomes an empty text, so it is reported by the check below just
    // as a broken one is.
    auto doc = parse_xml(Files::read(file).value_or(""));
    // An ASSERT would not compile in a function that returns a value, so the check is followed by
    // a return of the empty map.
    EXPECT_TRUE(doc) << file;
    if (!doc) return count;
    // A std::function, because the lambda has to call itself by name to go down the tree.
    std::function<void(const Xml_element&)> walk = [&](const Xml_element& e) {
        if (e.name == "trans-unit") {
            // The resname goes first, and the id is used only where there is none.
            const std::string id = e.attribute_or("resname", e.attribute_or("id", ""));
            const std::string prefix = "IDS_TEXT_NEW_";
            // The prefix counts only at the very start of the id. stoi stops at the first
            // character that is no digit, so "IDS_TEXT_NEW_5_3" adds one to scene 5. Without a
            // digit after the prefix it would throw.
            if (id.rfind(prefix, 0) == 0) ++count[std::stoi(id.substr(prefix.size()))];
        }
        for (const auto& c : e.children) walk(c);
    };
    walk(*doc);
    return count;
}

TEST_F(Scenes_test, EveryScenesLinesInBothFilesMatchItsSpeakers) {
    for (const char* file : {"lang/glorb_zh_tw.xml", "lang/glorb_en.xml"}) {
        SCOPED_TRACE(file);
        const auto count = lines_in_file(file);
        for (int n = 1; n <= Message_many::scene_count; ++n) {
            SCOPED_TRACE(n);
            const auto& talk = player->who_talk_arr[size_t(n)];
            const int speakers = talk.empty() ? 0 : int(talk.size()) - 1;
            // A scene that the file does not mention has no entry in the map and counts as 0
            // lines.
            EXPECT_EQ(count.count(n) ? count.at(n) : 0, speakers);
            for (size_t k = 1; k < talk.size(); ++k)
                EXPECT_TRUE(talk[k] == Message_many::hero || talk[k] == Message_many::guide);
        }
        // The loop looks only at numbers up to scene_count, so this total also catches lines filed
        // under a number outside that range.
        EXPECT_EQ(count.size(), 15u) << "scenes 1-14 and 17 only";
    }
}

TEST_F(Scenes_test, EveryLineFitsItsBandInBothLanguages) {
    for (int lang : {1, 2}) {
        // The language is set by resetting the world, after which the host is put on the stage
        // again.
        test_support::reset_world(lang);
        stage.add(host);
        SCOPED_TRACE(lang);
        for (int n = 1; n <= Message_many::scene_count; ++n) {
            // Such a scene would start nothing, so there would be no line to measure.
            if (Message_many::lines_of(n) == 0) continue;
            start(n);
            const int lines = play_through([&] {
                SCOPED_TRACE(std::to_string(n) + "_" + std::to_string(player->msg_line));
                const auto& t = *player->line_text;
                // A line that shows its own id, such as "IDS_TEXT_NEW_3_1", has no text in this
                // language.
                EXPECT_NE(t.text(), "IDS_TEXT_NEW_" + std::to_string(n) + "_" +
                                        std::to_string(player->msg_line));
                // Wrapped within 640 px, and its last line above the black band's bottom.
                EXPECT_LE(t.text_width(), 640);
                Rect band = player->black_band->bounds();
                EXPECT_LE(t.y + t.text_height(), band.y + band.h) << t.text();
            });
            // Confirms that each line of the scene was on show and so was measured.
            EXPECT_EQ(lines, Message_many::lines_of(n));
            pump.run(*host);
        }
    }
}

}  // namespace
