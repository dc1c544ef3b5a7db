// The cloud jobs against the real local server over the real transport: register, log in,
// wrong passwords until the server locks the account (told on every job), change the password,
// upload, download onto a fresh game, the hourly autosave from the registering game and from
// one that logged in, and a downloaded copy that is refused whole.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "core/cloud_save.h"
#include "core/func.h"
#include "model/enemy.h"
#include "model/eq.h"
#include "model/game_time.h"
#include "model/glorb.h"
#include "model/shop.h"
#include "online/cloud_conect_mc.h"
#include "online/darozaz_mc.h"
#include "online_fixture.h"

namespace {

using Strings = std::vector<std::string>;

class Cloud_road_test : public online_test::Real_server_test {
protected:
    void SetUp() override {
        Real_server_test::SetUp();
        if (HasFatalFailure()) return;
        name_cloud_texts();
        Lang::which_lang = 2;
        set("cloud_wait", "0");
    }
    static void name_cloud_texts() {
        Lang::text_register_success = "REGISTER_SUCCESS";
        Lang::text_have_same_email = "HAVE_SAME_EMAIL";
        Lang::text_login_succeed = "LOGIN_SUCCEED";
        Lang::text_no_this_email = "NO_THIS_EMAIL";
        Lang::text_password_error = "PASSWORD_ERROR";
        Lang::text_password_error_max = "PASSWORD_ERROR_MAX";
        Lang::text_database_change_succeed = "CHANGE_SUCCEED";
        Lang::text_upload_completed = "UPLOAD_COMPLETED";
        Lang::text_download_completed = "DOWNLOAD_COMPLETED";
        Lang::text_cloud_copy_bad = "CLOUD_COPY_BAD";
        Lang::text_tele_fail = "TELE_FAIL";
        Lang::text_autosave_need_password = "AUTOSAVE_NEED_PASSWORD";
    }
    // A time of the server as the game keeps it: on the game clock, 8 hours ahead, taken while
    // the request ran (from `before` on) on a server clock `offset` seconds ahead.
    static void expect_server_time(double t, int64_t before, int64_t offset) {
        const int64_t after = std::time(nullptr);
        EXPECT_GE(t, double(before + offset + 28800));
        EXPECT_LE(t, double(after + offset + 28800));
    }
    void login() {
        auto l = start<Darozaz_mc>();
        ASSERT_GT(frames_to_end(*l, 100), 0);
        ASSERT_TRUE(l->continue_yn);
    }
    struct Outcome {
        bool correct, refresh, trans, autosave;
        Strings popups;
    };
    Outcome job(int n, const std::string& email, const std::string& password, const std::string& old = "",
                bool popups = true) {
        Game_run_popups::reset_popups();
        auto c = start<Cloud_conect_mc>(n, email, password, old, popups);
        EXPECT_GT(frames_to_end(*c, 100), 0) << "job " << n;
        return {c->correct_yn, c->refresh_info_yn, c->trans_ok, c->autosave_ok_yn, msg_free()};
    }
    // The slot's keys as text, less the account's own (not part of a copy) and the clock's.
    static std::string dump() {
        std::string out;
        for (const auto& k : test_support::slot(0).keys()) {
            if (k == "leave_time" || k == "email" || k == "error_times" || k == "error_end_time") continue;
            out += k + "=" + Func::trans_arr_to_base64url(plat::Value(plat::Value_array{*test_support::slot(0).get(k)})) + "\n";
        }
        return out;
    }

    // Stores a copy on the server whose array `which` is `text`, the others as the game packs
    // them, posted as the game posts an upload.
    bool spoil_copy(int which, const std::string& text) {
        Cloud_save::Texts texts = Cloud_save::encode(Cloud_save::pack_game());
        texts[size_t(which - 1)] = text;
        plat::Form form{{"net_job", "8"}, {"email", Data::email}, {"password", "pw1234"},
                        {"now_platform", "1"}, {"now_version", "10121"},
                        {"player_no_str_1", Main::player_no_str_1}, {"player_no_str_2", Main::player_no_str_2},
                        {"player_no_str_3", Main::player_no_str_3},
                        {"login_times", std::to_string(Main::login_times)}, {"login_times_verify", "0"}};
        for (size_t i = 0; i < texts.size(); ++i) form.emplace_back("save_data_" + std::to_string(i + 1) + "_arr", texts[i]);
        std::string body;
        bool done = false;
        plat::Http_handlers h;
        h.on_answer = [&](const std::string& b) { body = b, done = true; };
        h.on_error = [&] { done = true; };
        auto sub = plat::Http::post("grb_cloud_upload_v1.php", 1, form, std::move(h));
        for (int f = 0; f < 100 && !done; ++f) frame();
        return body.find("can_ok_yn=true") != std::string::npos;
    }
};

TEST_F(Cloud_road_test, RegisterLogInLockOutChangePasswordUploadAndDownloadOntoAFreshGame) {
    // A lock-out long enough that no slow hashing outlasts it; the server clock then passes it.
    set("lockout_seconds", "600");
    login();
    EXPECT_EQ(job(1, "hero@example.com", "secret1").popups, Strings{"REGISTER_SUCCESS"});
    EXPECT_EQ(Data::email, "hero@example.com");
    EXPECT_EQ(job(1, "hero@example.com", "secret1").popups, Strings{"HAVE_SAME_EMAIL"}) << "taken";

    // Another device: no account yet; wrong passwords until the server's lock-out.
    Data::email = "";
    EXPECT_EQ(job(2, "nobody@example.com", "x").popups, Strings{"NO_THIS_EMAIL"});
    EXPECT_EQ(job(2, "hero@example.com", "wrong1").popups, Strings{"PASSWORD_ERROR"});
    EXPECT_EQ(Data::error_times, 1);
    EXPECT_EQ(job(2, "hero@example.com", "wrong2").popups, Strings{"PASSWORD_ERROR"});
    EXPECT_EQ(job(2, "hero@example.com", "wrong3").popups, Strings{"PASSWORD_ERROR_MAX"});
    EXPECT_EQ(Data::error_times, 3);
    EXPECT_GT(Data::error_end_time, 0);
    EXPECT_EQ(job(2, "hero@example.com", "secret1").popups, Strings{"PASSWORD_ERROR_MAX"})
        << "locked even with the right password";
    // The lock-out holds the other password jobs of a game that has the account, and each says
    // so as the log-in does: the right password is no wrong one.
    Data::email = "hero@example.com";
    for (int j : {3, 5, 7, 9, 10}) EXPECT_EQ(job(j, Data::email, "secret1").popups, Strings{"PASSWORD_ERROR_MAX"}) << j;
    EXPECT_EQ(job(8, Data::email, "secret1").popups, Strings{"PASSWORD_ERROR_MAX"});
    EXPECT_EQ(job(4, "new@example.com", "secret9", "secret1").popups, Strings{"PASSWORD_ERROR_MAX"});
    EXPECT_EQ(job(6, Data::email, "secret9", "secret1").popups, Strings{"PASSWORD_ERROR_MAX"});
    EXPECT_EQ(Data::email, "hero@example.com");
    Data::email = "";
    set("clock_offset", "700");  // the lock-out ends
    auto in = job(2, "hero@example.com", "secret1");
    EXPECT_EQ(in.popups, Strings{"LOGIN_SUCCEED"});
    EXPECT_TRUE(in.refresh);
    EXPECT_EQ(Data::error_times, 0);
    EXPECT_EQ(test_support::slot(0).get("email")->as_string(), "hero@example.com");

    // Change the password: the test, then the change; a wrong old one says so.
    EXPECT_TRUE(job(5, Data::email, "secret1").correct);
    EXPECT_EQ(job(6, Data::email, "secret2", "wrongold").popups, Strings{"PASSWORD_ERROR"});
    EXPECT_EQ(job(6, Data::email, "secret2", "secret1").popups, Strings{"CHANGE_SUCCEED"});
    EXPECT_FALSE(job(5, Data::email, "secret1").correct);
    EXPECT_TRUE(job(10, Data::email, "secret2").correct);

    // Upload the game as it stands.
    for (int k = 0; k < 40; ++k) Eq::create_eq(1 + k % 3, 30 + k);
    Shop::add_gem(777);
    Glorb::glorb.lv = 21;
    Data::save_game_all(0);
    EXPECT_TRUE(job(7, Data::email, "secret2").correct);
    const int64_t upload_at = std::time(nullptr);
    EXPECT_EQ(job(8, Data::email, "secret2").popups, Strings{"UPLOAD_COMPLETED"});
    expect_server_time(Game_time::last_upload_time, upload_at, 700);
    const std::string uploaded = dump();
    const std::string id1 = Main::player_no_str_1;

    // A fresh game on another device logs in and downloads: every key as uploaded.
    test_support::reset_world(0);
    real_net();
    name_texts();
    name_cloud_texts();
    Lang::which_lang = 2;
    Game_run_popups::reset_popups();
    login();
    EXPECT_NE(Main::player_no_str_1, id1) << "a new player at first";
    EXPECT_EQ(job(2, "hero@example.com", "secret2").popups, Strings{"LOGIN_SUCCEED"});
    const int64_t download_at = std::time(nullptr);
    auto down = job(9, Data::email, "secret2");
    EXPECT_TRUE(down.trans);
    expect_server_time(Game_time::last_download_time, download_at, 700);
    EXPECT_TRUE(down.popups.empty()) << "job 12 says it";
    EXPECT_EQ(job(12, Data::email, "secret2", "", false).popups, Strings{"DOWNLOAD_COMPLETED"});
    EXPECT_EQ(Main::player_no_str_1, id1);
    EXPECT_EQ(dump(), uploaded);
    EXPECT_EQ(Glorb::glorb.lv, 21);
}

TEST_F(Cloud_road_test, TheAutosaveIsDoneOnlyWhenTheServerStoredTheCopy) {
    login();
    ASSERT_EQ(job(1, "auto@example.com", "pw1234").popups, Strings{"REGISTER_SUCCESS"});
    Data::autosave_yn = true;
    // An hour of game time counted by the clock's own tick.
    Game_time::game_time_start_yn = true;
    for (int f = 0; f < Main::fps * Game_time::autosave_due_sec; ++f) Game_time::tick();
    ASSERT_TRUE(Game_time::run_autosave_yn);
    const int64_t saved_at = std::time(nullptr);
    auto saved = job(11, Data::email, Cloud_conect_mc::autosave_password, "", false);
    EXPECT_TRUE(saved.autosave);
    EXPECT_TRUE(saved.popups.empty());
    expect_server_time(Game_time::last_upload_time, saved_at, 0);
    // Too soon after the last upload the server keeps nothing: no success either.
    set("cloud_wait", "3600");
    EXPECT_FALSE(job(11, Data::email, Cloud_conect_mc::autosave_password, "", false).autosave);
    set("cloud_wait", "0");
    // Another player's autosave onto this account is refused, and the player is told.
    const std::string own = Main::player_no_str_3, own_1 = Main::player_no_str_1, own_2 = Main::player_no_str_2;
    Main::player_no_str_3 = "99999";
    auto foreign = job(11, Data::email, Cloud_conect_mc::autosave_password, "", false);
    EXPECT_FALSE(foreign.autosave);
    EXPECT_EQ(foreign.popups, Strings{"AUTOSAVE_NEED_PASSWORD"});
    Main::player_no_str_3 = own;

    // A second game, its own player, logs in to the account: its autosave is stored from then on.
    test_support::reset_world(0);
    real_net();
    name_texts();
    name_cloud_texts();
    login();
    ASSERT_NE(Main::player_no_str_3, own);
    Data::email = "auto@example.com";
    EXPECT_FALSE(job(11, Data::email, Cloud_conect_mc::autosave_password, "", false).autosave)
        << "no password given yet";
    Data::email = "";
    ASSERT_EQ(job(2, "auto@example.com", "pw1234").popups, Strings{"LOGIN_SUCCEED"});
    auto second = job(11, Data::email, Cloud_conect_mc::autosave_password, "", false);
    EXPECT_TRUE(second.autosave);
    EXPECT_TRUE(second.popups.empty());

    // A change of the password, then of address and password, keeps the autosave of the game
    // that made it and takes the first game's away.
    EXPECT_EQ(job(6, Data::email, "pw5678", "pw1234").popups, Strings{"CHANGE_SUCCEED"});
    EXPECT_TRUE(job(11, Data::email, Cloud_conect_mc::autosave_password, "", false).autosave) << "job 6";
    EXPECT_EQ(job(4, "auto2@example.com", "pw9012", "pw5678").popups, Strings{"CHANGE_SUCCEED"});
    ASSERT_EQ(Data::email, "auto2@example.com");
    EXPECT_TRUE(job(11, Data::email, Cloud_conect_mc::autosave_password, "", false).autosave) << "job 4";
    Main::player_no_str_1 = own_1, Main::player_no_str_2 = own_2, Main::player_no_str_3 = own;
    auto first = job(11, Data::email, Cloud_conect_mc::autosave_password, "", false);
    EXPECT_FALSE(first.autosave);
    EXPECT_EQ(first.popups, Strings{"AUTOSAVE_NEED_PASSWORD"});
}

TEST_F(Cloud_road_test, ADownloadedCopyThatFailsItsCheckLeavesGameAndSlotExactlyAsTheyWere) {
    login();
    ASSERT_EQ(job(1, "bad@example.com", "pw1234").popups, Strings{"REGISTER_SUCCESS"});
    ASSERT_EQ(job(8, Data::email, "pw1234").popups, Strings{"UPLOAD_COMPLETED"});
    Data::save_game_all(0);
    const std::string before = dump();
    const Cloud_save::Arrays game_before = Cloud_save::pack_game();
    // The copy on the server is spoiled behind the game's back, as a fault or a tamperer would.
    const struct {
        const char* name;
        std::string text;
        int which = 1;  // the array it stands in for
    } cases[] = {
        {"damaged", "AAAA" + std::string(40, 'x')},
        {"truncated", Cloud_save::encode(Cloud_save::pack_game())[4].substr(0, 30), 5},
        {"oversized", Func::trans_arr_to_base64url(plat::Value(plat::Value_array(40, plat::Value(1))))},
        {"wrongly typed", Func::trans_arr_to_base64url(plat::Value(plat::Value_array{plat::Value(std::string("x"))}))},
        {"out of range", [] {
             auto a = Cloud_save::pack_game();
             a[0].array_mut()[0] = plat::Value(7);
             return Cloud_save::encode(a)[0];
         }()},
        {"this build's, cut short", [] {
             auto a = Cloud_save::pack_game();
             a[2].array_mut().resize(2);
             return Cloud_save::encode(a)[2];
         }(), 3},
        {"stuffed through a reserved position", [] {
             auto a = Cloud_save::pack_game();
             a[5].array_mut()[2] = plat::Value(plat::Value_array(size_t(1) << 17));
             return Cloud_save::encode(a)[5];
         }(), 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(spoil_copy(c.which, c.text));
        auto down = job(9, Data::email, "pw1234");
        EXPECT_FALSE(down.trans);
        EXPECT_EQ(down.popups, Strings{"CLOUD_COPY_BAD"});
        EXPECT_EQ(dump(), before);
        const Cloud_save::Arrays game_now = Cloud_save::pack_game();
        for (size_t i = 0; i < game_now.size(); ++i) EXPECT_EQ(game_now[i], game_before[i]) << "array " << i + 1;
    }
}

}  // namespace
