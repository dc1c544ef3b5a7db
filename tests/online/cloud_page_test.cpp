// The cloud pages as a player uses them, on a scripted network: the masked keyboard, what an
// answer without its field does, the title page's register and flushed changes, the autosave
// that the server did not store, the lock-out told on every job, and the passwords gone once a
// flow has ended.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/cloud_save.h"
#include "model/game_time.h"
#include "online/cloud_conect_mc.h"
#include "online/game_setting_cloud_mc.h"
#include "online/game_setting_cloud_open_mc.h"
#include "online_fixture.h"

namespace {

using Strings = std::vector<std::string>;
using test_support::answer_on;

// Sent alone, this is an answer from a working server in which each field of the job is missing.
// Several cases below use it that way.
const std::string ok = "check_database_state=1&version_new_yn=true";

// Runs the pages against scripted answers. Replies are queued before the key press that sends the
// request, then frames are run until the page has dealt with them. Results are read from the
// popups, the stored slot and the page's own fields.
class Cloud_page_test : public online_test::Online_test {
protected:
    // The language texts become fixed markers, so buttons and popups are found by names that no
    // translation changes. This comes after the base's SetUp, which therefore cannot overwrite
    // them.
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
        // The OK belongs to the helper here, so one call fills in one keyboard and the frame after
        // it lets the flow open the next.
        auto* okk = find_text(*host, "OK");
        ASSERT_NE(okk, nullptr);
        tap_on(*okk);
        frame();
    }
    // Returns false when the button is missing, so that the caller's ASSERT_TRUE can stop the test
    // itself. An ASSERT in here would leave only the helper.
    bool tap_button(const std::string& label) {
        auto* t = find_text(*host, label);
        if (!t) return false;
        tap_on(*t);
        frame();
        return true;
    }
    // Every drawn text on the stage, joined.
    std::string drawn() {
        // The bar behind each text marks where a field ends. A search for "|***|" therefore
        // matches a field of exactly three stars and not part of a longer one.
        std::string out;
        // The walk calls itself through the std::function, which a lambda held in a plain auto
        // variable could not do by name.
        std::function<void(plat::Node&)> walk = [&](plat::Node& n) {
            if (auto* f = dynamic_cast<plat::Text_field*>(&n); f && f->visible) out += f->text() + "|";
            // A hidden container ends the walk there, so texts below it do not count as drawn even
            // if they are visible themselves.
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
    // The popup about the missing address is cleared, so that the last check sees only what the
    // register said.
    Game_run_popups::reset_popups();

    ASSERT_TRUE(tap_button("REGISTER"));
    frame();
    type("a@b.c");
    ASSERT_TRUE(find_text(*host, "ENTER_NEW_PASSWORD"));
    // Typed without the helper, because its OK would close this keyboard before the mask could be
    // read.
    for (char ch : std::string("pw1")) tap_on(*find_text(*host, std::string(1, ch))->parent());
    EXPECT_NE(drawn().find("|***|"), std::string::npos) << "each typed character masked";
    EXPECT_EQ(drawn().find("pw1"), std::string::npos);
    tap_on(*find_text(*host, "OK"));
    frame();
    // The server's answer lacks same_email_yn: the register did not happen.
    net->replies.push_back(answer_on(1, ok + "&black_stat=0"));
    type("pw1");
    frame(3);
    // The one request is the register: the upload tried without an account sent nothing, nor did
    // opening the page.
    ASSERT_EQ(net->sent.size(), 1u);
    EXPECT_EQ(sent_field(net->sent[0].body, "password"), "pw1");
    // A missing same_email_yn is not read as false, which would mean that the address is free. The
    // player is told of an unknown error and the account stays empty, in memory and in the slot.
    EXPECT_EQ(msg_free(), Strings{"UNKNOW_ERROR"});
    EXPECT_EQ(Data::email, "");
    EXPECT_FALSE(slot->has("email"));
    EXPECT_TRUE(page->temp_password.empty() && page->temp_password_2.empty()) << "wiped once the flow ended";
    EXPECT_EQ(drawn().find("pw1"), std::string::npos);
}

// A page built without an account writes the stored times at once: a date from the UTC fields
// with no leading zeros but the minutes', "----" for never, the unknown mark for -1, and nothing
// for any other value.
TEST_F(Cloud_page_test, TheTimeLinesWriteTheStoredTimesAndTheGameClock) {
    const char* const unknown = "?\?\?\?/\?/\? \?\?:\?\?";  // escaped: no trigraphs
    // The times are already on the game clock, so no 8 hours are added when they are written.
    // 1767225660 is 60 seconds after the start of 2026/1/1 and reads 0:01.
    const struct {
        const char* name;
        double upload, download;
        int64_t clock;
        const char* upload_line;
        const char* download_line;
        const char* clock_line;
    } cases[] = {
        {"never", 0, 0, 1767225660, "----", "----", "Now Time: 2026/1/1   0:01"},
        {"no time from the server", -1, -1, 1765271220, unknown, unknown,
         "Now Time: 2025/12/9   9:07"},
        {"both known", 1741211100, 1765271220, 1741211100, "2025/3/5   21:45", "2025/12/9   9:07",
         "Now Time: 2025/3/5   21:45"},
        {"a value of no kind", -5, 0, 1767225660, "", "----", "Now Time: 2026/1/1   0:01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh fixture. The calls stay paired, as the framework's own SetUp came
        // before the first and its TearDown follows the last. The page of the case before is gone
        // by now, being local to the loop body.
        TearDown();
        SetUp();
        // Set before the page is built, because it writes these lines on opening without an
        // account.
        Game_time::last_upload_time = c.upload;
        Game_time::last_download_time = c.download;
        Game_time::login_time = double(c.clock);
        Game_time::game_pass_sec = 0;
        auto page = start<Game_setting_cloud_mc>();
        frame();
        EXPECT_TRUE(net->sent.empty()) << "no account, no time request";
        EXPECT_EQ(page->upload_time_text->info_text->text(), c.upload_line);
        EXPECT_EQ(page->download_time_text->info_text->text(), c.download_line);
        EXPECT_EQ(page->clock_text->info_text->text(), c.clock_line);
    }
}

// A new password the register cannot send ends the flow with its reason and nothing sent: two
// different ones, or the autosave's placeholder, refused before it is asked again.
TEST_F(Cloud_page_test, ANewPasswordThatCannotBeSentSendsNothing) {
    // The placeholder case types one password only: it is refused at the first keyboard, so the
    // second never opens. The other case needs both, since the difference shows only after the
    // second.
    const struct {
        const char* name;
        Strings typed;
        const char* popup;
    } cases[] = {
        {"two different", {"pw1", "pw2"}, "NOT_SAME"},
        {"the autosave's placeholder", {Cloud_conect_mc::autosave_password}, "PASSWORD_RESERVED"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Set again for each case, after the SetUp above; the class's own SetUp does not set this
        // text.
        Lang::text_password_reserved = "PASSWORD_RESERVED";
        auto page = start<Game_setting_cloud_mc>();
        frame();
        ASSERT_TRUE(tap_button("REGISTER"));
        frame();
        type("a@b.c");
        for (const auto& t : c.typed) type(t);
        frame(2);
        EXPECT_TRUE(net->sent.empty());
        EXPECT_EQ(msg_free(), Strings{c.popup});
        EXPECT_FALSE(find_text(*host, "ENTER_AGAIN") || find_text(*host, "ENTER_NEW_PASSWORD")) << "no keyboard left";
        // Both copies of the password must be wiped on this path too, although no request was made
        // and no answer will come to end the flow.
        EXPECT_TRUE(page->temp_password.empty() && page->temp_password_2.empty());
    }
}

// The title's page takes the server's word on the address alone, as the settings page does not:
// a register the server took is stored and flushed at once, one it refused is told.
TEST_F(Cloud_page_test, TheTitlePageRegistersWithoutTheBlockTestAndSaysWhenTheServerTookNoAccount) {
    // black_stat decides only on the settings page. With black_stat=1 and same_email_yn=false the
    // title page stores the address, while the settings page stores none. On the title page, an
    // answer with no same_email_yn means that the server took no account.
    const struct {
        const char* name;
        bool title;
        std::string answer;
        std::string email;
        Strings popups;
    } cases[] = {
        {"title, blocked but taken", true, ok + "&black_stat=1&same_email_yn=false", "a@b.c", {"REGISTER_SUCCESS"}},
        {"title, refused", true, ok + "&black_stat=1", "", {"REGISTER_REFUSED"}},
        {"title, registered", true, ok + "&black_stat=0&same_email_yn=false", "a@b.c", {"REGISTER_SUCCESS"}},
        {"title, taken", true, ok + "&black_stat=0&same_email_yn=true", "", {"HAVE_SAME_EMAIL"}},
        {"settings, blocked", false, ok + "&black_stat=1&same_email_yn=false", "", {}},
        {"settings, registered", false, ok + "&black_stat=0&same_email_yn=false", "a@b.c", {"REGISTER_SUCCESS"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Lang::text_register_refused = "REGISTER_REFUSED";
        Lang::text_have_same_email = "HAVE_SAME_EMAIL";
        // Both pages are held through their common base, so the same taps and checks run on
        // either.
        std::unique_ptr<Cloud_page> page;
        if (c.title) page = start<Game_setting_cloud_open_mc>();
        else page = start<Game_setting_cloud_mc>();
        frame();
        ASSERT_TRUE(tap_button("REGISTER"));
        frame();
        type("a@b.c");
        type("pw1");
        net->replies.push_back(answer_on(1, c.answer));
        // Counted just before the confirming password, so that only a flush caused by the register
        // can raise it.
        const int flushes = slot->flushes;
        type("pw1");
        frame(3);
        EXPECT_EQ(msg_free(), c.popups);
        EXPECT_EQ(Data::email, c.email);
        if (c.email.empty()) {
            // A refused register must leave no address in the slot either, or a later start could
            // take it for an account.
            EXPECT_FALSE(slot->has("email"));
        } else {
            ASSERT_TRUE(slot->has("email"));
            EXPECT_EQ(slot->get("email")->as_string(), c.email);
            EXPECT_GT(slot->flushes, flushes) << "stored at once";
        }
    }
}

// What each job reports and says: success only where the server said so, the upload time on
// the game clock (the server's plus 8 hours), the autosave that was not stored told with its
// reason, and a password that the lock-out refused told as the lock-out on every job.
TEST_F(Cloud_page_test, JobsReportSuccessOnlyWhenTheServerSaidSo) {
    // Both fields are false on purpose. same_password_yn=false alone would give the plain password
    // error, so these cases show that the lock-out is tested first. The last case has
    // can_enter_passwd_yn=true and gets the plain error.
    const std::string locked = "&can_enter_passwd_yn=false&same_password_yn=false";
    // As the flows use them, jobs 3 and 4 test the password and change the address, 5 and 6 do the
    // same for the password, 7 and 8 for the upload. Job 9 downloads, 10 tests the password for
    // the autosave switch and 11 is the autosave. same_email_yn=true is bad news for job 4, whose
    // new address must be free, but job 6 needs it, as its account must exist.
    const struct {
        int job;
        std::string answer;
        bool autosave, refresh;
        Strings popups;
        // A stored upload at 1700000000 gives 1700000000 + 28800 = 1700028800. With
        // can_ok_yn=false the same upload_time in the answer is ignored and the value stays 0.
        double upload_time;  // last_upload_time after it, from 0
    } cases[] = {
        {11, ok + "&black_stat=0&same_password_yn=true&can_ok_yn=true&upload_time=1700000000", true, false, {},
         1700028800},
        {11, ok + "&black_stat=0&same_password_yn=true&can_ok_yn=false&upload_time=1700000000", false, false,
         {"AUTOSAVE_FAILED"}, 0},
        {11, ok + "&black_stat=1&same_password_yn=true&can_ok_yn=false", false, false, {"AUTOSAVE_FAILED"}, 0},
        {11, ok + "&black_stat=0&same_password_yn=false", false, false, {"AUTOSAVE_NEED_PASSWORD"}, 0},
        {11, ok, false, false, {"AUTOSAVE_NEED_PASSWORD"}, 0},
        {8, ok + "&black_stat=0&same_password_yn=true&can_ok_yn=true&upload_time=1700000000", false, false,
         {"UPLOAD_COMPLETED"}, 1700028800},
        {4, ok, false, false, {"UNKNOW_ERROR"}, 0},
        {4, ok + "&same_email_yn=false", false, true, {"CHANGE_SUCCEED"}, 0},
        {4, ok + "&same_email_yn=true&email_found_yn=true&same_password_yn=true", false, false, {"HAVE_SAME_EMAIL"}, 0},
        {4, ok + "&same_email_yn=true&email_found_yn=true&same_password_yn=false", false, false, {"PASSWORD_ERROR"}, 0},
        {4, ok + "&same_email_yn=true&email_found_yn=false&same_password_yn=false", false, false, {"NO_THIS_EMAIL"}, 0},
        {6, ok + "&same_email_yn=false&email_found_yn=true&same_password_yn=false", false, false,
         {"PASSWORD_ERROR"}, 0},
        {6, ok + "&same_email_yn=false&email_found_yn=false&same_password_yn=false", false, false,
         {"NO_THIS_EMAIL"}, 0},
        {6, ok + "&same_email_yn=false", false, false, {"NO_THIS_EMAIL"}, 0},
        // Locked: a right password is refused as the log-in refuses it.
        {3, ok + "&same_email_yn=true" + locked, false, false, {"PASSWORD_ERROR_MAX"}, 0},
        {4, ok + "&same_email_yn=true&email_found_yn=true" + locked, false, false, {"PASSWORD_ERROR_MAX"}, 0},
        {5, ok + "&same_email_yn=true" + locked, false, false, {"PASSWORD_ERROR_MAX"}, 0},
        {6, ok + "&same_email_yn=false&email_found_yn=true" + locked, false, false, {"PASSWORD_ERROR_MAX"}, 0},
        {7, ok + locked + "&can_upload_yn=false", false, false, {"PASSWORD_ERROR_MAX"}, 0},
        {8, ok + "&black_stat=0" + locked + "&can_ok_yn=false", false, false, {"PASSWORD_ERROR_MAX"}, 0},
        {9, ok + locked + "&have_data_yn=false", false, false, {"PASSWORD_ERROR_MAX"}, 0},
        {10, ok + "&same_email_yn=true" + locked, false, false, {"PASSWORD_ERROR_MAX"}, 0},
        {9, ok + "&can_enter_passwd_yn=true&same_password_yn=false", false, false, {"PASSWORD_ERROR"}, 0},
    };
    // Set once, before the loop: this test does not rebuild the fixture for each case, it only
    // resets what a job can change.
    Lang::text_database_change_succeed = "CHANGE_SUCCEED";
    Lang::text_password_error = "PASSWORD_ERROR";
    Lang::text_password_error_max = "PASSWORD_ERROR_MAX";
    Lang::text_no_this_email = "NO_THIS_EMAIL";
    Lang::text_have_same_email = "HAVE_SAME_EMAIL";
    Lang::text_upload_completed = "UPLOAD_COMPLETED";
    Lang::text_autosave_failed = "AUTOSAVE_FAILED";
    Lang::text_autosave_need_password = "AUTOSAVE_NEED_PASSWORD";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        Game_run_popups::reset_popups();
        Data::email = "old@b.c";
        // Back to 0 each time, or the time stored by an earlier case would hide that this one
        // stored none, or fail it wrongly.
        Game_time::last_upload_time = 0;
        net->replies.push_back(answer_on(1, c.answer));
        auto r = start<Cloud_conect_mc>(c.job, "new@b.c", "pw", "old", c.job != 11);
        // The job has to have ended before its results are read, hence an ASSERT.
        ASSERT_GT(frames_to_end(*r), 0);
        EXPECT_EQ(r->autosave_ok_yn, c.autosave);
        EXPECT_EQ(r->refresh_info_yn, c.refresh);
        EXPECT_EQ(msg_free(), c.popups);
        EXPECT_EQ(Game_time::last_upload_time, c.upload_time);
        // The job still holds its passwords at its end; this call is what must empty both.
        r->clear_vars();
        EXPECT_TRUE(r->up_password.empty() && r->up_old_password.empty());
    }
}

}  // namespace

namespace {

// The same page with an account in place. It therefore asks for its times on opening, and each
// test has to queue that answer first, or the answer meant for a job would be used up by the time
// request.
class Cloud_page_flows_test : public Cloud_page_test {
protected:
    void SetUp() override {
        Cloud_page_test::SetUp();
        Lang::text_download_cloud = "DOWNLOAD";
        Lang::text_input_password = "ENTER_PASSWORD";
        Lang::text_download_completed = "DOWNLOAD_COMPLETED";
        Lang::text_password_error = "PASSWORD_ERROR";
        Lang::which_lang = 2;
        Data::email = "a@b.c";
    }
    // Scrolls the board up by 400 in ten steps, which brings the autosave switch into reach.
    void drag_up() {
        plat::Input::press({360, 1150});
        for (int k = 1; k <= 10; ++k) plat::Input::move({360, 1150 - 40.0 * k}), frame();
        plat::Input::release({360, 750});
        frame();
    }
};

TEST_F(Cloud_page_flows_test, TheAutosaveSwitchGoesOnOnlyWithTheRightPasswordAndOffWithout) {
    const struct {
        const char* name;
        bool on_before;
        std::string answer;  // "" : no request expected
        bool on_after;
    } cases[] = {
        {"on, password right", false, ok + "&same_email_yn=true&same_password_yn=true", true},
        {"on, password wrong", false, ok + "&same_email_yn=true&same_password_yn=false", false},
        {"off, no password asked", true, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Set before the page starts, so that it opens with the switch in this state.
        Data::autosave_yn = c.on_before;
        net->replies.push_back(answer_on(1, "check_database_state=1&now_time=1767139260"));  // the page's time
        auto page = start<Game_setting_cloud_mc>();
        frame(3);
        drag_up();
        // Counted after the page has opened and scrolled, so that only the switch can raise it.
        const int flushes = slot->flushes;
        tap_on(*page->btn_switch);
        frame();
        // An empty answer marks the way off: no keyboard is expected, and the one tap has to do
        // the whole change.
        if (!c.answer.empty()) {
            ASSERT_TRUE(find_text(*host, "ENTER_PASSWORD"));
            net->replies.push_back(answer_on(1, c.answer));
            type("pw1");
            frame(3);
            EXPECT_EQ(sent_field(net->sent.back().body, "net_job"), "10");
        }
        EXPECT_EQ(Data::autosave_yn, c.on_after);
        // Two booleans are compared, so this holds both ways: a change must flush, and a refused
        // password must not flush at all.
        EXPECT_EQ(slot->flushes > flushes, c.on_after != c.on_before) << "a change is stored at once";
        if (c.on_after != c.on_before) {
            EXPECT_EQ(slot->get("autosave_yn")->as_bool(), c.on_after);
        }
    }
}

// The flows behind a password test send their change or upload only once the server took the
// password (and, for the upload, once its wait has ended): the typed address and new password,
// the tested password as the old one. A refused password, an upload too soon, two different new
// passwords or the autosave's placeholder as the new one end the flow with nothing more sent,
// no keyboard left open and the passwords wiped.
TEST_F(Cloud_page_flows_test, AChangeOrUploadIsSentOnlyAfterTheServerTookThePassword) {
    // One answer that passes the test of each flow; the fields a flow does not need do no harm.
    // The wrong answer has no can_upload_yn, as the password already ends the flow.
    const std::string right = ok + "&same_email_yn=true&same_password_yn=true&can_upload_yn=true";
    const std::string wrong = ok + "&same_email_yn=true&same_password_yn=false";
    // One request, cut down to the fields that matter here. The defaulted comparison lets whole
    // lists be compared, so an extra, missing or reordered request fails.
    struct Sent {
        std::string job, email, old_email, password, old_password;
        bool operator==(const Sent&) const = default;
    };
    const struct {
        const char* name;
        const char* button;
        std::string test_answer;
        Strings typed;  // after the password that is tested
        std::vector<Sent> sent;
    } cases[] = {
        {"change e-mail", "CHANGE_EMAIL", right, {"n@b.c", "pw2", "pw2"},
         {{"3", "a@b.c", "", "pw1", ""}, {"4", "n@b.c", "a@b.c", "pw2", "pw1"}}},
        {"change e-mail, password refused", "CHANGE_EMAIL", wrong, {}, {{"3", "a@b.c", "", "pw1", ""}}},
        {"change e-mail, two new passwords", "CHANGE_EMAIL", right, {"n@b.c", "pw2", "pw3"},
         {{"3", "a@b.c", "", "pw1", ""}}},
        {"change password", "CHANGE_PASSWORD", right, {"pw2", "pw2"},
         {{"5", "a@b.c", "", "pw1", ""}, {"6", "a@b.c", "", "pw2", "pw1"}}},
        {"change password, password refused", "CHANGE_PASSWORD", wrong, {}, {{"5", "a@b.c", "", "pw1", ""}}},
        {"change password, two new passwords", "CHANGE_PASSWORD", right, {"pw2", "pw3"},
         {{"5", "a@b.c", "", "pw1", ""}}},
        {"change password, the autosave's placeholder", "CHANGE_PASSWORD", right, {"0"},
         {{"5", "a@b.c", "", "pw1", ""}}},
        {"change e-mail, the autosave's placeholder", "CHANGE_EMAIL", right, {"n@b.c", "0"},
         {{"3", "a@b.c", "", "pw1", ""}}},
        {"upload", "UPLOAD", right, {}, {{"7", "a@b.c", "", "pw1", ""}, {"8", "a@b.c", "", "pw1", ""}}},
        {"upload, password refused", "UPLOAD", wrong, {}, {{"7", "a@b.c", "", "pw1", ""}}},
        {"upload, the wait not ended", "UPLOAD", ok + "&same_email_yn=true&same_password_yn=true&can_upload_yn=false",
         {}, {{"7", "a@b.c", "", "pw1", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Lang::text_change_email = "CHANGE_EMAIL";
        Lang::text_change_password = "CHANGE_PASSWORD";
        Lang::text_input_new_email = "ENTER_NEW_EMAIL";
        net->replies.push_back(answer_on(1, "check_database_state=1&now_time=1767139260"));  // the page's time
        auto page = start<Game_setting_cloud_mc>();
        frame(3);
        // Skips the time request that the page sent on opening.
        const size_t before = net->sent.size();
        ASSERT_TRUE(tap_button(c.button));
        net->replies.push_back(answer_on(1, c.test_answer));
        // Queued for each case, even where the flow should stop: a job sent by mistake would then
        // be answered and show up in the list. One answer serves three jobs, as only the requests
        // are compared here and not what the jobs report.
        net->replies.push_back(answer_on(1, ok + "&black_stat=0&same_email_yn=false&same_password_yn=true&can_ok_yn=true"));
        type("pw1");
        frame(3);
        // The helper presses OK after each entry, so the entries must match the keyboards in
        // order: address, new password, the same again.
        for (const auto& t : c.typed) type(t);
        frame(3);
        std::vector<Sent> sent;
        for (size_t i = before; i < net->sent.size(); ++i) {
            const std::string& b = net->sent[i].body;
            sent.push_back({sent_field(b, "net_job"), sent_field(b, "email"), sent_field(b, "old_email"),
                            sent_field(b, "password"), sent_field(b, "old_password")});
        }
        EXPECT_EQ(sent, c.sent);
        EXPECT_FALSE(find_text(*host, "ENTER_NEW_EMAIL") || find_text(*host, "ENTER_NEW_PASSWORD") ||
                     find_text(*host, "ENTER_AGAIN") || find_text(*host, "ENTER_PASSWORD"));
        // No job may be left waiting, whether the flow ran to its end or was cut short.
        EXPECT_EQ(page->net_job, 0);
        // old_password is checked as well, since these flows keep the tested password there for
        // the second request.
        EXPECT_TRUE(page->temp_password.empty() && page->temp_password_2.empty() && page->old_password.empty());
    }
}

// The copy is packed from the running game, so it is sure to be readable. The rest of the answer
// passes each test that can stop a download: password, data present, waiting time, version and
// block.
TEST_F(Cloud_page_flows_test, ACompletedDownloadConfirmsWithJob12AndClosesThePageMarkedForARefresh) {
    const Cloud_save::Texts t = Cloud_save::encode(Cloud_save::pack_game());
    std::string copy = ok + "&same_password_yn=true&have_data_yn=true&can_download_yn=true&save_new_yn=false"
                            "&black_yn=false&can_ok_yn=true&player_no_str_1=aa&player_no_str_2=bb"
                            "&player_no_str_3=12&login_times=3&download_time=1767100000";
    // The fields count from 1 while the texts count from 0, so t[0] goes out as save_data_1_arr.
    for (size_t i = 0; i < t.size(); ++i) copy += "&save_data_" + std::to_string(i + 1) + "_arr=" + t[i];
    net->replies.push_back(answer_on(1, "check_database_state=1&now_time=1767139260"));
    auto page = start<Game_setting_cloud_mc>();
    frame(3);
    ASSERT_TRUE(tap_button("DOWNLOAD"));
    net->replies.push_back(answer_on(1, copy));
    // The answer to the confirming job 12, which the page sends by itself once the copy is in.
    net->replies.push_back(answer_on(1, ok));
    type("pw1");
    // Stops on the frame in which the page closes, and after ten frames at the latest, so a page
    // that stays open fails the next check instead of hanging the test.
    for (int f = 0; f < 10 && page->fun_on != 2; ++f) frame();
    EXPECT_EQ(page->fun_on, 2);
    EXPECT_TRUE(page->download_refresh_yn);
    // The three are the time request, the download and its confirmation, in that order.
    ASSERT_EQ(net->sent.size(), 3u);
    EXPECT_EQ(sent_field(net->sent[2].body, "net_job"), "12");
    EXPECT_EQ(sent_field(net->sent[2].body, "password"), "pw1") << "the password job 9 used";
    EXPECT_EQ(msg_free(), Strings{"DOWNLOAD_COMPLETED"});
    // The player number and the log-in count come from the answer's own fields, not from the
    // packed copy.
    EXPECT_EQ(Main::player_no_str_3, "12");
    EXPECT_EQ(Main::login_times, 3);
    EXPECT_EQ(Game_time::last_download_time, 1767100000 + 28800) << "the server's time on the game clock";
    // The wipe has to wait for job 12, which still sends this password, but must be done by the
    // time the page closes.
    EXPECT_TRUE(page->temp_password.empty());
}

}  // namespace
