/*
 * Works out from login_date_arr whether the game day is already signed in, and lays out the next
 * five gifts to match. Entry 1 holds the last signed day and entry 2 the number of sign-ins; the
 * constructor reads both through entry(), and sign_in() writes them back from today and
 * login_days. gift_of() gives the amounts drawn on the boxes as well as the amount paid, so the
 * two agree.
 */
#include "online/login_mc.h"

#include <algorithm>
#include <cmath>

#include "core/data.h"
#include "core/lang.h"
#include "core/sud.h"
#include "core/text.h"
#include "model/game_run_flags.h"
#include "model/game_time.h"
#include "model/shop.h"
#include "ui/layout.h"

namespace {

// A missing entry reads as 0, so a list shorter than three counts as no sign-ins.
int32_t entry(size_t i) {
    const auto& a = Game_time::login_date_arr;
    return i < a.size() ? a[i] : 0;
}

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void civil_from_days(int64_t z, int64_t& y, int& m, int& d) {
    // Moves day 0 to 1 March of year 0. Years then run from March, which puts the leap day last.
    // Day 0 of 1970 becomes 719468: era 4, doe 135080, yoe 369, doy 306, mp 10, which comes out as
    // 1970/1/1.
    z += 719468;
    // Division truncates towards zero, so a negative z is shifted first to round down; doe then
    // stays within 0 to 146096.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    // mp counts months from March: 0 is March, 10 January, 11 February. The last two belong to the
    // next civil year, hence the 1 added to y below.
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = yoe + era * 400 + (m <= 2 ? 1 : 0);
}

}  // namespace

// The product is taken in 64 bits, so a huge count reaches the cap instead of overflowing, and a
// negative count is taken as 0. After 2 sign-ins, box 1 gives 300, box 2 gives 400, and box 3
// would give 500 but is capped at 400.
int32_t Login_mc::gift_of(int32_t days, int32_t c) {
    return int32_t(std::min<int64_t>(int64_t(gift_step) * (int64_t(std::max(days, 0)) + c), gift_top));
}

std::string Login_mc::clock_text(int64_t t) {
    // Rounds down for times before 1970 too, so sec is never negative: t = -1 falls on day -1, at
    // its last second.
    const int64_t day = t >= 0 ? t / Game_time::day_sec : (t - Game_time::day_sec + 1) / Game_time::day_sec;
    const int64_t sec = t - day * Game_time::day_sec;
    int64_t y = 0;
    int m = 0, d = 0;
    civil_from_days(day, y, m, d);
    const int64_t minute = sec / 60 % 60;
    return std::to_string(y) + "/" + std::to_string(m) + "/" + std::to_string(d) + "   " +
           std::to_string(sec / 3600) + ":" + (minute < 10 ? "0" : "") + std::to_string(minute);
}

Login_mc::Login_mc() {
    Game_time::get_now_time();
    today = int32_t(std::clamp<int64_t>(Game_time::game_day(double(Game_time::now_time)), INT32_MIN, INT32_MAX));
    // A stored day after today (a clock that went back) counts as signed in too.
    today_login_yn = entry(1) >= today;
    login_days = std::max(entry(2), 0);

    cover = cover_stage(0.9);
    board = plat::Bitmap::create("board_1");
    board->x = ui::centre_x(board->width());
    board->y = std::floor((ui::s_height - board->height()) / 2);
    root()->add_child(board);

    title_text = ui::no_taps(Text_mc::create(ui::s_width, Lang::text_day_login, Text::textfo40_whi, false, "CENTER", 1));
    title_text->y = board->y - 20 - title_text->height();
    root()->add_child(title_text);

    // Four pitches and one box of 112 make a row 592 wide, which is centred on the stage.
    const double row_w = (box_count - 1) * box_pitch + 112;
    const double x0 = ui::centre_x(row_w);
    for (int32_t c = 1; c <= box_count; ++c) {
        auto box = ui::no_taps(plat::Container::create());
        auto under = plat::Bitmap::create("shop_item_under");
        box->add_child(under);
        auto gem = plat::Bitmap::create("gem_50");
        gem->x = std::floor((under->width() - gem->width()) / 2);
        gem->y = std::floor((under->height() - gem->height()) / 2);
        box->add_child(gem);
        // Box c shows what the c-th sign-in from now pays: with none so far, 100, 200, 300, 400
        // and 400.
        auto gift = Text_mc::create(under->width() - 8, "+" + std::to_string(gift_of(login_days, c)),
                                    Text::textfo28_whi, false, "RIGHT", 1);
        gift->x = 4;
        gift->y = under->height() - gift->height() - 2;
        box->add_child(gift);
        box->x = x0 + (c - 1) * box_pitch;
        box->y = board->y + 80;
        root()->add_child(box);
        gift_arr[c] = gift;

        // Box 1 is yellow only while it can be claimed. Once today is signed in, login_days
        // already includes it, and box 1 stands for the next sign-in.
        const auto& f = c == 1 && !today_login_yn ? Text::textfo28_yel : Text::textfo28_whi;
        auto day = ui::no_taps(Text_mc::create(box_pitch, "Day " + std::to_string(int64_t(login_days) + c), f,
                                               false, "CENTER", 1));
        day->x = box->x + std::floor((under->width() - box_pitch) / 2);
        day->y = box->y + under->height() + 8;
        root()->add_child(day);
        day_arr[c] = day;
    }

    // Just one of the two buttons is created; the other pointer stays null.
    if (!today_login_yn) {
        btn_sign_in = Btn_mc::create(3, Lang::text_sign_in);
        btn_sign_in->x = ui::centre_x(btn_sign_in->width());
        btn_sign_in->y = board->y + board->height() - 40 - btn_sign_in->height();
        root()->add_child(btn_sign_in);
        on_tap(btn_sign_in, [this] { sign_in(); });
    } else {
        btn_x = Btn_image_mc::create("cancel_x");
        btn_x->x = board->x + board->width() - btn_x->width() - 12;
        btn_x->y = board->y + 12;
        root()->add_child(btn_x);
        on_tap(btn_x, [this] {
            Sud::cancel_sound.play(Sud::vocontrol_sound_tran);
            finish();
        });
    }

    time_text = ui::no_taps(Text_mc::create(ui::s_width, clock_text(Game_time::now_time), Text::textfo32_whi,
                                            false, "CENTER", 1));
    time_text->y = board->y + board->height() + 24;
    root()->add_child(time_text);
    plat::Text_format centred = Text::textfo32_whi;
    centred.align = plat::Text_format::Align::center;
    gmt_text = ui::no_taps(Text_mc::create(board->width() - 40, Lang::text_gmt_time, centred, false, "", 1));
    gmt_text->x = board->x + 20;
    gmt_text->y = time_text->y + time_text->height() + 12;
    gmt_text->change_line();
    root()->add_child(gmt_text);
}

void Login_mc::sign_in() {
    Sud::manyhappen_sound.play(Sud::vocontrol_sound_tran);
    auto& a = Game_time::login_date_arr;
    // The list may be shorter than three, and entries 1 and 2 are written next.
    if (a.size() < 3) a.resize(3, 0);
    const int32_t before = login_days;
    a[1] = today;
    // The count stops at INT32_MAX instead of wrapping to a negative number.
    a[2] = before < INT32_MAX ? before + 1 : before;
    // The gift is worked out from the count before this sign-in, so it equals the amount shown on
    // box 1.
    Shop::add_gem(gift_of(before, 1));
    Data::save_game_gems(Data::now_data);
    Game_run_flags::gem_change_yn = true;
    Data::save_game_login(Data::now_data);
    Data::save_game_flush(Data::now_data);
    finish();
}

void Login_mc::clear_vars() {
    cover = nullptr;
    board = nullptr;
    title_text = time_text = gmt_text = nullptr;
    for (auto& t : day_arr) t = nullptr;
    for (auto& t : gift_arr) t = nullptr;
    btn_sign_in = nullptr;
    btn_x = nullptr;
}
