// Pictures of the settings cloud page in every state a player meets, in both languages: the
// page with and without an account, the keyboard (the password masked), and each job's success
// and failure popups, the lock-out among them. Each flow runs as a player taps it, against a
// scripted server; build/screens/online/settings_*.png are for looking at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/cloud_save.h"
#include "online/game_setting_cloud_mc.h"
#include "online_fixture.h"
#include "platform/render.h"

namespace {

using test_support::answer_on;
namespace fs = std::filesystem;

// The head that the answers of a working server share. The maintenance and outdated cases write
// their own in its place.
const std::string ok = "check_database_state=1&version_new_yn=true";
// The answer to the time request that a page with an account sends when it opens.
const std::string times = "check_database_state=1&now_time=1767139260&last_u_time=1767000000&last_d_time=0";

// One action of a scripted flow; kind decides which fields count. A reply is only queued, so it
// has to stand before the tap that sends its request, and two replies are used up in the order of
// their requests.
struct Step {
    enum Kind { tap, type, reply, drag_up } kind;
    std::string text;                     // the typed text, the answer body, or "OK" / "switch"
    // A pointer and not a copy: the table is built once, but the text is read when the step runs,
    // after the world was reset to the language of that round.
    const std::string* label = nullptr;   // the button's text, as the language file gives it
};
// The two overloads part by argument type. A pointer to a language string taps the button with
// that text, while a literal such as "OK" goes into text and is matched by name in the loop.
Step T(const std::string* label) { return {Step::tap, "", label}; }
Step T(const char* what) { return {Step::tap, what}; }
Step K(const std::string& t) { return {Step::type, t}; }
Step R(const std::string& body) { return {Step::reply, body}; }

// Drives the page by the texts a player sees. Both helpers use ASSERT, which leaves only the
// helper itself, so after a missing button or key the case is marked as failed but still runs on
// to its picture.
class Cloud_gallery_test : public online_test::Online_test {
protected:
    void press_text(const std::string& t) {
        auto* n = find_text(*host, t);
        ASSERT_NE(n, nullptr) << t;
        // Its upper part: a button at the foot of the scrolling board shows only that.
        plat::Rect b = n->local_bounds();
        // The middle of the width and a quarter of the height down: on a button 40 high, 10 below
        // its top edge.
        plat::Point p = n->local_to_global({b.x + b.w / 2, b.y + b.h / 4});
        plat::Input::press(p);
        plat::Input::release(p);
        frame();
    }
    // Taps one key for each character and does not press OK. The cases that show a half-filled
    // keyboard depend on that; the others add their own OK step.
    void type(const std::string& t) {
        for (char ch : t) {
            auto* key = find_text(*host, std::string(1, ch));
            ASSERT_NE(key, nullptr) << ch;
            // The text found is the key's label, and the tap goes to the node that holds it.
            tap_on(*key->parent());
        }
    }
    static std::string good_copy() {
        const Cloud_save::Texts t = Cloud_save::encode(Cloud_save::pack_game());
        std::string out = ok + "&same_password_yn=true&have_data_yn=true&can_download_yn=true&save_new_yn=false"
                               "&black_yn=false&can_ok_yn=true&player_no_str_1=aa&player_no_str_2=bb"
                               "&player_no_str_3=12&login_times=3&download_time=1767100000";
        for (size_t i = 0; i < t.size(); ++i) out += "&save_data_" + std::to_string(i + 1) + "_arr=" + t[i];
        return out;
    }
};

TEST_F(Cloud_gallery_test, EveryStateOfTheSettingsCloudPageInBothLanguages) {
    const fs::path dir = fs::path(GLORB_BINARY_DIR) / "screens" / "online";
    // Makes the parent directories as well and does not fail when they already exist.
    fs::create_directories(dir);
    const std::string *reg = &Lang::text_regist_email, *in = &Lang::text_login_email, *up = &Lang::text_upload_cloud,
                      *down = &Lang::text_download_cloud, *ch_mail = &Lang::text_change_email,
                      *ch_pw = &Lang::text_change_password;
    // The server's answer to a password test for a known address; cases add further fields behind
    // it, such as can_upload_yn.
    const auto pw_test = [](bool right) { return ok + "&same_email_yn=true&same_password_yn=" + (right ? "true" : "false"); };
    // Cases without a reply end before a job is sent: an upload without an account, two different
    // passwords, or a reserved one. A change of e-mail or password and an upload need two replies,
    // the first for the password test and the second for the job itself. The autosave case drags
    // first to bring the switch into view.
    const struct {
        const char* name;
        bool account;
        std::vector<Step> steps;
    } cases[] = {
        {"no_account", false, {}},
        {"account", true, {}},
        {"scrolled", true, {Step{Step::drag_up, ""}}},
        {"need_email", false, {T(up)}},
        {"already_logged_in", true, {T(reg)}},
        {"keyboard_email", false, {T(reg), K("hero@cd.ef")}},
        {"keyboard_masked", false, {T(reg), K("hero@cd.ef"), T("OK"), K("pw12")}},
        {"passwords_differ", false,
         {T(reg), K("a@b.c"), T("OK"), K("pw1"), T("OK"),
          K("pw2"), T("OK")}},
        {"register_done", false,
         {R(ok + "&black_stat=0&same_email_yn=false"), T(reg), K("a@b.c"),
          T("OK"), K("pw1"), T("OK"), K("pw1"), T("OK")}},
        {"register_taken", false,
         {R(ok + "&black_stat=0&same_email_yn=true"), T(reg), K("a@b.c"),
          T("OK"), K("pw1"), T("OK"), K("pw1"), T("OK")}},
        {"login_done", false,
         {R(pw_test(true) + "&can_enter_passwd_yn=true"), T(in), K("a@b.c"),
          T("OK"), K("pw1"), T("OK")}},
        {"login_unknown", false,
         {R(ok + "&same_email_yn=false"), T(in), K("a@b.c"), T("OK"),
          K("pw1"), T("OK")}},
        {"login_wrong", false,
         {R(pw_test(false) + "&can_enter_passwd_yn=true&error_times=1"), T(in),
          K("a@b.c"), T("OK"), K("pw1"), T("OK")}},
        {"login_locked", false,
         {R(pw_test(false) + "&can_enter_passwd_yn=true&error_times=3&error_end_time=1767140000"),
          T(in), K("a@b.c"), T("OK"), K("pw1"), T("OK")}},
        {"change_email_done", true,
         {R(pw_test(true)), R(ok + "&same_email_yn=false"), T(ch_mail),
          K("pw1"), T("OK"), K("new@b.c"), T("OK"), K("pw2"),
          T("OK"), K("pw2"), T("OK")}},
        {"change_email_taken", true,
         {R(pw_test(true)), R(ok + "&same_email_yn=true"), T(ch_mail),
          K("pw1"), T("OK"), K("new@b.c"), T("OK"), K("pw2"),
          T("OK"), K("pw2"), T("OK")}},
        {"change_password_done", true,
         {R(pw_test(true)), R(ok + "&same_email_yn=true&same_password_yn=true"),
          T(ch_pw), K("pw1"), T("OK"), K("pw2"), T("OK"),
          K("pw2"), T("OK")}},
        {"change_password_wrong", true,
         {R(pw_test(false)), T(ch_pw), K("pw1"), T("OK")}},
        {"upload_done", true,
         {R(pw_test(true) + "&can_upload_yn=true"),
          R(ok + "&black_stat=0&same_password_yn=true&can_ok_yn=true&upload_time=1767130000"),
          T(up), K("pw1"), T("OK")}},
        {"upload_later", true,
         {R(pw_test(true) + "&can_upload_yn=false"), T(up), K("pw1"), T("OK")}},
        {"upload_locked", true,
         {R(pw_test(false) + "&can_enter_passwd_yn=false&can_upload_yn=false"), T(up), K("pw1"), T("OK")}},
        {"password_reserved", false, {T(reg), K("a@b.c"), T("OK"), K("0"), T("OK")}},
        {"upload_refused", true,
         {R(pw_test(true) + "&can_upload_yn=true"),
          R(ok + "&black_stat=1&same_password_yn=true&can_ok_yn=false"), T(up),
          K("pw1"), T("OK")}},
        {"upload_failed", true,
         {R(pw_test(true) + "&can_upload_yn=true"),
          R(ok + "&black_stat=0&same_password_yn=true&can_ok_yn=false"), T(up),
          K("pw1"), T("OK")}},
        {"download_wrong", true, {R(ok + "&same_password_yn=false"), T(down), K("pw1"), T("OK")}},
        {"download_nothing", true,
         {R(ok + "&same_password_yn=true&have_data_yn=false"), T(down), K("pw1"),
          T("OK")}},
        {"download_later", true,
         {R(ok + "&same_password_yn=true&have_data_yn=true&can_download_yn=false"), T(down),
          K("pw1"), T("OK")}},
        {"download_newer", true,
         {R(ok + "&same_password_yn=true&have_data_yn=true&can_download_yn=true&save_new_yn=true"),
          T(down), K("pw1"), T("OK")}},
        {"download_blocked", true,
         {R(ok + "&same_password_yn=true&have_data_yn=true&can_download_yn=true&save_new_yn=false&black_yn=true"),
          T(down), K("pw1"), T("OK")}},
        {"download_copy_bad", true,
         {R(ok + "&same_password_yn=true&have_data_yn=true&can_download_yn=true&save_new_yn=false"
                             "&black_yn=false&can_ok_yn=true&player_no_str_1=aa&player_no_str_2=bb&player_no_str_3=1"
                             "&login_times=1&save_data_1_arr=xx"),
          T(down), K("pw1"), T("OK")}},
        {"autosave_on", true,
         {R(pw_test(true)), Step{Step::drag_up, ""}, T("switch"), K("pw1"), T("OK"), Step{Step::drag_up, ""}}},
        {"no_network", true, {R("!error"), T(up), K("pw1"), T("OK")}},
        {"maintenance", true, {R("check_database_state=3"), T(up), K("pw1"), T("OK")}},
        {"outdated", true,
         {R("check_database_state=1&version_new_yn=false"), T(up), K("pw1"), T("OK")}},
    };
    // Each case runs in both languages, and the suffix keeps the two pictures apart: "account"
    // gives settings_account_zh.png and settings_account_en.png.
    for (int lang : {1, 2}) {
        for (const auto& c : cases) {
            const std::string name = std::string(c.name) + (lang == 1 ? "_zh" : "_en");
            SCOPED_TRACE(name);
            test_support::reset_world(lang);
            Game_run_popups::reset_popups();
            // A new network for each case, so that replies one case left unused cannot answer the
            // requests of the next.
            net = &test_support::install_fake_http();
            plat::Stage::root().add_child(host);
            host->remove_all_children();
            // The backdrop goes in before the page and the popup layer after it, which keeps the
            // page between the two.
            auto bg = plat::Bitmap::create("bg_rest_1");
            host->add_child(bg);
            auto popups = plat::Container::create();
            // The account must be set before the page starts, since the page asks for its times
            // only when it has one. Without an account the times reply is not queued, or it would
            // be taken as the answer to the first job.
            if (c.account) {
                Data::email = "hero@cd.ef";
                Main::player_no_str_3 = "1024";
                net->replies.push_back(answer_on(1, times));
            }
            std::unique_ptr<Game_setting_cloud_mc> page = start<Game_setting_cloud_mc>();
            host->add_child(popups);
            // The pump puts the waiting popups into this layer; the pictures of the results need
            // it running.
            Game_run_popups::popup_pump.start(popups);
            frame(3);
            for (const Step& s : c.steps) {
                switch (s.kind) {
                case Step::reply:
                    // "!error" is a marker of this test and not a body: it queues a network error
                    // in place of an answer.
                    net->replies.push_back(s.text == "!error" ? test_support::Fake_reply{{test_support::error_at(1)}}
                                                              : answer_on(1, s.text));
                    break;
                case Step::type: type(s.text); break;
                case Step::drag_up:
                    // A drag of 400 upward, from y 1150 to 750 in ten moves of 40.
                    plat::Input::press({360, 1150});
                    // The comma keeps the move and its frame in one loop body, so the page sees
                    // each position on the way and not just the last.
                    for (int k = 1; k <= 10; ++k) plat::Input::move({360, 1150 - 40.0 * k}), frame();
                    plat::Input::release({360, 750});
                    break;
                case Step::tap:
                    // The switch is reached through the page's member, not by a text.
                    if (s.text == "switch") tap_on(*page->btn_switch);
                    else if (s.text == "OK") press_text("OK");
                    else press_text(*s.label);
                    break;
                }
                frame(2);
            }
            // Extra frames after the last step let the answer arrive and its popup show before the
            // picture is taken.
            frame(4);
            // Only the saving is checked; the picture is not compared with another.
            EXPECT_TRUE(plat::save_screenshot((dir / ("settings_" + name + ".png")).string()));
            // The pump stops and the page is destroyed before the next round resets the world
            // under them.
            Game_run_popups::popup_pump.stop();
            page.reset();
        }
    }
}

}  // namespace
