#pragma once
// The server time request: puts the game clock on the server's time, lightly dimmed and
// silent. Kind 2 runs on each return to the foreground; kind 3 for the settings cloud page,
// whose answer also brings the account's last upload and download times. A failure changes
// nothing and says nothing.
#include <cstdint>

#include "online/request_screen.h"

class Time_net_mc : public online::Request_screen {
public:
    explicit Time_net_mc(int32_t type);
    void clear_vars() override {}

    int32_t get_type;
    static constexpr int32_t time_out = 10;

private:
    void failed(Failure) override {}
    void answered(const plat::Answer_fields& a) override;
};
