#pragma once
// The login and version check at every start of the game proper. It posts the identity, the
// version and the purse to the login script; a good answer sets the game clock, issues the
// identity on first contact, shows an announcement and pays a gift of gems, then a second post
// reports the raised login count. The creator reads net_state, continue_yn and
// update_version_num once fun_on is 2:
//   1 with continue_yn: the game may start; 1 without: a blocked account; 2: this build is
//   outdated; 3: maintenance; 4: database trouble; 998: time-out; 999: no network; 0: any
//   other end (a refused save, a bad status, an answer of no known kind, a failed check of the
//   values it would send).
#include <cstdint>

#include "online/request_screen.h"

class Darozaz_mc : public online::Request_screen {
public:
    Darozaz_mc();

    int32_t net_state = 0;
    bool continue_yn = false;
    int32_t update_version_num = 0;  // latest version code named by a good answer

    int32_t login_cmd = 1;  // 1 the login, 2 the report of the raised count
    int32_t now_platform;
    int32_t now_version;

    // Abandons the second request.
    void remove_listener_2() { remove_listener(); }

    static constexpr int32_t time_out_1 = 15;
    static constexpr int32_t time_out_2 = 10;

private:
    void failed(Failure f) override;
    void answered(const plat::Answer_fields& a) override;
    void good_answer(const plat::Answer_fields& a);
    void post_second();
};
