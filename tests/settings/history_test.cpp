// The update history page: the listing built from a notes file (newest version first, notes
// numbered per version, the seed left out, older elements skipped), the file of the game's
// language, and a missing or broken file that still gives a board that closes.
#include "settings/game_setting_history_mc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/lang.h"
#include "platform/files.h"
#include "platform/xml_reader.h"
#include "tests/settings/settings_fixture.h"

namespace {

namespace fs = std::filesystem;

// Wraps the elements in the single root that XML requires. Text that does not parse fails the test
// and gives an empty listing.
std::string listing_of(const std::string& versions) {
    auto doc = plat::parse_xml("<data>" + versions + "</data>");
    EXPECT_TRUE(doc) << versions;
    return doc ? Game_setting_history_mc::listing(&*doc) : "";
}

// Builds one element: v("1", "1", "2", "b") gives <version num="1" num_2="1" num_3="2"
// content="b"/>. Without a note the content attribute is left out altogether, which is not the
// same as an empty one. Nothing is escaped, so a note must not hold quotes or markup.
std::string v(const char* a, const char* b, const char* c, const char* note = nullptr) {
    std::string s = std::string("<version num=\"") + a + "\" num_2=\"" + b + "\" num_3=\"" + c + "\"";
    if (note) s += std::string(" content=\"") + note + "\"";
    return s + "/>";
}

TEST(History_listing, NewestFirstNumberedPerVersionWithTheSeedLeftOut) {
    // Line feed first and then carriage return, the reverse of the usual pair; the expected texts
    // depend on that order.
    const std::string nl = "\n\r";
    // The rules behind the expected texts: the first element with a version is the seed and is not
    // listed. After it, a version above the newest so far opens a block on top, an equal one adds
    // a note to the current block, and a lower one is skipped. So after 1.1.0, the elements 1.1.3
    // "a", 1.1.2 "old" and 1.1.3 "b" give one block with notes 1 and 2. Parts compare as numbers,
    // which puts 1.1.10 above 01.1.09.
    const struct {
        const char* name;
        // A listing with blocks ends in one more empty pair than it has blocks, after the last
        // note's own line end: two pairs for one block, three for two.
        std::string versions, listing;
    } cases[] = {
        {"seed only", v("1", "1", "0"), ""},
        {"seed and older versions only", v("1", "1", "5") + v("1", "1", "1", "a") + v("1", "0", "9", "b"), ""},
        {"one version", v("1", "1", "0") + v("1", "1", "1", "a"), "1.1.1:" + nl + "1、a" + nl + nl + nl},
        {"two versions, two notes in the newer",
         v("1", "1", "0") + v("1", "1", "1", "a") + v("1", "1", "2", "b") + v("1", "1", "2", "c"),
         "1.1.2:" + nl + "1、b" + nl + "2、c" + nl + "1.1.1:" + nl + "1、a" + nl + nl + nl + nl},
        {"a note of the block's version after a skipped older one goes on with its numbering",
         v("1", "1", "0") + v("1", "1", "3", "a") + v("1", "1", "2", "old") + v("1", "1", "3", "b"),
         "1.1.3:" + nl + "1、a" + nl + "2、b" + nl + nl + nl},
        {"an older last element does not lose the newest block",
         v("1", "1", "0") + v("1", "1", "3", "a") + v("1", "1", "1", "old"),
         "1.1.3:" + nl + "1、a" + nl + nl + nl},
        {"a newer version after a skipped older one opens a block",
         v("1", "1", "0") + v("1", "1", "3", "a") + v("1", "1", "1", "old") + v("1", "1", "4", "b"),
         "1.1.4:" + nl + "1、b" + nl + "1.1.3:" + nl + "1、a" + nl + nl + nl + nl},
        {"leading zeros sort by number and show as written",
         v("1", "1", "0") + v("01", "1", "09", "a") + v("1", "1", "10", "b"),
         "1.1.10:" + nl + "1、b" + nl + "01.1.09:" + nl + "1、a" + nl + nl + nl + nl},
        {"a note without content is its number alone", v("1", "1", "0") + v("1", "1", "1"),
         "1.1.1:" + nl + "1、" + nl + nl + nl},
        {"notes of the seed's version stand last without a header",
         v("1", "1", "0") + v("1", "1", "0", "s") + v("1", "1", "1", "a"),
         "1.1.1:" + nl + "1、a" + nl + "1、s" + nl + nl + nl},
        {"an element without a version before the seed",
         "<version content=\"x\"/>" + v("1", "1", "0") + v("1", "1", "1", "a"),
         "1.1.1:" + nl + "1、a" + nl + nl + nl},
    };
    // EXPECT rather than ASSERT, so that one failing case does not hide those after it.
    for (const auto& c : cases) EXPECT_EQ(listing_of(c.versions), c.listing) << c.name;
    EXPECT_EQ(Game_setting_history_mc::listing(nullptr), "");
}

// The packaged English file: eight blocks from 1.1.21 down to 1.1.1, then nine empty pairs.
TEST(History_listing, ThePackagedEnglishFile) {
    auto text = plat::Files::read("update/update_en.xml");
    ASSERT_TRUE(text);
    auto doc = plat::parse_xml(*text);
    ASSERT_TRUE(doc);
    const std::string l = Game_setting_history_mc::listing(&*doc);
    // rfind from position 0 can match only at the start, so this is a test for a prefix.
    EXPECT_EQ(l.rfind("1.1.21:\n\r1、Added the hourly cloud autosave", 0), 0u) << l;
    EXPECT_NE(l.find("\n\r2、Fixed long notices"), std::string::npos);
    EXPECT_LT(l.find("1.1.21:"), l.find("1.1.20:"));
    EXPECT_EQ(l.find("1.1.0:"), std::string::npos);
    const std::string tail = "1.1.1:\n\r1、Your glorb's adventure begins: endless battles, "
                             "evolutions and equipment stones await.\n\r";
    std::string pairs;
    // Eight blocks and one more, by the same count as in the table above.
    for (int i = 0; i < 9; ++i) pairs += "\n\r";
    // Compares the very end, so one pair too many or too few shifts the cut and fails.
    EXPECT_EQ(l.substr(l.size() - tail.size() - pairs.size()), tail + pairs);
    size_t headers = 0;
    // Counts headers by a colon at the end of a line, so a note ending in a colon would be counted
    // as well. Stepping on by one after each match keeps the search from finding it again.
    for (size_t at = 0; (at = l.find(":\n\r", at)) != std::string::npos; ++at) ++headers;
    EXPECT_EQ(headers, 8u);
}

class History_test : public Settings_test {};

// Nothing shows until the file has been read; then the listing of the game's language, scrolling
// when taller than its clip, and the close X.
TEST_F(History_test, ShowsTheFileOfTheGamesLanguageOnceRead) {
    const struct {
        int lang;
        const char* first_note;
    } cases[] = {{2, "Added the hourly cloud autosave"}, {1, "新增每小時雲端自動存檔"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        // The restart comes before the page is opened, because the page picks its notes file by
        // the game's language.
        restart(c.lang);
        auto p = open<Game_setting_history_mc>();
        EXPECT_FALSE(stage.pic("board_menu")) << "nothing drawn while the file is read";
        EXPECT_FALSE(stage.pic("btn_cancel_x_big"));
        // The read finishes some frames after opening. The X appears with the board, so waiting
        // for it is waiting for the file.
        ASSERT_TRUE(run_until([&] { return stage.pic("btn_cancel_x_big") != nullptr; }, 10));
        EXPECT_TRUE(p->load_end());
        EXPECT_EQ(p->message_content.rfind("1.1.21:\n\r1、", 0), 0u);
        EXPECT_NE(p->message_content.find(c.first_note), std::string::npos) << p->message_content;
        // Shown without the empty lines after the last note, so its end is no blank board.
        std::string closing;  // the oldest note's own line end and the nine after it
        for (int i = 0; i < 10; ++i) closing += "\n\r";
        EXPECT_EQ(p->text->text() + closing, p->message_content);
        EXPECT_TRUE(stage.text_containing("1.1.21:"));
        ASSERT_TRUE(p->panel->scrollable());
        EXPECT_TRUE(p->panel->hint_arrow->visible);
        // Pulls much further than the content is tall, so the panel must stop exactly at its lower
        // bound.
        stage.drag({360, 1100}, {360, -3000}, 10);
        EXPECT_EQ(p->panel->content()->y, p->panel->end_top());
        EXPECT_FALSE(p->panel->hint_arrow->visible) << "the end is in view";
        EXPECT_TRUE(stage.text_containing("1.1.1:"));
        ASSERT_TRUE(stage.tap(p->btn_x.get()));
        EXPECT_EQ(p->fun_on, 2);
    }
}

// A missing or broken notes file: an empty board that still closes.
TEST_F(History_test, AMissingOrBrokenFileGivesAnEmptyBoardThatCloses) {
    // Kept to be put back, as the package directory is shared by all tests in the process.
    const std::string real = plat::Files::package_dir();
    const fs::path dir = fs::path(testing::TempDir()) / "history_package";
    for (const char* content : {"", "<data><version num=\"1\""}) {
        SCOPED_TRACE(content[0] ? "broken" : "missing");
        // Clears what the previous round left. remove_all deletes symbolic links themselves and
        // does not follow them, so the real package stays whole.
        fs::remove_all(dir);
        fs::create_directories(dir / "update");
        // The page still needs its pictures, texts and sounds, so these are linked from the real
        // package and only the notes file differs.
        for (const char* sub : {"images", "lang", "sounds"})
            if (fs::exists(fs::path(real) / sub)) fs::create_directory_symlink(fs::path(real) / sub, dir / sub);
        // With no content the file is not written at all, which is the missing case. The temporary
        // stream closes at the end of this statement, so the text is on disk before the page reads
        // it.
        if (content[0]) std::ofstream(dir / "update" / "update_en.xml") << content;
        plat::Files::set_package_dir(dir.string());
        auto p = open<Game_setting_history_mc>();
        const bool shown = run_until([&] { return stage.pic("btn_cancel_x_big") != nullptr; }, 10);
        // Put back before the ASSERT below: a failure there leaves the test at once, and later
        // tests would go on reading the temporary package.
        plat::Files::set_package_dir(real);
        ASSERT_TRUE(shown);
        EXPECT_EQ(p->message_content, "");
        EXPECT_FALSE(p->panel->scrollable());
        EXPECT_TRUE(stage.pic("board_menu"));
        // Empties the list of sounds played so far, so that the check below sees only the sound of
        // the tap.
        stage.effects();
        ASSERT_TRUE(stage.tap(p->btn_x.get()));
        EXPECT_EQ(p->fun_on, 2);
        EXPECT_EQ(stage.effects(), std::vector<std::string>{"sud_cancel"});
    }
}

// A page closed before its file arrived is gone when the read answers.
TEST_F(History_test, ClosedBeforeTheFileArrives) {
    auto p = open<Game_setting_history_mc>();
    // Destroys the page while its read is still pending.
    p.reset();
    // Gives the answer a few frames to arrive; it must neither touch the destroyed page nor draw a
    // board.
    stage.step(3);
    EXPECT_FALSE(stage.pic("board_menu"));
}

}  // namespace
