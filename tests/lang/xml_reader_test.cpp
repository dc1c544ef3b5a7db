// The small XML reader used for the update-notes files.
#include <gtest/gtest.h>

#include <optional>

#include "lang_fixture.h"
#include "platform/xml_reader.h"

TEST(XmlReader, ReadsElementsAttributesAndText) {
    // The text opens with a UTF-8 byte order mark, which must not hide the declaration after it.
    auto root = plat::parse_xml(
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<data>\n"
        "  <version num=\"1\" num_2=\"1\" num_3=\"0\"/>\n"
        "  <version num=\"1\" num_2=\"1\" num_3=\"21\" content=\"Faster &amp; safer &#x4E2D;\"/>\n"
        "  <note>a<![CDATA[<b>]]>c</note>\n"
        "</data>");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name, "data");
    auto versions = root->children_named("version");
    ASSERT_EQ(versions.size(), 2u);
    // An absent attribute gives a null pointer, so callers must test it before use, or call
    // attribute_or with a text to fall back on.
    EXPECT_EQ(versions[0]->attribute("content"), nullptr);
    EXPECT_EQ(versions[0]->attribute_or("content", "-"), "-");
    ASSERT_NE(versions[1]->attribute("num_3"), nullptr);
    EXPECT_EQ(*versions[1]->attribute("num_3"), "21");
    EXPECT_EQ(*versions[1]->attribute("content"), "Faster & safer \xE4\xB8\xAD");
    ASSERT_EQ(versions[1]->attributes.size(), 4u);
    EXPECT_EQ(versions[1]->attributes[0].first, "num");  // document order
    auto notes = root->children_named("note");
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0]->text, "a<b>c");
    // Two versions and one note: the line breaks and blanks between the elements do not count as
    // children.
    EXPECT_EQ(root->children.size(), 3u);
}

TEST(XmlReader, RejectsMalformedDocuments) {
    for (const char* text : {"", "plain text", "<data><version></data>", "<a></b>"})
        EXPECT_FALSE(plat::parse_xml(text)) << text;
}

TEST(XmlReader, LoadsAPackagedFileOnALaterFrame) {
    lang_test::Scratch_package pkg;
    pkg.write("lang/notes.xml", "<data><version num=\"1\"/></data>");
    pkg.write("lang/bad.xml", "<data>");
    struct Case {
        const char* path;
        bool parses;
    };
    for (const Case& c : {Case{"lang/notes.xml", true}, Case{"lang/bad.xml", false},
                          Case{"lang/none.xml", false}}) {
        int calls = 0;
        std::optional<plat::Xml_element> got;
        // The handler writes to calls and got, which live for one turn of the loop, so it must
        // have run before the turn ends; the wait below sees to that.
        plat::load_xml_async(c.path, [&](std::optional<plat::Xml_element> e) {
            ++calls;
            got = std::move(e);
        });
        EXPECT_EQ(calls, 0) << c.path;
        EXPECT_EQ(lang_test::run_frames([&] { return calls > 0; }), 1) << c.path;
        EXPECT_EQ(calls, 1) << c.path;
        // A file that does not parse and one that is not there look the same to the handler: one
        // call with an empty optional.
        EXPECT_EQ(got.has_value(), c.parses) << c.path;
    }
}
