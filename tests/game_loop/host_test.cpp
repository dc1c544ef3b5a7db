// The in-game host: where each login outcome leaves the player, the retry, the hourly cloud
// autosave between a battle page and the next rest page, and the rate prompt after a battle.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/data.h"
#include "core/lang.h"
#include "game/game_run.h"
#include "loop_fixture.h"
#include "model/game_time.h"
#include "model/glorb.h"
#include "model/shop.h"
#include "platform/form.h"
#include "platform/render.h"
#include "tests/support/fake_http.h"

namespace {

using namespace test_support;

// Its play_3 of 77 is the number the identity cases below expect in the save when no usable one
// was sent. More fields can be appended, as the retry test does with announce and m_content.
const std::string good =
    "check_database_state=1&version_new_yn=true&black_yn=false&times_normal_yn=true"
    "&update_version_num=10122&now_time=1700000000&play_1=p1&play_2=p2&play_3=77&check_code=55";

// An autosave that ends after a few frames with the outcome it was given.
class Fake_autosave : public Autosave_request {
public:
    // The first four frames just count. The fifth sets autosave_ok_yn before finish(), so whoever
    // sees the request ended can read its outcome.
    explicit Fake_autosave(bool ok) {
        every_frame([this, ok] {
            if (++frames_ < 5) return;
            autosave_ok_yn = ok;
            finish();
        });
    }
    // Counted by the factory the autosave test installs, not by the constructor, and put back to 0
    // in SetUp so that each case counts from nothing.
    static inline int made = 0;

private:
    int frames_ = 0;
};

// One field of a sent form body.
struct Online_fields {
    // A body that can't be decoded and a field that isn't there both give "", so a test expecting
    // "" accepts an empty field and an absent one alike.
    static std::string of(const std::string& body, const std::string& name) {
        auto f = plat::decode_answer(body);
        if (!f) return "";
        auto it = f->find(name);
        return it == f->end() ? "" : it->second;
    }
};

// The table tests below call TearDown() and SetUp() by hand at the top of each case. The calls
// stay paired: the first TearDown answers the framework's own SetUp, and the last SetUp is
// answered by its TearDown.
class Host_test : public Loop_test {
protected:
    void SetUp() override {
        Loop_test::SetUp();
        // Fetched again at every SetUp, so net->sent[0] is read as the first request of the
        // current case.
        net = &install_fake_http();
        Fake_autosave::made = 0;
    }
    void TearDown() override {
        // The run goes first, while the page that holds its root is still on the stage. The
        // factory is put back because the autosave test's lambda refers to a row of that test's
        // local table, which dies with the test.
        run.reset();
        Game_run::make_autosave = Game_run::cloud_autosave;
        Loop_test::TearDown();
    }
    // The replies a test wants for the login are queued before this call. The run lives in the
    // fixture, since its root on the page must not outlast it.
    void start() {
        run = std::make_unique<Game_run>(false);
        page->add_child(run->root());
    }
    // Logged in and on the first rest page, its transition gone.
    void start_logged_in() {
        // A good login is two posts, so two replies are queued: the login's own answer and a plain
        // acknowledgement.
        net->replies.push_back(answer_on(1, good));
        net->replies.push_back(answer_on(1, "check_database_state=1"));
        start();
        // Waits until Battle can be tapped, not merely until it is there, because the transition
        // covers it at first. A failed ASSERT here leaves this helper and not the test that called
        // it.
        ASSERT_TRUE(run_until([this] { return stage.reachable(stage.text("Battle")); }, 200));
    }
    // From the rest page to a battle page and back through its leave button.
    void battle_and_leave() {
        ASSERT_TRUE(stage.tap_text("Battle"));
        // Leaderboard stands on the battle panel, so once it is reachable the battle page is up
        // and its cover is gone.
        ASSERT_TRUE(run_until([this] { return stage.reachable(stage.text("Leaderboard")); }, 200));
        ASSERT_TRUE(stage.tap_text("Rest"));
        // The panel ends, then its page, then the host moves on.
        stage.step(3);
    }

    Fake_http* net = nullptr;
    std::unique_ptr<Game_run> run;
};

TEST_F(Host_test, EachLoginOutcomeLeavesThePlayerWhereItShould) {
    const struct {
        const char* name;
        Fake_reply reply;
        const char* shown;  // a text the player can reach afterwards
        bool running;       // the game has started
    } cases[] = {
        {"logged in", answer_on(1, good), "Battle", true},
        {"outdated build", answer_on(1, "check_database_state=1&version_new_yn=false"), "Update", false},
        {"no network", {{error_at(1)}}, "RETRY", false},
        {"maintenance", answer_on(1, "check_database_state=3&announce=1&m_content=soon"), "soon", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        net->replies.push_back(c.reply);
        // Queued for every case, though a login that fails on the network sends one post, as the
        // retry test counts.
        net->replies.push_back(answer_on(1, "check_database_state=1"));
        start();
        EXPECT_TRUE(run_until([this, &c] { return stage.reachable(stage.text_containing(c.shown)); }, 200))
            << testing::PrintToString(stage.texts());
        EXPECT_EQ(Main::game_running_yn, c.running);
        // The opening picture and a running game exclude each other: the picture must still be
        // there in the three cases that did not start, and gone in the first.
        EXPECT_EQ(stage.pic("bg_open") != nullptr, !c.running) << "the opening picture";
    }
}

TEST_F(Host_test, ARetryAfterNoNetworkStartsTheGameAndItsPopupsShowOnceItHasEnded) {
    net->replies.push_back({{error_at(1)}});
    start();
    ASSERT_TRUE(run_until([this] { return stage.reachable(stage.text("RETRY")); }, 200));
    // The announcement travels with the login answer, so its popup has to wait until that login is
    // through and the game has started.
    net->replies.push_back(answer_on(3, good + "&announce=1&m_content=hello"));
    net->replies.push_back(answer_on(1, "check_database_state=1"));
    ASSERT_TRUE(stage.tap_text("RETRY"));
    stage.step();
    EXPECT_FALSE(stage.text("RETRY")) << "the board is taken down";
    EXPECT_TRUE(run_until([this] { return stage.text("hello") != nullptr; }, 200));
    EXPECT_TRUE(Main::game_running_yn);
    EXPECT_EQ(net->sent.size(), 3u) << "the failed login, then the good one of two posts";
}

TEST_F(Host_test, ASaveWithAPartOfAnIdentityLogsInAsANewPlayerAndKeepsItsProgress) {
    // An identity counts when all three parts are there and the third is a number. With "a", "b",
    // "x7" the login sends an empty number and the save ends with 77 from the reply; with "a",
    // "b", "7" it sends 7 and keeps 7.
    const struct {
        const char* name;
        const char *p1, *p2, *p3;
        bool flagged;
        const char* sent_3;  // the player number the login sends
        const char* kept_3;  // the one the save holds afterwards
    } cases[] = {
        {"a new player", "", "", "", false, "", "77"},
        {"a known player", "a", "b", "7", false, "7", "7"},
        {"a known player whose save was flagged", "a", "b", "7", true, "7", "7"},
        {"part 3 missing", "a", "b", "", false, "", "77"},
        {"part 1 only", "a", "", "", false, "", "77"},
        {"a number of no form", "a", "b", "x7", false, "", "77"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Set before start(), as the login reads the identity when it builds its first post.
        Main::player_no_str_1 = c.p1;
        Main::player_no_str_2 = c.p2;
        Main::player_no_str_3 = c.p3;
        Main::check_code = 9;
        Data::black_yn = c.flagged;
        Shop::add_gem(321);
        // Taken before the login, so the stored figure can be compared with what the player had,
        // whatever the starting amount was.
        const int32_t gems = Shop::gem_num;
        net->replies.push_back(answer_on(1, good));
        net->replies.push_back(answer_on(1, "check_database_state=1"));
        start();
        ASSERT_TRUE(run_until([this] { return stage.reachable(stage.text("Battle")); }, 200))
            << testing::PrintToString(stage.texts());
        ASSERT_GE(net->sent.size(), 1u);
        EXPECT_EQ(Online_fields::of(net->sent[0].body, "player_no_str_3"), c.sent_3);
        EXPECT_EQ(Main::player_no_str_3, c.kept_3);
        // The slot is read as well as the variable in memory: the identity must have been written
        // out, not just taken over.
        EXPECT_EQ(slot(0).get("player_no_str_3")->as_string(), c.kept_3) << "stored whole";
        EXPECT_EQ(slot(0).get("gem_num")->as_int(), gems) << "the progress kept";
    }
}

TEST_F(Host_test, AnAutosaveDueRunsBetweenTheBattlePageAndTheNextRestPage) {
    const struct {
        const char* name;
        bool switched_on, ok;
        int made;
        bool notice;
    } cases[] = {
        {"saved", true, true, 1, true},
        {"failed, silently", true, false, 1, false},
        {"autosave switched off", false, true, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Replaces the real cloud request with the fake. The lambda holds c by reference, which is
        // fine while this loop turn lasts; the next TearDown takes the lambda away.
        Game_run::make_autosave = [&c] {
            ++Fake_autosave::made;
            return std::make_unique<Fake_autosave>(c.ok);
        };
        start_logged_in();
        Data::autosave_yn = c.switched_on;
        Game_time::run_autosave_yn = true;
        // Puts the counter at the due mark at once, so no hour of frames has to be stepped
        // through.
        Game_time::autosave_sec = Game_time::autosave_due_sec;
        battle_and_leave();
        // Checked right after the page change: one request when the autosave is on, none when it
        // is off, in which case the rest page is already up without further frames.
        EXPECT_EQ(Fake_autosave::made, c.made);
        if (c.made) {
            EXPECT_FALSE(stage.pic("bg_rest_2")) << "the rest page waits for the request";
            stage.step(5);
            // Flag and counter are reset after a failed request too, so a failure waits for the
            // next full interval instead of trying again at the next page.
            EXPECT_FALSE(Game_time::run_autosave_yn);
            EXPECT_EQ(Game_time::autosave_sec, 0);
        }
        EXPECT_TRUE(stage.pic("bg_rest_2"));
        EXPECT_EQ(stage.text("Auto save complete") != nullptr, c.notice);
        if (c.notice) {  // for a look: the notice over the rest page
            const auto dir = std::filesystem::path(GLORB_BINARY_DIR) / "screens" / "game_loop";
            std::filesystem::create_directories(dir);
            stage.step(35);  // the transition gone
            EXPECT_TRUE(plat::save_screenshot((dir / "autosave_notice_en.png").string()));
        }
        // The saved case has already stepped 35 frames for its picture, so this brings it to
        // autosave_notice_frames in all. The other cases never had a notice.
        stage.step(Game_run::autosave_notice_frames - 35);
        EXPECT_FALSE(stage.text("Auto save complete")) << "gone after two seconds";
    }
}

TEST_F(Host_test, TheRatePromptWaitsForTheEndOfABattlePage) {
    Main::platform = 2;
    start_logged_in();
    // Level 45 lies past the first prompt's 40 and short of the second's 80, so rank_phase must
    // become 1.
    Glorb::glorb.lv = 45;  // reached on the first rest page: no prompt yet
    EXPECT_FALSE(stage.text_containing(Lang::text_rank_game));
    battle_and_leave();
    ASSERT_TRUE(run_until([this] { return stage.reachable(stage.text_containing(Lang::text_rank_game)); }, 60));
    EXPECT_EQ(Main::rank_phase, 1);
    const auto dir = std::filesystem::path(GLORB_BINARY_DIR) / "screens" / "game_loop";
    std::filesystem::create_directories(dir);
    stage.step(35);  // the transition gone
    EXPECT_TRUE(plat::save_screenshot((dir / "rate_prompt_en.png").string()));
}

}  // namespace
