// The game loop as a player meets it: the real binary, headless, against the real local
// server, from the title through the login to the pages, in both languages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/verify.h"
#include "tests/support/headless_game.h"
#include "tests/support/local_server.h"
#include "tests/support/save_dump.h"

namespace {

namespace fs = std::filesystem;
using test_support::ints;
using test_support::key_of;
using test_support::last_dump;
using test_support::quote;
using test_support::real;
using test_support::whole;
using test_support::with_key;

fs::path shots() { return test_support::screens_dir("host"); }

// The committed script of this folder with @DIR@ naming the screenshot folder.
fs::path prepared(const std::string& name, const fs::path& work) {
    return test_support::prepared_script("host", name, work, shots());
}

fs::path fresh(const std::string& name) { return test_support::fresh_work("host_" + name); }

test_support::Result play(const fs::path& script, const std::string& device_lang,
                          const fs::path& work, const std::string& server,
                          const std::string& extra = "") {
    return test_support::Headless_game{device_lang, 3, work / "data", server}.play(script, extra);
}

// A new game in each language: the login against the local server, the rest page, a battle won
// and back; then that save, its enemy far too strong and an experience buff running, through a
// battle lost and back. The saves hold what the rules give: 100 experience and 10 coins for the
// level-1 enemy and the next level; then ten levels down, the defeat level raised, no pay.
TEST(Game_loop_scripts, ABattleWonAndABattleLostFromTheTitleInBothLanguages) {
    for (const auto& c : test_support::both_languages) {
        SCOPED_TRACE(c.lang);
        fs::path work = fresh(c.lang);
        test_support::LocalServer server(GLORB_SERVER_EXE, (work / "server.db").string());
        ASSERT_GT(server.port(), 0) << server.first_line();
        auto won = play(prepared("play_" + std::string(c.lang) + ".script", work), c.device_lang,
                        work, server.base_url());
        ASSERT_EQ(won.code, 0) << won.output;
        // The leave button's escape, then the rest tune again over the next rest page.
        EXPECT_NE(won.output.find("effect sud_escape 0.5\nmusic sud_rest 0.5\n"), std::string::npos)
            << won.output;
        std::string dump = last_dump(won.output);
        EXPECT_EQ(key_of(dump, "login_times"), whole(1));
        EXPECT_EQ(key_of(dump, "version_num_3"), whole(21));
        EXPECT_EQ(key_of(dump, "which_lang"), whole(c.which_lang));
        EXPECT_NE(key_of(dump, "player_no_str_1"), R"({"type":"string","value":""})");
        EXPECT_EQ(key_of(dump, "enemy_lv"), whole(2));
        EXPECT_EQ(key_of(dump, "enemy_max_lv"), whole(1));
        EXPECT_EQ(key_of(dump, "coin_num"), real(1010));
        EXPECT_NE(dump.find(R"("expp":{"type":"number","value":100})"), std::string::npos) << dump;

        // Level 120, also the best, beats a hero of level 1; the buff shows in the arena's corner.
        std::string strong = with_key(dump, "enemy_lv", whole(120));
        strong = with_key(strong, "enemy_lv_verify", whole(core::verify_code(120)));
        strong = with_key(strong, "enemy_max_lv", whole(120));
        strong = with_key(strong, "enemy_max_lv_verify", whole(core::verify_code(120)));
        strong = with_key(strong, "buff_ad_exp_arr",
                          ints({0, 50, core::verify_code(50), 600, core::verify_code(600)}));
        ASSERT_NE(strong, dump);
        std::ofstream(work / "strong.json") << strong;
        auto lost = play(prepared("lose_" + std::string(c.lang) + ".script", work), c.device_lang,
                         work, server.base_url(), " --load-dump " + quote((work / "strong.json").string()));
        ASSERT_EQ(lost.code, 0) << lost.output;
        dump = last_dump(lost.output);
        EXPECT_EQ(key_of(dump, "login_times"), whole(2));
        EXPECT_EQ(key_of(dump, "enemy_lv"), whole(110));
        EXPECT_EQ(key_of(dump, "enemy_lose_lv"), whole(120));
        EXPECT_EQ(key_of(dump, "coin_num"), real(1010));
        EXPECT_NE(dump.find(R"("expp":{"type":"number","value":100})"), std::string::npos) << dump;
    }
}

// The two boards a login can end on, in both languages: the update-required board of an
// outdated build and the retry board when the server cannot be reached.
TEST(Game_loop_scripts, LoginBoards) {
    const struct {
        const char* name;
        const char* device_lang;
        bool reachable;       // false: a port nobody listens on
        const char* button;   // the board's button
        const char* text;     // part of the board's text
    } cases[] = {
        {"update_en", "en_US.UTF-8", true, "Update", "Please update to the latest version"},
        {"update_zh", "zh_TW.UTF-8", true, "更新", "請更新至最新版本"},
        {"retry_en", "en_US.UTF-8", false, "RETRY", "No internet connection"},
        {"retry_zh", "zh_TW.UTF-8", false, "再試一次", "沒有網路連線"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path work = fresh(c.name);
        test_support::LocalServer server(GLORB_SERVER_EXE, (work / "server.db").string());
        ASSERT_GT(server.port(), 0);
        ASSERT_EQ(server.set("min_version", "20000").code, 0);
        std::string url = server.base_url();
        if (!c.reachable) {
            server.stop();
        }
        fs::path script = work / "board.script";
        std::ofstream(script) << "wait-pic btn_start 40\ntap-pic btn_start\n"
                              << "wait-text = \"" << c.button << "\" 80\n"
                              << "expect-text \"" << c.text << "\"\nexpect-pic bg_open\n"
                              << "screenshot " << (shots() / (std::string(c.name) + ".png")).string()
                              << "\ntap-text = \"" << c.button << "\"\nstep 3\n"
                              << (c.reachable ? "expect-text = \"" + std::string(c.button) + "\"\n"
                                              : "wait-text = \"" + std::string(c.button) + "\" 80\n")
                              << "expect-no-text \"Battle\"\nexpect-no-text \"戰鬥\"\n";
        auto r = play(script, c.device_lang, work, url);
        EXPECT_EQ(r.code, 0) << r.output;
    }
}

// A save-dump fed back through --load-dump starts the game from that save, types kept; a file
// that is not a dump stops the run before it starts.
TEST(Game_loop_scripts, LoadDumpStartsFromAnySave) {
    fs::path work = fresh("load_dump");
    test_support::LocalServer server(GLORB_SERVER_EXE, (work / "server.db").string());
    ASSERT_GT(server.port(), 0);
    fs::path login_script = work / "login.script";
    std::ofstream(login_script) << "wait-pic btn_start 40\ntap-pic btn_start\n"
                                << "wait-text \"Where am I?\" 120\nsave-dump\n";
    fs::path dump_script = work / "dump.script";
    std::ofstream(dump_script) << "wait-pic btn_start 40\nsave-dump\n";
    // An English game's first save, rewritten to a Chinese one.
    auto first = play(login_script, "en_US.UTF-8", work, server.base_url());
    ASSERT_EQ(first.code, 0) << first.output;
    std::string dump = first.output.substr(first.output.find("{\"slot\""));
    const std::string en = R"("which_lang":{"type":"integer","value":2})";
    ASSERT_NE(dump.find(en), std::string::npos) << dump;
    dump.replace(dump.find(en), en.size(), R"("which_lang":{"type":"integer","value":1})");
    std::ofstream(work / "zh.json") << dump;

    fs::path other = fresh("load_dump_into");
    auto r = play(dump_script, "en_US.UTF-8", other, "http://127.0.0.1:1/",
                  " --load-dump " + quote((work / "zh.json").string()));
    ASSERT_EQ(r.code, 0) << r.output;
    std::string again = r.output.substr(r.output.find("{\"slot\""));
    EXPECT_EQ(again, dump);

    std::ofstream(work / "bad.json") << R"({"slot":"vantorra_0","keys":{"coin_num":{"type":"integer","value":1.5}}})";
    auto bad = play(dump_script, "en_US.UTF-8", other, "http://127.0.0.1:1/",
                    " --load-dump " + quote((work / "bad.json").string()));
    EXPECT_NE(bad.code, 0);
    EXPECT_NE(bad.output.find("is not a save dump"), std::string::npos) << bad.output;
}

}  // namespace
