// Lang: the start-up choice, asynchronous loads, the texts and arrays, and the fallbacks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/data.h"
#include "core/lang.h"
#include "lang_fixture.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/xliff.h"

using lang_test::Memory_slot;
using lang_test::run_frames;
using lang_test::Scratch_package;
using lang_test::xliff_of;

namespace {

// Describes one text array of Lang. The pointer leads to the static vector itself, so a test
// reading through it sees whatever the latest load put there.
struct Array_ref {
    // Without the common start of the ids: SKILL_NAME with member 82 stands for
    // IDS_TEXT_SKILL_NAME_82.
    const char* name;  // id prefix before the member number
    std::vector<std::string>* texts;
    // Counts from 1. Index 0 is an unused blank, so the vector holds members + 1 strings.
    size_t members;
};
// Just the addresses of the statics are taken, which needs none of the vectors to be constructed
// yet. The members add up to 308, a part of the total that ReadsEveryTextAndArrayOfEitherLanguage
// checks.
const Array_ref all_arrays[] = {
    {"GLORB_NAME", &Lang::text_glorb_name_arr, 15},
    {"GLORB_SKILL_DSC", &Lang::text_glorb_skill_dsc_arr, 15},
    {"ENEMY_NAME", &Lang::text_enemy_name_arr, 33},
    {"SKILL_NAME", &Lang::text_skill_name_arr, 82},
    {"SKILL_DSC", &Lang::text_skill_dsc_arr, 82},
    {"EQ_EFFECT_NAME", &Lang::text_eq_effect_name_arr, 16},
    {"EQ_EFFECT_DSC", &Lang::text_eq_effect_dsc_arr, 16},
    {"SHOP_ITEM_NAME", &Lang::text_shop_item_name_arr, 16},
    {"SHOP_ITEM_DSC", &Lang::text_shop_item_dsc_arr, 16},
    {"REBORN_DSC", &Lang::text_reborn_dsc_arr, 8},
    {"RESHOW", &Lang::text_reshow_arr, 9},
};
// Indexed by scene number. Scene 0 is unused and scenes 15 and 16 have no lines; the sum is 108.
const int scene_lines[18] = {0, 7, 22, 1, 8, 5, 14, 5, 6, 6, 11, 4, 7, 4, 3, 0, 0, 5};

// What the statics hold before anything has been loaded, taken before the first test runs.
struct Start_state {
    std::vector<std::string> singles;
    std::vector<std::vector<std::string>> arrays;
    std::vector<std::vector<std::string>> scenes;
    // Starts at -1, so a snapshot that was never taken cannot pass for the expected 0.
    int which_lang = -1;
};
Start_state start_state;

// googletest runs SetUp of a global environment after main has begun and before the first test. By
// then the statics of the other source files are constructed, and no test has loaded a language
// yet. googletest also owns and deletes the registered object.
class Snapshot : public ::testing::Environment {
public:
    void SetUp() override {
        start_state.singles = {Lang::text_yes, Lang::text_choose_lang, Lang::text_exit_yn,
                               Lang::text_glorb, Lang::text_no_more_evo, Lang::text_eq_stone_3};
        // Copies the vectors, since the loads of later tests overwrite the originals.
        for (const auto& a : all_arrays) start_state.arrays.push_back(*a.texts);
        start_state.scenes = Lang::text_new_arr;
        start_state.which_lang = Lang::which_lang;
    }
};
::testing::Environment* const snapshot = ::testing::AddGlobalTestEnvironment(new Snapshot);

// Reports nothing itself: a file that cannot be read or parsed gives an empty table, which the
// caller has to notice, for instance by its size.
plat::String_table packaged(const char* path) {
    auto bytes = plat::Files::read(path);
    if (!bytes) return {};
    auto t = plat::Xliff::parse(*bytes);
    return t ? *t : plat::String_table{};
}

// Gives each test a fresh save slot, no chosen language and an English device, and undoes the
// shared settings afterwards. The texts in Lang are static and are not cleared here, so they carry
// over from one test to the next.
class LangTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::Xliff::reset();
        slot_ = std::make_shared<Memory_slot>();
        Data::savedata_arr[0] = slot_;
        Lang::which_lang = 0;
        plat::Device::set_language_override("en");
    }
    void TearDown() override {
        Data::savedata_arr[0] = nullptr;
        plat::Device::set_language_override("");
        plat::Xliff::reset();
    }
    // Runs set_lang and delivers the load; gives the frames it took.
    int load(Lang& lang, int n) {
        lang.set_lang(n);
        // fun_on is 0 in a new instance, 1 while a load is pending and 2 once the texts are in. It
        // must still be 1 here, because a load is delivered by the frame pump and not inside
        // set_lang.
        EXPECT_EQ(lang.fun_on, 1);
        // Gives -1 when the frame budget runs out, which is why callers check for a result above
        // 0.
        return run_frames([&] { return lang.fun_on == 2; });
    }
    // The same object as in Data::savedata_arr[0], so a test can put saved keys in through it.
    std::shared_ptr<Memory_slot> slot_;
};

}  // namespace

// Checks the copies taken by Snapshot, not the live statics, so it holds in whatever order the
// tests run.
TEST(LangStart, EveryTextIsEmptyAndEveryArrayShapedBeforeTheFirstLoad) {
    ASSERT_EQ(start_state.which_lang, 0);
    for (const auto& s : start_state.singles) EXPECT_EQ(s, "");
    ASSERT_EQ(start_state.arrays.size(), std::size(all_arrays));
    for (size_t i = 0; i < std::size(all_arrays); ++i) {
        EXPECT_EQ(start_state.arrays[i].size(), all_arrays[i].members + 1) << all_arrays[i].name;
        for (const auto& t : start_state.arrays[i]) EXPECT_EQ(t, "") << all_arrays[i].name;
    }
    ASSERT_EQ(start_state.scenes.size(), 18u);
    for (int s = 0; s < 18; ++s) {
        // Scene 0 has no element at all, while the lineless scenes 15 and 16 still hold the blank
        // at index 0 and so have size 1.
        size_t want = s == 0 ? 0 : scene_lines[s] + 1;
        EXPECT_EQ(start_state.scenes[s].size(), want) << "scene " << s;
        for (const auto& t : start_state.scenes[s]) EXPECT_EQ(t, "");
    }
}

// Asking for language 0 leaves the choice to Lang. A saved number other than 0 decides first: 1 is
// Chinese, anything else English. Otherwise the device decides: zh-TW gives Chinese, the other
// codes tried here English.
TEST_F(LangTest, StartUpChoiceFollowsTheSaveThenTheDevice) {
    struct Case {
        const char* what;
        bool slot;                       // slot 0 opened at all
        std::optional<plat::Value> saved;  // key which_lang, absent when empty
        const char* device;
        int expected;
    };
    // The device is picked to expose a wrong reading where it can: the saved text "1" goes with an
    // English device, so taking it for a number would give 1 instead of 2.
    const Case cases[] = {
        {"no save, Taiwan device", true, std::nullopt, "zh-TW", 1},
        {"no save, English device", true, std::nullopt, "en", 2},
        {"no save, simplified Chinese device", true, std::nullopt, "zh-CN", 2},
        {"no save, Japanese device", true, std::nullopt, "ja", 2},
        {"no save, no code", true, std::nullopt, "C", 2},
        {"saved Chinese wins on an English device", true, plat::Value(1), "en", 1},
        {"saved English wins on a Taiwan device", true, plat::Value(2), "zh-TW", 2},
        {"saved 0 is no choice", true, plat::Value(0), "zh-TW", 1},
        {"saved real 1.0", true, plat::Value(1.0), "en", 1},
        {"saved out of range is English", true, plat::Value(7), "zh-TW", 2},
        {"saved negative is English", true, plat::Value(-1), "zh-TW", 2},
        {"saved text is no choice", true, plat::Value("1"), "en", 2},
        {"slot not opened yet", false, std::nullopt, "zh-TW", 1},
    };
    const auto zh = packaged("lang/glorb_zh_tw.xml");
    const auto en = packaged("lang/glorb_en.xml");
    for (const Case& c : cases) {
        // Has to come before the Lang below, whose device_lang is already filled in when its
        // constructor returns.
        plat::Device::set_language_override(c.device);
        // A new slot for each case, or a which_lang saved in one case would decide the next.
        slot_ = std::make_shared<Memory_slot>();
        if (c.saved) slot_->set("which_lang", *c.saved);
        Data::savedata_arr[0] = c.slot ? slot_ : nullptr;
        Lang lang;
        EXPECT_EQ(lang.device_lang, c.device);
        EXPECT_EQ(lang.fun_on, 0);
        // Lang::which_lang still holds the result of the case before and must not sway the choice:
        // the first case leaves 1, and the second expects 2.
        EXPECT_GT(load(lang, 0), 0) << c.what;
        EXPECT_EQ(Lang::which_lang, c.expected) << c.what;
        EXPECT_EQ(Lang::lang_no(), c.expected) << c.what;
        // Compares a text as well, to show that the matching file was loaded and not just the
        // number set.
        EXPECT_EQ(Lang::text_exit_yn, (c.expected == 1 ? zh : en).at("IDS_TEXT_EXIT_YN"))
            << c.what;
    }
}

TEST_F(LangTest, ReadsEveryTextAndArrayOfEitherLanguage) {
    struct Case {
        int n;
        const char* file;
    };
    // Both rounds fill the same statics, so the English round also shows that the Chinese texts
    // are replaced.
    for (const Case& c : {Case{1, "lang/glorb_zh_tw.xml"}, Case{2, "lang/glorb_en.xml"}}) {
        const auto table = packaged(c.file);
        // Stops here if the file could not be read; an empty table would have nothing to compare
        // with.
        ASSERT_EQ(table.size(), 539u);
        Lang lang;
        EXPECT_GT(load(lang, c.n), 0);
        EXPECT_EQ(Lang::which_lang, c.n);
        EXPECT_EQ(Lang::text_choose_lang, table.at("IDS_TEXT_CHOOSE_LANG"));
        EXPECT_EQ(Lang::text_glorb, table.at("IDS_TEXT_GLORB"));
        EXPECT_EQ(Lang::text_max_lv_exp_notice, table.at("IDS_TEXT_MAX_LV_EXP_NOTICE"));
        EXPECT_EQ(Lang::text_private_notice_8, table.at("IDS_TEXT_PRIVATE_NOTICE_8"));
        // Counts the members compared: 308 from all_arrays and 108 scene lines make 416. Dropping
        // an array from the list or shortening a count would show up here.
        size_t read = 0;
        for (const auto& a : all_arrays) {
            ASSERT_EQ(a.texts->size(), a.members + 1) << a.name;
            EXPECT_EQ((*a.texts)[0], "") << a.name;
            for (size_t k = 1; k <= a.members; ++k, ++read)
                EXPECT_EQ((*a.texts)[k], table.at("IDS_TEXT_" + std::string(a.name) + "_" +
                                                  std::to_string(k)))
                    << a.name << " " << k;
        }
        ASSERT_EQ(Lang::text_new_arr.size(), 18u);
        EXPECT_TRUE(Lang::text_new_arr[0].empty());
        for (int s = 1; s < 18; ++s) {
            // For scenes 15 and 16 this is size 1, and the line loop below does not run.
            ASSERT_EQ(Lang::text_new_arr[s].size(), size_t(scene_lines[s] + 1)) << s;
            EXPECT_EQ(Lang::text_new_arr[s][0], "");
            for (int l = 1; l <= scene_lines[s]; ++l, ++read)
                EXPECT_EQ(Lang::text_new_arr[s][l],
                          table.at("IDS_TEXT_NEW_" + std::to_string(s) + "_" + std::to_string(l)));
        }
        EXPECT_EQ(read, 416u) << "every array member is read";
        // No single text may have come back as its own id, the sign of an id the file lacks.
        for (const auto& [id, text] : table) EXPECT_EQ(Lang::text_of(id), text) << id;
    }
}

TEST_F(LangTest, SwitchKeepsTheOldTextsUntilTheNewFileHasArrived) {
    Lang lang;
    ASSERT_GT(load(lang, 1), 0);
    // Copies, because the load overwrites the statics. The skill name and the scene line are the
    // last of their arrays, so a load that stopped short would be noticed.
    const std::string zh_yes = Lang::text_yes;
    const std::string zh_skill = Lang::text_skill_name_arr[82];
    const std::string zh_line = Lang::text_new_arr[17][5];

    lang.set_lang(2);
    EXPECT_EQ(lang.fun_on, 1);
    // The number changes at once and the texts follow with the load, so between the two which_lang
    // is ahead of what is shown.
    EXPECT_EQ(Lang::which_lang, 2);
    EXPECT_EQ(Lang::text_yes, zh_yes) << "nothing changes before the load completes";
    EXPECT_EQ(Lang::text_skill_name_arr[82], zh_skill);
    // Exactly one frame: the first pump delivers the file and the texts are filled in during that
    // same frame.
    EXPECT_EQ(run_frames([&] { return lang.fun_on == 2; }), 1);
    EXPECT_EQ(Lang::text_yes, "Yes");
    EXPECT_NE(Lang::text_skill_name_arr[82], zh_skill);
    EXPECT_NE(Lang::text_new_arr[17][5], zh_line);
    EXPECT_EQ(Lang::text_skill_name_arr[0], "");

    // The language already loaded is asked for again and completes as usual.
    lang.set_lang(2);
    // Goes back from 2 to 1 even for the language already loaded, so code waiting for 2 needs no
    // special case.
    EXPECT_EQ(lang.fun_on, 1);
    EXPECT_EQ(run_frames([&] { return lang.fun_on == 2; }), 1);
    EXPECT_EQ(Lang::text_yes, "Yes");
    // Index 0 repeats the Chinese name, so the array can be indexed by language number with 1 and
    // 2 in their own places.
    EXPECT_EQ(Lang::lang_arr, (std::vector<std::string>{"繁體中文", "繁體中文", "English"}));
}

TEST_F(LangTest, LanguageNumbersOtherThanOneAndTwoAreEnglish) {
    // 0 is missing because it asks for the start-up choice. The last value is the smallest 32-bit
    // int, written as a subtraction because 2147483648 itself does not fit an int.
    for (int n : {3, 99, -1, -2147483647 - 1}) {
        Lang lang;
        EXPECT_GT(load(lang, n), 0) << n;
        EXPECT_EQ(Lang::which_lang, 2) << n;
        EXPECT_EQ(Lang::text_yes, "Yes") << n;
    }
    // A number written straight into which_lang (a cloud download) still indexes safely.
    Lang::which_lang = 42;
    EXPECT_EQ(Lang::lang_no(), 2);
    Lang::which_lang = 1;
    EXPECT_EQ(Lang::lang_no(), 1);
}

// A failed Chinese load falls back to the English file, and if that fails too, to the ids. A
// failed English load goes straight to the ids, even with a good Chinese file beside it.
TEST_F(LangTest, AFailedLoadFallsBackToEnglishThenToTheIds) {
    // One id per file, so the other texts can be used to check what a missing id shows.
    const std::string zh_file = xliff_of({{"IDS_TEXT_YES", "是"}});
    const std::string en_file = xliff_of({{"IDS_TEXT_YES", "Yes"}});
    const std::string broken = "<xliff><file><body><trans-unit resname=\"IDS_TEXT_YES\">";
    struct Case {
        const char* what;
        const char* zh;  // nullptr: file missing
        const char* en;
        int n;
        const char* yes;  // text_yes afterwards
        // Whether something must appear on stderr. The last case expects silence although the
        // English file is missing, because nothing needed it.
        bool reported;
    };
    const Case cases[] = {
        {"broken Chinese file", broken.c_str(), en_file.c_str(), 1, "Yes", true},
        {"missing Chinese file", nullptr, en_file.c_str(), 1, "Yes", true},
        {"both files broken", broken.c_str(), broken.c_str(), 1, "IDS_TEXT_YES", true},
        {"English file missing", zh_file.c_str(), nullptr, 2, "IDS_TEXT_YES", true},
        {"no files at all", nullptr, nullptr, 2, "IDS_TEXT_YES", true},
        {"good Chinese file", zh_file.c_str(), nullptr, 1, "是", false},
    };
    for (const Case& c : cases) {
        // Lives for one pass of the loop. The directory name is the same for each case, so the old
        // package has to be gone before the next is made.
        Scratch_package pkg;
        if (c.zh) pkg.write("lang/glorb_zh_tw.xml", c.zh);
        if (c.en) pkg.write("lang/glorb_en.xml", c.en);
        // Without this, the "Yes" left by the first case would satisfy the second even if nothing
        // had been loaded.
        Lang::clear_texts();
        Lang lang;
        ::testing::internal::CaptureStderr();
        // The capture spans both the request and the frames, so a report from either is caught.
        // Keep ASSERTs out of this stretch: an early return would leave stderr captured.
        lang.set_lang(c.n);
        int frames = run_frames([&] { return lang.fun_on == 2; });
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_GT(frames, 0) << c.what << ": the load must still complete";
        // Stays 1 even when the English texts had to step in.
        EXPECT_EQ(Lang::which_lang, c.n) << c.what << ": the choice itself is kept";
        EXPECT_EQ(Lang::text_yes, c.yes) << c.what;
        EXPECT_EQ(err.empty(), !c.reported) << c.what << ": " << err;
        // Ids the file lacks show as themselves, never as a blank.
        EXPECT_EQ(Lang::text_exit_yn, "IDS_TEXT_EXIT_YN") << c.what;
        EXPECT_EQ(Lang::text_skill_name_arr[82], "IDS_TEXT_SKILL_NAME_82") << c.what;
        EXPECT_EQ(Lang::text_new_arr[17][5], "IDS_TEXT_NEW_17_5") << c.what;
        // Index 0 has no id behind it, so it stays blank where the real members show their ids.
        EXPECT_EQ(Lang::text_reshow_arr[0], "") << c.what;
    }
}

TEST_F(LangTest, ADestroyedInstanceIsNeverCalledBack) {
    {
        // The inner scope destroys the instance while its load is still pending.
        Lang lang;
        lang.set_lang(2);
    }
    // The predicate never holds, so both frames run and a late delivery would have its chance to
    // reach the dead object. The -1 that comes back is expected and ignored.
    EXPECT_NO_FATAL_FAILURE(run_frames([] { return false; }, 2));
    Lang lang;
    // The abandoned load must not block a later instance from loading the same language.
    EXPECT_GT(load(lang, 2), 0);
}
