// The two packaged string files: the same ids, every text present, the fixed texts verbatim.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "platform/files.h"
#include "platform/xliff.h"
#include "platform/xml_reader.h"

namespace {

// The order matters: HoldTheFixedTextsVerbatim takes index 0 as the English file and index 1 as
// the Chinese one.
const char* const files[] = {"lang/glorb_en.xml", "lang/glorb_zh_tw.xml"};

// A file that cannot be read or parsed is recorded as a failure here, and the caller then gets an
// empty table instead of an empty optional to dereference. The calling test runs on, so its own
// comparisons fail as well.
plat::String_table table_of(const std::string& path) {
    auto bytes = plat::Files::read(path);
    EXPECT_TRUE(bytes) << path;
    if (!bytes) return {};
    auto table = plat::Xliff::parse(*bytes);
    EXPECT_TRUE(table) << path;
    return table ? *table : plat::String_table{};
}

}  // namespace

// Works on the XML tree, not on the parsed string table, because a table keyed by id shows neither
// the header attributes nor an id that occurs twice. A failed ASSERT ends the whole test, so the
// second file is then not looked at.
TEST(LangFiles, HaveTheHeaderFormAndEveryIdOnce) {
    std::set<std::string> first_ids;
    for (const char* path : files) {
        auto bytes = plat::Files::read(path);
        ASSERT_TRUE(bytes) << path;
        // rfind with start position 0 can match at the very beginning and nowhere else, which
        // makes it a prefix test. The three leading bytes are the UTF-8 byte order mark, so a file
        // saved without it fails.
        EXPECT_EQ(bytes->rfind("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u)
            << path;
        auto root = plat::parse_xml(*bytes);
        ASSERT_TRUE(root) << path;
        EXPECT_EQ(root->name, "xliff");
        EXPECT_EQ(root->attribute_or("version", ""), "1.0");
        // The same value is expected of both files, the English one included; it does not tell
        // which language a file holds.
        EXPECT_EQ(root->attribute_or("xml:lang", ""), "zh-tw");
        auto file = root->children_named("file");
        // ASSERT, because file[0] is used from here on.
        ASSERT_EQ(file.size(), 1u) << path;
        EXPECT_EQ(file[0]->attribute_or("datatype", ""), "plaintext");
        EXPECT_EQ(file[0]->attribute_or("source-language", ""), "ZH_TW");
        // The attribute has to be present, but its value is left open.
        EXPECT_NE(file[0]->attribute("original"), nullptr);
        auto body = file[0]->children_named("body");
        ASSERT_EQ(body.size(), 1u);
        EXPECT_EQ(file[0]->children_named("header").size(), 1u);

        std::set<std::string> ids;
        size_t units = 0;
        // Two counts are kept: units counts elements, ids counts distinct names. With one repeated
        // id among 539 elements, units would still be 539 while ids.size() would be 538.
        for (const auto* unit : body[0]->children_named("trans-unit")) {
            ++units;
            const std::string* id = unit->attribute("resname");
            ASSERT_NE(id, nullptr);
            // insert gives second == false for an id already in the set. EXPECT lets the loop go
            // on, so one run names each repeat.
            EXPECT_TRUE(ids.insert(*id).second) << *id << " repeats in " << path;
            EXPECT_EQ(id->rfind("IDS_TEXT_", 0), 0u) << *id;
            EXPECT_EQ(unit->children_named("source").size(), 1u) << *id;
        }
        EXPECT_EQ(units, 539u) << path;
        EXPECT_EQ(ids.size(), 539u) << path;
        // The first file fills first_ids and the second is compared with it. An empty first file
        // cannot slip through, since the count of 539 has already failed by then.
        if (first_ids.empty())
            first_ids = ids;
        else
            EXPECT_EQ(ids, first_ids) << "both files hold the same ids";
    }
}

TEST(LangFiles, HoldNoEmptyTextAndTheSceneLineCounts) {
    // Scene number to number of lines, 108 lines in all. Scenes 15 and 16 have no texts and are
    // left out; scene_lines in lang_test.cpp holds the same counts with zeros there, so change
    // both together.
    const std::map<int, int> lines = {{1, 7},  {2, 22}, {3, 1},  {4, 8},  {5, 5},
                                      {6, 14}, {7, 5},  {8, 6},  {9, 6},  {10, 11},
                                      {11, 4}, {12, 7}, {13, 4}, {14, 3}, {17, 5}};
    const std::regex scene_line("IDS_TEXT_NEW_([0-9]+)_([0-9]+)");
    for (const char* path : files) {
        std::map<int, std::set<int>> scenes;
        for (const auto& [id, text] : table_of(path)) {
            // A text of nothing but spaces, tabs or line breaks counts as empty too.
            EXPECT_NE(text.find_first_not_of(" \t\r\n"), std::string::npos)
                << id << " is empty in " << path;
            std::smatch m;
            if (std::regex_match(id, m, scene_line))
                scenes[std::stoi(m[1])].insert(std::stoi(m[2]));
        }
        // The size check and the loop below need each other. The size catches an extra scene the
        // loop would never ask for; the loop catches a swapped one: with 15 in place of 14 the
        // size still fits, but scenes[14] comes up as an empty set.
        ASSERT_EQ(scenes.size(), lines.size()) << path;
        for (const auto& [scene, count] : lines) {
            std::set<int> want;
            for (int l = 1; l <= count; ++l) want.insert(l);
            EXPECT_EQ(scenes[scene], want) << "scene " << scene << " of " << path;
        }
    }
}

TEST(LangFiles, HoldTheFixedTextsVerbatim) {
    struct Fixed {
        const char* id;
        const char* en;
        const char* zh;
    };
    const Fixed fixed[] = {
        {"IDS_TEXT_CHOOSE_LANG", "Choose a language", "選擇語言"},
        {"IDS_TEXT_RESHOW_NEWBIE", "Choose a tutorial you want to view again",
         "選擇要再看一次的新手說明"},
        {"IDS_TEXT_EXIT_YN", "Are you sure you want to exit?", "確定要離開嗎?"},
        {"IDS_TEXT_YES", "Yes", "是"},
        {"IDS_TEXT_RE_TRY", "RETRY", "再試一次"},
        {"IDS_TEXT_GO_TO_GOOGLE", "Connect to Google play", "前往 Google Play"},
        {"IDS_TEXT_GO_TO_APPLE", "Connect to App Store", "前往 App Store"},
        {"IDS_TEXT_UPDATE", "Update", "更新"},
        {"IDS_TEXT_TEST_NET_WORKING", "Connecting internet...", "網路連線中"},
        {"IDS_TEXT_TELE_FAIL", "Processing error, please try again", "傳輸失敗，請再試一次"},
        {"IDS_TEXT_DATA_RE_BACK",
         "Older save data detected, it causes time errors and unable to log in, please use the "
         "latest save date. If you have registered a email in game, deleting game then "
         "re-install it or clear game's data. Last, download your save from to solve it",
         "偵測到較舊的存檔，無法登入，請使用最新存檔。若有使用遊戲內建雲端存檔，請刪除遊戲後重新"
         "安裝或清空資料，接著再下載雲端存檔"},
        {"IDS_TEXT_DATA_NEWER",
         "The version of save data is newer, this data can not be used in this client now. "
         "Please waiting for update",
         "雲端存檔版本較新，無法用於此平台，請等待此平台更新"},
        {"IDS_TEXT_DATABASE_M", "Please wait patiently during maintenance",
         "資料庫維修中，請耐心等候"},
        {"IDS_TEXT_UPDATE_VERSION",
         "Please update to the latest version and restart game. If the updated version is not "
         "displayed, please refresh the page until it appears",
         "請更新至最新版本，更新後，請重新啟動遊戲。若未顯示更新版本，可反覆更新頁面直到出現為止"},
        {"IDS_TEXT_RANK_GAME", "Left some good comment, you will get 2000 gems rewards",
         "給個好評吧! 會有2000寶石獎勵哦!"},
        {"IDS_TEXT_DAY_LOGIN", "Daily Sign In", "每日簽到"},
        {"IDS_TEXT_WEB",
         "You could contact developer from below information. Please use English(translated by "
         "Google is acceptable)",
         "可透過下面按鈕或資訊聯繫作者，請使用中文或英文"},
        {"IDS_TEXT_DISCUSS",
         "Below here, you could link to the game discussion forum. If there are other related "
         "discussion forum, you could report them to me, I will add them here",
         "下方可連結至玩家討論區。若有其他相關的討論區，可回報給我以便加上"},
    };
    auto en = table_of(files[0]);
    auto zh = table_of(files[1]);
    // EXPECT keeps the loop going, so one run lists each text that differs in either language.
    for (const Fixed& f : fixed) {
        EXPECT_EQ(en[f.id], f.en) << f.id;
        EXPECT_EQ(zh[f.id], f.zh) << f.id;
    }
}

TEST(LangFiles, AreUpToDateWithTheSourceTable) {
    // Without a python3 to run, the test is skipped, not failed.
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    std::string cmd = std::string("python3 ") + GLORB_SOURCE_DIR + "/tools/lang/make_lang.py --check";
    // The script does the comparing itself; the test relies on its exit status, where anything but
    // 0 is a failure.
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
}
