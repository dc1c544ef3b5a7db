// The cloud pages as a player uses them, on a scripted network: the masked keyboard, what an
// answer without its field does, the title page's blocked register and flushed changes, the
// autosave that the server did not store, and the passwords gone once a flow has ended.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "online/cloud_conect_mc.h"
#include "online/game_setting_cloud_mc.h"
#include "online/game_setting_cloud_open_mc.h"
#include "online_fixture.h"

namespace {

using Strings = std::vector<std::string>;
using test_support::answer_on;

const std::string ok = "check_database_state=1&version_new_yn=true";

class Cloud_page_test : public online_test::Online_test {
protected:
    void SetUp() override {
        Online_test::SetUp();
        Lang::text_regist_email = "REGISTER";
        Lang::text_upload_cloud = "UPLOAD";
        Lang::text_need_email = "NEED_EMAIL";
        Lang::text_register_success = "REGISTER_SUCCESS";
        Lang::text_input_email = "ENTER_EMAIL";
        Lang::text_input_new_password = "ENTER_NEW_PASSWORD";
        Lang::text_input_confirm_password = "ENTER_AGAIN";
        Lang::text_password_not_same = "NOT_SAME";
    }
    // Types t on the open keyboard and presses OK.
    void type(const std::string& t) {
        for (char ch : t) {
            auto* key = find_text(*host, std::string(1, ch));
            ASSERT_NE(key, nullptr) << ch;
            tap_on(*key->parent());
        }
        auto* okk = find_text(*host, "OK");
        ASSERT_NE(okk, nullptr);
        tap_on(*okk);
        frame();
    }
    bool tap_button(const std::string& label) {
        auto* t = find_text(*host, label);
        if (!t) return false;
        tap_on(*t);
        frame();
        return true;
    }
    // Every drawn text on the stage, joined.
    std::string drawn() {
        std::string out;
        std::function<void(plat::Node&)> walk = [&](plat::Node& n) {
            if (auto* f = dynamic_cast<plat::Text_field*>(&n); f && f->visible) out += f->text() + "|";
            if (auto* c = dynamic_cast<plat::Container*>(&n); c && c->visible)
                for (const auto& k : c->children()) walk(*k);
        };
        walk(*host);
        return out;
    }
};

TEST_F(Cloud_page_test, RegisterTypesMaskedPasswordsAndAnAnswerWithoutItsFieldIsNoSuccess) {
    auto page = start<Game_setting_cloud_mc>();
    frame();
    ASSERT_TRUE(tap_button("UPLOAD"));
    frame(2);
    EXPECT_EQ(msg_free(), Strings{"NEED_EMAIL"});
    Game_run_popups::reset_popups();

    ASSERT_TRUE(tap_button("REGISTER"));
    frame();
    type("a@b.c");
    ASSERT_TRUE(find_text(*host, "ENTER_NEW_PASSWORD"));
    for (char ch : std::string("pw1")) tap_on(*find_text(*host, std::string(1, ch))->parent());
    EXPECT_NE(drawn().find("|***|"), std::string::npos) << "each typed character masked";
    EXPECT_EQ(drawn().find("pw1"), std::string::npos);
    tap_on(*find_text(*host, "OK"));
    frame();
    // The server's answer lacks same_email_yn: the register did not happen.
    net->replies.push_back(answer_on(1, ok + "&black_stat=0"));
    type("pw1");
    frame(3);
    ASSERT_EQ(net->sent.size(), 1u);
    EXPECT_EQ(sent_field(net->sent[0].body, "password"), "pw1");
    EXPECT_EQ(msg_free(), Strings{"UNKNOW_ERROR"});
    EXPECT_EQ(Data::email, "");
    EXPECT_FALSE(slot->has("email"));
    EXPECT_TRUE(page->temp_password.empty() && page->temp_password_2.empty()) << "wiped once the flow ended";
    EXPECT_EQ(drawn().find("pw1"), std::string::npos);
}

TEST_F(Cloud_page_test, TwoDifferentNewPasswordsSendNothing) {
    auto page = start<Game_setting_cloud_mc>();
    frame();
    ASSERT_TRUE(tap_button("REGISTER"));
    frame();
    type("a@b.c");
    type("pw1");
    type("pw2");
    frame(2);
    EXPECT_TRUE(net->sent.empty());
    EXPECT_EQ(msg_free(), Strings{"NOT_SAME"});
    EXPECT_TRUE(page->temp_password.empty() && page->temp_password_2.empty());
}

TEST_F(Cloud_page_test, TheTitlePageHonoursTheBlockedStateAndFlushesWhatItChanged) {
    const struct {
        const char* name;
        std::string answer;
        std::string email;
        Strings popups;
    } cases[] = {
        {"blocked", ok + "&black_stat=1&same_email_yn=false", "", {}},
        {"registered", ok + "&black_stat=0&same_email_yn=false", "a@b.c", {"REGISTER_SUCCESS"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        auto page = start<Game_setting_cloud_open_mc>();
        frame();
        ASSERT_TRUE(tap_button("REGISTER"));
        frame();
        type("a@b.c");
        type("pw1");
        net->replies.push_back(answer_on(1, c.answer));
        const int flushes = slot->flushes;
        type("pw1");
        frame(3);
        EXPECT_EQ(msg_free(), c.popups);
        EXPECT_EQ(Data::email, c.email);
        if (!c.email.empty()) {
            EXPECT_EQ(slot->get("email")->as_string(), c.email);
            EXPECT_GT(slot->flushes, flushes) << "stored at once";
        }
    }
}

TEST_F(Cloud_page_test, JobsReportSuccessOnlyWhenTheServerSaidSo) {
    const struct {
        int job;
        std::string answer;
        bool autosave, refresh;
        Strings popups;
    } cases[] = {
        {11, ok + "&black_stat=0&same_password_yn=true&can_ok_yn=true&upload_time=1700000000", true, false, {}},
        {11, ok + "&black_stat=0&same_password_yn=true&can_ok_yn=false", false, false, {}},
        {11, ok + "&black_stat=0&same_password_yn=false", false, false, {}},
        {11, ok, false, false, {}},
        {4, ok, false, false, {"UNKNOW_ERROR"}},
        {4, ok + "&same_email_yn=false", false, true, {"CHANGE_SUCCEED"}},
        {6, ok + "&same_email_yn=false&same_password_yn=false", false, false, {"PASSWORD_ERROR"}},
        {6, ok + "&same_email_yn=false", false, false, {"NO_THIS_EMAIL"}},
    };
    Lang::text_database_change_succeed = "CHANGE_SUCCEED";
    Lang::text_password_error = "PASSWORD_ERROR";
    Lang::text_no_this_email = "NO_THIS_EMAIL";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        Game_run_popups::reset_popups();
        Data::email = "old@b.c";
        net->replies.push_back(answer_on(1, c.answer));
        auto r = start<Cloud_conect_mc>(c.job, "new@b.c", "pw", "old", c.job != 11);
        ASSERT_GT(frames_to_end(*r), 0);
        EXPECT_EQ(r->autosave_ok_yn, c.autosave);
        EXPECT_EQ(r->refresh_info_yn, c.refresh);
        EXPECT_EQ(msg_free(), c.popups);
        r->clear_vars();
        EXPECT_TRUE(r->up_password.empty() && r->up_old_password.empty());
    }
}

}  // namespace
