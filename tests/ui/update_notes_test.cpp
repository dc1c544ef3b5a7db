// The update notes: the packaged files, the listing of the notes newer than a version, and the
// popup's layers, which always end up closable, also when the file is missing or broken.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/lang.h"
#include "platform/files.h"
#include "platform/xml_reader.h"
#include "tests/support/stage.h"
#include "ui/game_run_popups.h"
#include "ui/message_update.h"

namespace {

using namespace plat;

// A read or parse failure is recorded without stopping, and an empty element comes back. Callers
// therefore meet it as a document with no versions, which the count of 12 below refuses before
// anything is indexed.
Xml_element packaged(int lang) {
    auto text = Files::read(Message_update::file_of(lang));
    EXPECT_TRUE(text) << Message_update::file_of(lang);
    auto doc = parse_xml(text.value_or(""));
    EXPECT_TRUE(doc);
    return doc.value_or(Xml_element{});
}

// The listing cut at its "\n\r" pairs.
std::vector<std::string> lines_of(const std::string& listing) {
    // "a\n\rb\n\r" gives "a" and "b": start goes 0, 3, 6, and 6 is the size. Text after the last
    // pair would be left out of the result, so the check on start is what reports it. An empty
    // listing gives no lines and passes.
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t at; (at = listing.find("\n\r", start)) != std::string::npos; start = at + 2)
        out.push_back(listing.substr(start, at - start));
    EXPECT_EQ(start, listing.size()) << "every line ends with a pair";
    return out;
}

// Each line reduced to its shape: headings kept, notes as their number and mark.
std::vector<std::string> shape_of(const std::string& listing) {
    std::vector<std::string> out;
    for (const auto& l : lines_of(listing)) {
        const size_t mark = l.find("、");
        // The mark takes three bytes in UTF-8, so the cut at mark + 3 keeps it whole: "2、text"
        // becomes "2、". Only the first mark counts, so one inside the note's own text does no
        // harm.
        out.push_back(mark == std::string::npos ? l : l.substr(0, mark + 3));
    }
    return out;
}

TEST(Update_files, BothLanguagesHoldTheSameElevenNotesOverEightVersions) {
    const Xml_element zh = packaged(1), en = packaged(2);
    for (const Xml_element* doc : {&zh, &en}) {
        EXPECT_EQ(doc->name, "data");
        const auto v = doc->children_named("version");
        // The seed and eleven notes. Being fatal, this also guards the indexing of v[0] here and
        // of both lists side by side further down.
        ASSERT_EQ(v.size(), 12u);
        EXPECT_EQ(doc->children.size(), v.size()) << "version elements only";
        EXPECT_EQ(Message_update::code_of(*v[0]), 10100) << "the seed, 1.1.0";
        EXPECT_EQ(v[0]->attribute("content"), nullptr);
        std::vector<int64_t> codes;
        // Starts after the seed, which still serves as the lower bound for the first note. Only
        // neighbours are compared when collecting codes, and that counts distinct versions because
        // the codes ascend.
        for (size_t k = 1; k < v.size(); ++k) {
            const int64_t c = Message_update::code_of(*v[k]);
            EXPECT_GE(c, Message_update::code_of(*v[k - 1])) << "ascending";
            if (codes.empty() || codes.back() != c) codes.push_back(c);
            ASSERT_NE(v[k]->attribute("content"), nullptr);
            EXPECT_FALSE(v[k]->attribute("content")->empty());
        }
        EXPECT_EQ(codes.size(), 8u);
        EXPECT_EQ(codes.front(), 10101);
        EXPECT_EQ(codes.back(), 10121);
    }
    const auto zv = zh.children_named("version"), ev = en.children_named("version");
    for (size_t k = 1; k < zv.size(); ++k) {
        EXPECT_EQ(Message_update::code_of(*zv[k]), Message_update::code_of(*ev[k]));
        // A note whose text was left the same in both files fails here.
        EXPECT_NE(zv[k]->attribute_or("content", ""), ev[k]->attribute_or("content", "")) << k;
    }
    EXPECT_EQ(std::string(Message_update::file_of(1)), "update/update_zh_tw.xml");
    EXPECT_EQ(std::string(Message_update::file_of(2)), "update/update_en.xml");
    // A language number other than 1 or 2, here 7, gets the English file.
    EXPECT_EQ(std::string(Message_update::file_of(7)), "update/update_en.xml");
}

TEST(Update_files, ListingsOfThePackagedFiles) {
    // The first heading starts with a space; later ones have none but follow an empty line.
    // Numbering starts again at 1 under each heading.
    const std::vector<std::string> after_10116 = {
        " 1.1.17:", "1、", "2、", "", "1.1.19:", "1、", "", "1.1.20:", "1、", "",
        "1.1.21:",  "1、", "2、"};
    std::vector<std::string> after_10100;
    for (const char* v : {"1", "5", "10", "16", "17", "19", "20", "21"}) {
        // The empty line goes in first, so the list is empty only for version 1.1.1, whose heading
        // alone gets the space. In all 8 headings, 11 notes and 7 empty lines make 26 entries.
        if (!after_10100.empty()) after_10100.push_back("");
        after_10100.push_back(std::string(after_10100.empty() ? " " : "") + "1.1." + v + ":");
        after_10100.push_back("1、");
        if (std::string(v) == "10" || std::string(v) == "17" || std::string(v) == "21")
            after_10100.push_back("2、");
    }
    const struct {
        // The bound is exclusive: 10116 begins at 1.1.17. From 10000 the seed, 10100, counts as
        // newer too, yet it must add no line, so the shape equals the one after 10100.
        int64_t v;
        const std::vector<std::string>* shape;  // nullptr: empty listing
    } cases[] = {
        {10121, nullptr},       // a save this build wrote: nothing newer
        {10200, nullptr},       // newer than every note
        {10116, &after_10116},  // 1.1.16's own note left out
        {10100, &after_10100},  // every note from 1.1.1 on
        {10000, &after_10100},  // the version a new game holds
    };
    for (int lang : {1, 2}) {
        const Xml_element doc = packaged(lang);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(lang) + " after " + std::to_string(c.v));
            const std::string text = Message_update::listing(&doc, c.v);
            // Nothing newer means no text at all, not even the first heading's space.
            if (!c.shape) {
                EXPECT_EQ(text, "");
                continue;
            }
            EXPECT_EQ(shape_of(text), *c.shape);
        }
    }
}

TEST(Update_files, ListingRules) {
    // Each body follows a seed of 1.1.0, as in the packaged files.
    auto doc = [](const std::string& body) {
        return parse_xml("<?xml version=\"1.0\" encoding=\"UTF-8\"?><data>"
                         "<version num=\"1\" num_2=\"1\" num_3=\"0\"/>" +
                         body + "</data>")
            .value();
    };
    // In the mixed order case all three notes are above 10105. The 1.1.7 note comes after the
    // 1.1.9 heading and opens none of its own, so it becomes number 2 there, and the next 1.1.9
    // note goes on with 3. Headings keep leading zeros although versions compare as numbers: "021"
    // is still above 10120.
    const struct {
        const char* what;
        std::string body;
        int64_t v;
        std::string listing;
    } cases[] = {
        {"two notes of one version", R"(<version num="1" num_2="1" num_3="21" content="a"/>
             <version num="1" num_2="1" num_3="21" content="b"/>)",
         10120, " 1.1.21:\n\r1、a\n\r2、b\n\r"},
        {"the heading as written", R"(<version num="01" num_2="1" num_3="021" content="a"/>)",
         10120, " 01.1.021:\n\r1、a\n\r"},
        {"an older element goes on with the heading's numbering",
         R"(<version num="1" num_2="1" num_3="9" content="a"/>
            <version num="1" num_2="1" num_3="7" content="b"/>
            <version num="1" num_2="1" num_3="9" content="c"/>)",
         10105, " 1.1.9:\n\r1、a\n\r2、b\n\r3、c\n\r"},
        {"a note without content", R"(<version num="1" num_2="1" num_3="3"/>)", 10100,
         " 1.1.3:\n\r1、\n\r"},
        {"only the seed", "", 10000, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Xml_element d = doc(c.body);
        EXPECT_EQ(Message_update::listing(&d, c.v), c.listing);
    }
    EXPECT_EQ(Message_update::listing(nullptr, 10100), "");
}

// Drives the popup as the game loop would: show_message stacks a layer, pump.run moves the popup
// on and stage.step passes a frame. Through this msg_on goes from 1 when shown to 2 at the next
// run, to 3 when the last layer is closed, and to 0 once a further run has taken it off the stage.
class Update_popup_test : public test_support::Stage_test {
protected:
    Container_ptr host = Container::create();
    std::shared_ptr<Message_update> msg = Message_update::create();
    ui::Popup_pump pump;

    void SetUp() override {
        Stage_test::SetUp();
        stage.add(host);
        pump.Msg_update = msg;
    }
    // The package directory outlives a test. TearDown also runs after a failed ASSERT, so a test
    // that pointed it elsewhere can't pass its files on to the next.
    void TearDown() override {
        Files::set_package_dir(GLORB_PACKAGE_DIR);
        Stage_test::TearDown();
    }
    // Frames until every layer is filled.
    void settle() {
        // msg_num counts the open layers and msg_num_end the filled ones. The limit of 10 frames
        // turns a layer that never fills into a failed check instead of an endless loop.
        for (int f = 0; f < 10 && msg->msg_num_end < msg->msg_num; ++f) {
            pump.run(*host);
            stage.step();
        }
        pump.run(*host);
    }
    // Reaches the top layer only. It needs an open layer, and one that is filled, since close_x is
    // null until then; call settle() first.
    bool tap_x() { return stage.tap(msg->layers().back().close_x.get()); }
};

TEST_F(Update_popup_test, LayersWaitForTheFileThenListTheirOwnVersions) {
    Lang::which_lang = 2;
    msg->show_message(10116);
    msg->show_message(10120);
    // effects() hands out what was played since its last call, so this also clears the list for
    // the check on "sud_ok" below.
    EXPECT_EQ(stage.effects(), std::vector<std::string>{"sud_hint"});  // one for the stack
    EXPECT_EQ(msg->msg_on, 1);
    EXPECT_EQ(msg->msg_num, 2);
    EXPECT_EQ(msg->layers().back().close_x, nullptr) << "no X while the file is read";
    pump.run(*host);
    EXPECT_EQ(msg->msg_on, 2);
    settle();
    ASSERT_EQ(msg->msg_num_end, 2);
    const Xml_element doc = packaged(2);
    // Layers stand in the order shown, the newest at the back and on top. Each keeps the version
    // it was shown with: the lower one lists four versions, the upper one only 1.1.21.
    EXPECT_EQ(msg->layers()[0].text->text(), Message_update::listing(&doc, 10116));
    EXPECT_EQ(msg->layers()[1].text->text(), Message_update::listing(&doc, 10120));
    EXPECT_TRUE(msg->layers()[0].panel->scrollable());
    EXPECT_TRUE(msg->layers()[0].panel->show_info_arrow_yn);

    // Nothing beneath the cover closes it: only the top X.
    stage.tap_at({20, 20});
    EXPECT_EQ(msg->msg_num, 2);
    ASSERT_TRUE(tap_x());
    EXPECT_EQ(msg->msg_num, 1);
    // One X takes one layer. The popup goes on running for the layer left, and only the next tap,
    // which closes the last, brings msg_on to 3.
    EXPECT_EQ(msg->msg_on, 2);
    EXPECT_EQ(stage.effects(), std::vector<std::string>{"sud_ok"});
    ASSERT_TRUE(tap_x());
    EXPECT_EQ(msg->msg_on, 3);
    pump.run(*host);
    EXPECT_EQ(msg->msg_on, 0);
    EXPECT_FALSE(msg->on_stage());
}

TEST_F(Update_popup_test, ChineseReadsItsOwnFile) {
    Lang::which_lang = 1;
    msg->show_message(10100);
    settle();
    const Xml_element doc = packaged(1);
    EXPECT_EQ(msg->layers().back().text->text(), Message_update::listing(&doc, 10100));
}

TEST_F(Update_popup_test, NothingNewerShowsTheBoardAndItsX) {
    Lang::which_lang = 2;
    // 10121 is the newest note's own version, so the listing is empty; the layer must still fill,
    // as its X comes only then.
    msg->show_message(10121);
    settle();
    EXPECT_EQ(msg->layers().back().text->text(), "");
    EXPECT_FALSE(msg->layers().back().panel->scrollable());
    ASSERT_TRUE(tap_x());
    EXPECT_EQ(msg->msg_on, 3);
}

TEST_F(Update_popup_test, MissingOrBrokenFileGivesAnEmptyBoardThatCloses) {
    const auto dir = std::filesystem::path(testing::TempDir()) / "update_broken";
    // Links left by an earlier run would make the symlink calls below throw. remove_all deletes
    // the links themselves, not the packaged folders they lead to.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "update");
    // The pictures and sounds as packaged; only the notes differ.
    for (const char* kept : {"images", "sounds"})
        std::filesystem::create_directory_symlink(std::filesystem::path(GLORB_PACKAGE_DIR) / kept,
                                                  dir / kept);
    // Chinese missing; English cut off in the middle of an element.
    std::ofstream(dir / "update" / "update_en.xml")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<data><version num=\"1\" num_2";
    // The temporary stream has closed by the end of its statement, so the cut file is on disk
    // before anything reads it.
    Files::set_package_dir(dir.string());
    for (int lang : {1, 2}) {
        SCOPED_TRACE(lang);
        Lang::which_lang = lang;
        msg->show_message(10100);
        settle();
        // A failed read must count as loaded as well; otherwise the layer would stay unfilled and
        // without an X.
        ASSERT_TRUE(msg->load_end());
        ASSERT_EQ(msg->msg_num_end, 1);
        EXPECT_EQ(msg->layers().back().text->text(), "");
        ASSERT_TRUE(tap_x()) << "the board still closes";
        // Brings the popup back to hidden, so the second language starts with a fresh showing and
        // its own read.
        pump.run(*host);
        EXPECT_EQ(msg->msg_on, 0);
    }
}

TEST_F(Update_popup_test, ShownAgainFromHiddenReadsTheFileAnew) {
    Lang::which_lang = 2;
    msg->show_message(10100);
    settle();
    ASSERT_TRUE(tap_x());
    // The language changed meanwhile: the next showing reads the other file.
    Lang::which_lang = 1;
    // The pump has not run since the tap, so the popup is shown again while msg_on is still 3.
    // What was read before must be dropped, or the English listing would appear.
    msg->show_message(10100);
    EXPECT_FALSE(msg->load_end());
    settle();
    const Xml_element doc = packaged(1);
    EXPECT_EQ(msg->layers().back().text->text(), Message_update::listing(&doc, 10100));
    EXPECT_EQ(msg->msg_num, 1);
}

}  // namespace
