#pragma once
// One request of the cloud account or the cloud save, numbered by its job:
//   1 register, 2 log in, 3 and 5 test the password before an e-mail or password change,
//   4 change e-mail and password, 6 change password, 7 test before an upload, 8 upload,
//   9 download and apply, 10 test the password before autosave on, 11 the hourly autosave
//   upload, 12 confirm a completed download.
// The creator reads correct_yn, refresh_info_yn, trans_ok and autosave_ok_yn once fun_on is 2.
// What it stores: jobs 1, 2 and 4 the account keys (save_game_database and a flush); job 9 the
// whole downloaded game (every topic writer and a flush), after checking the copy whole; no job
// stores a password. The passwords it was given are wiped when it ends.
// Jobs 2 and 10 send the player identity with the password, so that the server takes this
// game's autosave (which sends no password) for the account. A password refused because the
// account is locked is told as the lock-out on every job, not as a wrong password.
#include <cstdint>
#include <string>

#include "online/request_screen.h"

class Cloud_conect_mc : public online::Request_screen {
public:
    // title_yn: for the title's cloud page, which works on the stored save: its upload packs
    // the slot as last stored; a log-in keeps the stored wrong-password count; a register does
    // not test the block and says when the server took no account; job 8 stores no upload
    // time; job 9 shows its own completion popup.
    Cloud_conect_mc(int32_t net_job, std::string up_email, std::string up_password,
                    std::string up_old_password, bool msg_yn, bool title_yn = false);
    ~Cloud_conect_mc() override;
    void clear_vars() override;

    int32_t net_job;
    std::string up_email;
    std::string up_password;
    std::string up_old_password;
    bool msg_yn;
    bool title_yn;
    int32_t now_platform;
    int32_t now_version;

    bool correct_yn = false;
    bool refresh_info_yn = false;
    bool trans_ok = false;
    bool autosave_ok_yn = false;

    // The password the autosave sends in place of the player's, which the game never keeps:
    // the server knows the autosave by the identity that owns the account's copy.
    static constexpr const char* autosave_password = "0";
    static int32_t time_out_of(int32_t job) { return job <= 7 ? 15 : 20; }
    static const char* script_of(int32_t job);

private:
    void failed(Failure f) override;
    void answered(const plat::Answer_fields& a) override;
    void decide(const plat::Answer_fields& a);
    void download(const plat::Answer_fields& a);
    // The account the server took (registered, logged in, moved): kept, stored and flushed, and
    // the page told to show it.
    void take_account();
    void wipe_passwords();
    // A popup shown only while popups are on.
    void tell(const std::string& text) const;
};
