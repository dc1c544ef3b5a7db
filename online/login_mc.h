#pragma once
// The daily sign-in calendar over a dark stage: five gift boxes from today's on, the sign-in
// button while today's sign-in is due (and then no other way out), else only the close X; the
// game clock's date and time below. The game day comes from the game clock (server time plus
// 8 hours), never from the device.
//
// What it guarantees its creator: after a sign-in, when fun_on is 2, the gems are paid and the
// sign-in day and count are written and flushed and gem_change_yn is set; a close changes
// nothing. The creator works out its calendar badge again.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display.h"
#include "ui/btn_mc.h"
#include "ui/screen.h"
#include "ui/text_mc.h"

class Login_mc : public ui::Screen {
public:
    Login_mc();
    void clear_vars() override;

    static constexpr int32_t box_count = 5;
    static constexpr int32_t gift_step = 100, gift_top = 400;
    static constexpr double box_pitch = 120;

    // Gems in box c (1-5) after `days` sign-ins: min(100 x (days + c), 400).
    static int32_t gift_of(int32_t days, int32_t c);
    // The clock's date and time as the calendar writes it: "2025/3/5   9:07".
    static std::string clock_text(int64_t t);

    int32_t today = 0;
    bool today_login_yn = false;
    int32_t login_days = 0;

    std::shared_ptr<plat::Shape> cover;
    std::shared_ptr<plat::Bitmap> board;
    std::shared_ptr<Text_mc> title_text, time_text, gmt_text;
    std::shared_ptr<Text_mc> day_arr[box_count + 1], gift_arr[box_count + 1];  // 1-5
    std::shared_ptr<Btn_mc> btn_sign_in;
    std::shared_ptr<Btn_image_mc> btn_x;

private:
    void sign_in();
};
