/*
 * Carries out one numbered account or cloud-save job with a single request. The constructor builds
 * the form for the job and posts it; the reply comes back through answered() or failed().
 * answered() checks the general state of the server and version, then decide() reads the fields of
 * the job and either shows a text, stores the account, applies a downloaded copy or sets a result
 * flag such as correct_yn, autosave_ok_yn or trans_ok. Typed passwords are wiped as soon as the
 * reply has been dealt with.
 */
#include "online/cloud_conect_mc.h"

#include <cmath>
#include <string_view>
#include <utility>

#include "core/cloud_save.h"
#include "core/data.h"
#include "core/field_text.h"
#include "core/lang.h"
#include "core/main.h"
#include "model/game_time.h"
#include "online/player_identity.h"
#include "platform/wipe.h"
#include "ui/game_run_popups.h"

namespace {

// A missing field and an empty one look the same here; use is() where the difference decides
// something.
const std::string& field(const plat::Answer_fields& a, const char* name) {
    static const std::string none;
    auto it = a.find(name);
    return it == a.end() ? none : it->second;
}

// False for a missing field whatever the literal, so testing for "false" is not the opposite of
// testing for "true": both can fail.
bool is(const plat::Answer_fields& a, const char* name, const char* literal) {
    auto it = a.find(name);
    return it != a.end() && it->second == literal;
}

// What a refused password is told as: a locked account is no wrong password.
const std::string& password_refusal(const plat::Answer_fields& a) {
    // Needs an explicit "false" to speak of a locked account; without the field the player is told
    // of a wrong password.
    return is(a, "can_enter_passwd_yn", "false") ? Lang::text_password_error_max : Lang::text_password_error;
}

void save_account() {
    Data::save_game_database(0);
    Data::save_game_flush(0);
}

// A time of the server on the game clock.
double clock_time(const plat::Answer_fields& a, const char* name) {
    // A server value of 1000 becomes 29800.
    return core::number_of(field(a, name)) + 28800;
}

}  // namespace

// Jobs 7, 8, 10 and 11 reach the last line, so the checks 7 and 10 go to the upload script along
// with the uploads 8 and 11.
const char* Cloud_conect_mc::script_of(int32_t job) {
    if (job >= 1 && job <= 6) return "grb_cloud_other_v1.php";
    if (job == 9 || job == 12) return "grb_cloud_download_v1.php";
    return "grb_cloud_upload_v1.php";
}

// The request is posted from here, so the job, texts and page flags must be final when the object
// is made.
Cloud_conect_mc::Cloud_conect_mc(int32_t job, std::string email, std::string password,
                                 std::string old_password, bool popups, bool title)
    : Request_screen(0.8, online::text_upper),
      net_job(job),
      up_email(std::move(email)),
      up_password(std::move(password)),
      up_old_password(std::move(old_password)),
      msg_yn(popups),
      title_yn(title),
      now_platform(Main::platform),
      now_version(int32_t(Main::version_code())) {
    using core::whole_text;
    plat::Form form{{"net_job", whole_text(net_job)}};
    auto add = [&form](const char* name, const std::string& value) { form.emplace_back(name, value); };
    auto common = [&] {
        add("now_platform", whole_text(now_platform));
        add("now_version", whole_text(now_version));
    };
    auto identity = [&] {
        add("player_no_str_1", Main::player_no_str_1);
        add("player_no_str_2", Main::player_no_str_2);
        add("player_no_str_3", Main::player_no_str_3);
    };
    // Jobs 1, 2 and 4 send the address just typed; the others send the stored Data::email. Job 4
    // sends both, the stored one as old_email.
    switch (net_job) {
    case 1:
        add("email", up_email);
        add("password", up_password);
        common();
        identity();
        break;
    case 2:
        add("email", up_email);
        add("password", up_password);
        common();
        // The stored count of wrong passwords goes along, and the reply's new count replaces it in
        // decide().
        add("error_times", whole_text(Data::error_times));
        add("error_end_time", core::real_text(Data::error_end_time));
        // The player that gives the password: the server takes its autosave from then on.
        identity();
        break;
    case 10:
        add("email", Data::email);
        add("password", up_password);
        common();
        identity();
        break;
    case 4:
        add("old_email", Data::email);
        add("email", up_email);
        add("old_password", up_old_password);
        add("password", up_password);
        common();
        // A change takes every other game's autosave away; this one gave the new password.
        identity();
        break;
    case 6:
        add("email", Data::email);
        add("old_password", up_old_password);
        add("password", up_password);
        common();
        identity();
        break;
    case 8:
    case 11: {
        add("email", Data::email);
        add("password", up_password);
        common();
        // On the title's page the copy is taken from save slot 0. Without that slot, or inside the
        // game, the values of the running game are sent.
        const plat::Storage_slot* slot = title_yn ? Data::savedata_arr[0].get() : nullptr;
        if (slot) {
            // Texts pass unchanged, other values are written as whole numbers, and a missing key
            // is sent as an empty text.
            auto key = [slot](const char* k) {
                const plat::Value* v = slot->get(k);
                if (!v) return std::string();
                return v->is_string() ? v->as_string() : whole_text(v->as_int());
            };
            for (const char* k : {"player_no_str_1", "player_no_str_2", "player_no_str_3",
                                  "login_times", "login_times_verify"})
                add(k, key(k));
        } else {
            identity();
            add("login_times", whole_text(Main::login_times));
            add("login_times_verify", whole_text(Main::login_times_verify));
        }
        // Uses the same slot test as the identity above, so the save data and the identity sent
        // with it come from one source.
        const Cloud_save::Texts texts =
            Cloud_save::encode(slot ? Cloud_save::pack_slot(*slot) : Cloud_save::pack_game());
        // Field names count from 1: texts[0] goes out as save_data_1_arr, the name download()
        // reads back.
        for (size_t i = 0; i < texts.size(); ++i)
            add(("save_data_" + std::to_string(i + 1) + "_arr").c_str(), texts[i]);
        break;
    }
    default:  // 3, 5, 7, 9, 12: the stored account and a password
        add("email", Data::email);
        add("password", up_password);
        common();
        break;
    }
    post(script_of(net_job), form, time_out_of(net_job));
    // The form holds its own copies of the passwords, which wiping the members would not reach.
    // This must stay after post(), which reads them.
    for (auto& [name, value] : form)
        if (name == "password" || name == "old_password") plat::wipe(value);
}

// Covers a screen that is closed before a reply has come.
Cloud_conect_mc::~Cloud_conect_mc() { wipe_passwords(); }

void Cloud_conect_mc::wipe_passwords() {
    plat::wipe(up_password);
    plat::wipe(up_old_password);
}

// Empties up_email, which take_account() stores, so it must not run before the reply is handled.
void Cloud_conect_mc::clear_vars() {
    wipe_passwords();
    up_email.clear();
    cover = nullptr;
    net_text = nullptr;
}

// msg_yn silences connection failures and the version and general database errors. The texts of
// decide() and of state 3 go straight to show_failure and appear regardless.
void Cloud_conect_mc::tell(const std::string& text) const {
    if (msg_yn) show_failure(text);
}

void Cloud_conect_mc::failed(Failure f) {
    wipe_passwords();
    tell(failure_text(f));
}

void Cloud_conect_mc::answered(const plat::Answer_fields& a) {
    hide_net_text();
    const std::string& state = field(a, "check_database_state");
    // State 1 alone is not enough: without version_new_yn "true" the player is told to update and
    // no job field is read.
    if (state == "1" && is(a, "version_new_yn", "true")) decide(a);
    else if (state == "1") tell(Lang::text_update_version);
    else if (state == "3") show_failure(Lang::text_database_m);
    else tell(Lang::text_database_error);
    wipe_passwords();
}

void Cloud_conect_mc::decide(const plat::Answer_fields& a) {
    // Success is what the server said: a missing field is never taken for one.
    const bool same_email = is(a, "same_email_yn", "true");
    // Not the negation of same_email. With the field missing both are false, and jobs 1 and 4 then
    // end in their last branch instead of storing the address.
    const bool other_email = is(a, "same_email_yn", "false");
    const bool right = is(a, "same_password_yn", "true");
    const std::string& refused_password = password_refusal(a);
    // same_email reads differently by job: in 1 and 4 it means the new address is taken, in 2, 3
    // and 5 that the account exists, and in 6 that the change succeeded.
    switch (net_job) {
    case 1:
        // The settings page leaves a blocked register unsaid; the title's page does not test
        // the block, and says so when the server took no account.
        if (!title_yn && !is(a, "black_stat", "0")) break;
        if (same_email) {
            show_failure(Lang::text_have_same_email);
        } else if (other_email) {
            show_failure(Lang::text_register_success);
            take_account();
        } else {
            show_failure(title_yn ? Lang::text_register_refused : Lang::text_unknow_error);
        }
        break;
    // The lock is tested before the password, so a right password is still refused while the
    // account is locked. A missing can_enter_passwd_yn counts as locked.
    case 2: {
        if (!same_email) {
            show_failure(Lang::text_no_this_email);
        } else if (!is(a, "can_enter_passwd_yn", "true")) {
            show_failure(Lang::text_password_error_max);
        } else if (right) {
            show_failure(Lang::text_login_succeed);
            // A login on the title's page leaves the stored count as it is.
            if (!title_yn) Data::error_times = 0;
            take_account();
        } else {
            const double times = core::number_of(field(a, "error_times"));
            // Without a usable count nothing is shown or stored, so the old count stays.
            if (std::isnan(times)) break;
            Data::error_times = core::wrap_whole(times);
            // A count of 2 shows the plain error and leaves the end time alone; 3 shows the lock
            // text and stores the end time.
            if (times < 3) {
                show_failure(Lang::text_password_error);
            } else {
                show_failure(Lang::text_password_error_max);
                const double until = core::number_of(field(a, "error_end_time"));
                Data::error_end_time = std::isnan(until) ? 0 : until;
            }
            // Saved at once so that a restart does not bring back the earlier count.
            save_account();
        }
        break;
    }
    // Pure checks: success shows nothing and just sets correct_yn for the creator to read.
    case 3:
    case 5:
        if (!same_email) show_failure(Lang::text_no_this_email);
        else if (right) correct_yn = true;
        else show_failure(refused_password);
        break;
    // The specific reasons must be tested first, since the plain same_email branch below would
    // otherwise catch them and report a taken address.
    case 4:
        // A refused change says why when the server tells: an unknown account or a wrong old
        // password is no taken address.
        if (same_email && is(a, "email_found_yn", "false")) {
            show_failure(Lang::text_no_this_email);
        } else if (same_email && is(a, "same_password_yn", "false")) {
            show_failure(refused_password);
        } else if (same_email) {
            show_failure(Lang::text_have_same_email);
        } else if (other_email) {
            show_failure(Lang::text_database_change_succeed);
            take_account();
        } else {
            show_failure(Lang::text_unknow_error);
        }
        break;
    case 6:
        if (same_email) show_failure(Lang::text_database_change_succeed);
        // The account is there but the old password was refused: say so, not "no account".
        else if (is(a, "email_found_yn", "true") && is(a, "same_password_yn", "false"))
            show_failure(refused_password);
        else show_failure(Lang::text_no_this_email);
        break;
    // Asks whether an upload may go ahead; no save data is sent with this job.
    case 7:
        if (!right) show_failure(refused_password);
        else if (is(a, "can_upload_yn", "true")) correct_yn = true;
        else show_failure(Lang::text_upload_later);
        break;
    case 8:
        if (!title_yn && !is(a, "black_stat", "0")) {
            if (Game_run_popups::Msg_free_x) Game_run_popups::Msg_free_x->show_message("error");
        } else if (!right) {
            show_failure(refused_password);
        } else if (is(a, "can_ok_yn", "true")) {
            show_failure(Lang::text_upload_completed);
            // An upload from the title's page does not touch the upload time of the running game.
            if (!title_yn) Game_time::last_upload_time = clock_time(a, "upload_time");
        } else {
            show_failure(Lang::text_tele_fail);
        }
        break;
    case 9: download(a); break;
    case 10:
        if (right) correct_yn = true;
        else show_failure(refused_password);
        break;
    // Unlike job 8, the block is tested on the title's page too. A blocked account with the right
    // password gets the general failure text; a missing same_password_yn asks for the password.
    case 11:
        // Reported done only when the server stored the copy, as an upload is; a copy it
        // refused is told, or the switch would go on promising a backup that is not there.
        if (is(a, "black_stat", "0") && right && is(a, "can_ok_yn", "true")) {
            autosave_ok_yn = true;
            Game_time::last_upload_time = clock_time(a, "upload_time");
        } else if (!right) {
            show_failure(Lang::text_autosave_need_password);
        } else {
            show_failure(Lang::text_autosave_failed);
        }
        break;
    // Tests no field of its own; the state and version checks in answered() are enough.
    case 12: show_failure(Lang::text_download_completed); break;
    }
}

// Reached after a successful register, login or account change. The address is stored before
// saving, and refresh_info_yn tells the creator that the account shown has changed.
void Cloud_conect_mc::take_account() {
    Data::email = up_email;
    save_account();
    refresh_info_yn = true;
}

void Cloud_conect_mc::download(const plat::Answer_fields& a) {
    // The first failing row picks the text, so the order matters: a wrong password is reported
    // before a missing copy. Two rows expect "false", yet a missing field still refuses, because
    // is() needs the exact literal.
    const struct {
        const char* name;
        const char* literal;
        const std::string& refusal;
    } tests[] = {
        {"same_password_yn", "true", password_refusal(a)},
        {"have_data_yn", "true", Lang::text_no_save_data},
        {"can_download_yn", "true", Lang::text_download_later},
        {"save_new_yn", "false", Lang::text_data_newer},
        {"black_yn", "false", Lang::text_black_list},
        {"can_ok_yn", "true", Lang::text_tele_fail},
    };
    for (const auto& t : tests)
        // The title's page does without the have-data test: the later tests refuse such a copy.
        if (!(title_yn && std::string_view(t.name) == "have_data_yn") && !is(a, t.name, t.literal)) {
            show_failure(t.refusal);
            return;
        }
    // Everything is checked before anything is applied: the six arrays whole, the identity of
    // its form and the login count a whole number the save can hold.
    Cloud_save::Texts texts;
    for (size_t i = 0; i < texts.size(); ++i)
        texts[i] = field(a, ("save_data_" + std::to_string(i + 1) + "_arr").c_str());
    // An empty result stands for a bad copy at either stage; check() runs just on a copy that
    // decoded.
    std::optional<Cloud_save::Arrays> copy = Cloud_save::decode(texts);
    if (copy) copy = Cloud_save::check(*copy);
    const std::string &s1 = field(a, "player_no_str_1"), &s2 = field(a, "player_no_str_2"),
                      &s3 = field(a, "player_no_str_3");
    const std::string& times = field(a, "login_times");
    const bool times_ok = online::check_code_of_form(times);
    if (!copy || !online::identity_of_form(s1, s2, s3) || !times_ok) {
        show_failure(Lang::text_cloud_copy_bad);
        return;
    }
    // From here on there is no way back, so a new test belongs above this line.
    Main::player_no_str_1 = s1;
    Main::player_no_str_2 = s2;
    Main::player_no_str_3 = s3;
    Main::login_times = core::whole_of(times);
    // Computed locally after the count is set, not taken from the reply, so the pair matches.
    Main::login_times_verify = Main::get_login_times_verify();
    Cloud_save::apply(*copy);
    Game_time::last_download_time = clock_time(a, "download_time");
    // Inside the game success is signalled by this flag alone; the completion text is shown here
    // on the title's page, and by job 12.
    trans_ok = true;
    if (title_yn) show_failure(Lang::text_download_completed);
}
