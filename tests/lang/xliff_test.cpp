// The XLIFF string-table reader and loader.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "lang_fixture.h"
#include "platform/xliff.h"

using lang_test::run_frames;
using lang_test::Scratch_package;
using lang_test::xliff_of;

TEST(XliffParse, ReadsTheWholeTextOfASource) {
    struct Case {
        const char* source;  // inner XML of <source>
        const char* expected;
    };
    // The first rows pin down that blanks are text: a source of spaces alone is neither dropped
    // nor trimmed. In the row with the references, the code point 4E2D becomes the three UTF-8
    // bytes E4 B8 AD, and the escaped b tag comes out as plain text, not as an element.
    const Case cases[] = {
        {"   ", "   "},                                   // whitespace only stays
        {"\n", "\n"},
        {"", ""},
        {"one <![CDATA[<two>]]> three", "one <two> three"},  // CDATA splits the text
        {"left<!-- note -->right", "leftright"},            // a comment splits it too
        {"Coins &amp; gems &#x4E2D; &lt;b&gt;", "Coins & gems \xE4\xB8\xAD <b>"},
        {"<![CDATA[a]]><![CDATA[b]]>", "ab"},
        {"  Lv ", "  Lv "},                                 // edges are not trimmed
        {"<g>Lv</g> <g>10</g>", "Lv 10"},                   // a blank between inline marks
        {" <g>x</g>", " x"},
    };
    for (const Case& c : cases) {
        auto table = plat::Xliff::parse(xliff_of({{"IDS_TEXT_X", c.source}}));
        ASSERT_TRUE(table) << c.source;
        ASSERT_EQ(table->count("IDS_TEXT_X"), 1u) << c.source;
        EXPECT_EQ(table->at("IDS_TEXT_X"), c.expected) << c.source;
    }
}

TEST(XliffParse, RejectsWhatIsNotAStringFile) {
    // The third entry is not well formed, as its source element is never closed. The last one is
    // well formed, so the parser must also check what kind of document it got.
    const char* bad[] = {
        "",
        "not xml at all",
        "<xliff><file><body><trans-unit resname=\"A\"><source>x</trans-unit></body></file>",
        "<?xml version=\"1.0\"?><data><version num=\"1\"/></data>",  // another document kind
    };
    for (const char* text : bad) EXPECT_FALSE(plat::Xliff::parse(text)) << text;
}

TEST(XliffParse, SkipsUnitsWithoutAnIdAndKeepsTheFirstOfARepeatedOne) {
    std::string xml = xliff_of({{"A", "first"}, {"A", "second"}});
    // The 6 is the length of the body tag, so the nameless unit lands first in the body. The tag
    // must be there: npos + 6 wraps round to 5 and would put the unit in the wrong place.
    xml.replace(xml.find("<body>") + 6, 0, "<trans-unit><source>nameless</source></trans-unit>");
    auto table = plat::Xliff::parse(xml);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->size(), 1u);
    EXPECT_EQ(table->at("A"), "first");
}

class XliffLoad : public ::testing::Test {
protected:
    void SetUp() override {
        plat::Xliff::reset();
        // The handler holds this while Xliff keeps static state, so it must not run once the
        // fixture is gone; TearDown resets Xliff while the fields still exist.
        plat::Xliff::set_callback([this](bool ok) {
            ++calls_;
            last_ = ok;
        });
    }
    void TearDown() override { plat::Xliff::reset(); }
    Scratch_package pkg_;
    int calls_ = 0;
    // Empty until the handler runs, so a check for false cannot pass just because no report came.
    std::optional<bool> last_;
};

TEST_F(XliffLoad, CompletesOnALaterFrameWithTheTable) {
    pkg_.write("lang/a.xml", xliff_of({{"IDS_TEXT_YES", "Yes"}}));
    plat::Xliff::register_file("en", "lang/a.xml");
    plat::Xliff::load("en");
    EXPECT_EQ(calls_, 0) << "the handler must not run inside load";
    EXPECT_EQ(run_frames([&] { return calls_ > 0; }), 1);
    EXPECT_EQ(calls_, 1);
    EXPECT_EQ(last_, true);
    EXPECT_TRUE(plat::Xliff::loaded());
    EXPECT_EQ(plat::Xliff::code(), "en");
    ASSERT_NE(plat::Xliff::find("IDS_TEXT_YES"), nullptr);
    EXPECT_EQ(*plat::Xliff::find("IDS_TEXT_YES"), "Yes");
    EXPECT_EQ(plat::Xliff::find("IDS_TEXT_NO"), nullptr);
}

TEST_F(XliffLoad, ReportsEveryFailureToTheHandler) {
    pkg_.write("lang/good.xml", xliff_of({{"IDS_TEXT_YES", "Yes"}}));
    pkg_.write("lang/broken.xml", "<xliff><file><body><trans-unit resname=");
    struct Case {
        const char* code;
        const char* path;  // nullptr: not registered
    };
    // In order: a file that does not parse, a registered file that is not there, a code without a
    // file, and a path that starts with two dots. All four must end in the same way.
    const Case cases[] = {{"zh-TW", "lang/broken.xml"}, {"en", "lang/missing.xml"},
                          {"fr", nullptr}, {"up", "../lang/good.xml"}};
    for (const Case& c : cases) {
        // A good load first, so that a failure visibly drops its table.
        plat::Xliff::register_file("ok", "lang/good.xml");
        plat::Xliff::load("ok");
        run_frames([&] { return plat::Xliff::loaded(); });
        // The good load has called the handler too, so its call is cleared before those of the
        // failing load are counted.
        calls_ = 0;
        if (c.path) plat::Xliff::register_file(c.code, c.path);
        plat::Xliff::load(c.code);
        EXPECT_EQ(calls_, 0) << c.code;
        EXPECT_EQ(run_frames([&] { return calls_ > 0; }), 1) << c.code;
        EXPECT_EQ(calls_, 1) << c.code;
        EXPECT_EQ(last_, false) << c.code;
        EXPECT_FALSE(plat::Xliff::loaded()) << c.code;
        EXPECT_EQ(plat::Xliff::find("IDS_TEXT_YES"), nullptr) << c.code;
    }
}

TEST_F(XliffLoad, ANewerLoadReplacesOneStillRunning) {
    pkg_.write("lang/a.xml", xliff_of({{"IDS_TEXT_YES", "A"}}));
    pkg_.write("lang/b.xml", xliff_of({{"IDS_TEXT_YES", "B"}}));
    plat::Xliff::register_file("a", "lang/a.xml");
    plat::Xliff::register_file("b", "lang/b.xml");
    plat::Xliff::load("a");
    plat::Xliff::load("b");
    // The condition is always false, so all 3 frames run. Stopping at the first call would miss a
    // second one from the load of a, which was replaced.
    run_frames([] { return false; }, 3);
    EXPECT_EQ(calls_, 1);
    EXPECT_EQ(plat::Xliff::code(), "b");
    EXPECT_EQ(*plat::Xliff::find("IDS_TEXT_YES"), "B");
}
