/*
 * Lays the cloud controls out in a scrolling panel and runs each button as a chain of callbacks: a
 * keyboard or request opens as a child over the page, and its closing handler either opens the
 * next step or calls end_flow(). The steps hand data on through temp_email, temp_password and
 * old_password rather than arguments, so a value needed later must be copied before the next entry
 * overwrites it. build_board() has to run before anything is drawn or tapped, because the draw
 * methods write straight into the fields it makes.
 */
#include "online/cloud_page.h"

#include <cmath>
#include <ctime>
#include <utility>

#include "core/data.h"
#include "core/lang.h"
#include "core/main.h"
#include "core/sud.h"
#include "core/text.h"
#include "model/game_time.h"
#include "platform/wipe.h"
#include "ui/game_run_popups.h"
#include "ui/layout.h"
#include "ui/wrapped_text.h"

namespace {

// The panel's clip on the lower board, ending above its lower rim with room for the hint
// arrow. The close X stands over the clip's top right corner: every row keeps to the column
// left of it, so nothing ever scrolls under the X.
constexpr double clip_x = 20, clip_top = 20, clip_w = 680, clip_h = 580 - 80;
// With this width col_1 is (576 - 440 - 40) / 2 = 48 and col_2 is 48 + 220 + 40 = 308. A 220 px
// button there ends at 528, which leaves the same 48 px on the right as on the left.
constexpr double column_w = 576;
// Two buttons a row, centred on the column.
constexpr double button_w = 220, col_1 = (column_w - 2 * button_w - 40) / 2, col_2 = col_1 + button_w + 40;
constexpr double intro_w = column_w;

// Takes the format by value, so the shared Text format passed in keeps its own alignment.
plat::Text_format centred(plat::Text_format f) {
    f.align = plat::Text_format::Align::center;
    return f;
}

}  // namespace

// The board cannot be built here: add_buttons() reaches the pure virtual drag_blocks(), which has
// no derived override yet while this constructor runs.
Cloud_page::Cloud_page(const Traits& t)
    : Lower_board_page({.cover = false, .closable = !t.title}), traits_(t) {}

Cloud_page::~Cloud_page() { end_flow(); }

// Rounds down, so a fraction never shows a second early or late: 60.9 reads as second 60 and gives
// "1970/1/1   0:01". Only the minutes are padded to two digits. The value must be finite, as
// time_line() checks before calling, since converting NaN or infinity to time_t is undefined.
std::string Cloud_page::date_text(double sec) {
    const std::time_t t = std::time_t(std::floor(sec));
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d/%d/%d   %d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min);
    return buf;
}

// A finite time above zero becomes a date, 0 becomes dashes and -1 becomes question marks. Any
// other negative value, NaN or infinity gives nothing, and draw_times() then leaves the line as it
// was.
std::optional<std::string> Cloud_page::time_line(double t) {
    if (t > 0 && std::isfinite(t)) return date_text(t);
    if (t == 0) return std::string("----");
    // The question marks are escaped because two of them followed by a slash form a trigraph,
    // which older language standards turn into a backslash.
    if (t == -1) return std::string("?\?\?\?/\?/\? \?\?:\?\?");
    return std::nullopt;
}

// Rows are stacked from the top with y as the running offset inside the panel, so moving or
// resizing one row shifts all those added after it.
void Cloud_page::build_board() {
    // On a rebuild the former panel has to leave the display first, or it would stay there beside
    // the new one once the pointer is replaced.
    if (panel) sp_board->remove_child(panel);
    panel = ui::Drag_panel::create({.clip_w = clip_w, .clip_h = clip_h, .threshold = 10});
    panel->x = board->x + clip_x;
    panel->y = ui::lower_y + clip_top;
    auto& c = *panel->content();
    double y = 0;

    intro_text = ui::no_taps(ui::wrapped_text(Lang::text_set_change_email, Text::textfo32_whi, intro_w));
    c.add_child(intro_text);
    y += intro_text->field_height() + 10;

    // Places two buttons on one row and moves y on by the left one's height alone, so both are
    // expected to be equally tall.
    auto pair = [&](std::shared_ptr<Btn_mc>& left, std::shared_ptr<Btn_mc>& right, int left_type,
                    const std::string& l, int right_type, const std::string& r) {
        left = Btn_mc::create(left_type, l);
        right = Btn_mc::create(right_type, r);
        left->x = col_1;
        right->x = col_2;
        left->y = right->y = y;
        c.add_child(left);
        c.add_child(right);
        y += left->height() + 12;
    };
    pair(btn_register, btn_login, 1, Lang::text_regist_email, 1, Lang::text_login_email);
    pair(btn_change_email, btn_change_password, 1, Lang::text_change_email, 1, Lang::text_change_password);

    cloud_text = ui::no_taps(ui::wrapped_text(Lang::text_cloud_fun, Text::textfo32_whi, column_w));
    cloud_text->y = y;
    c.add_child(cloud_text);
    y += cloud_text->field_height() + 10;

    pair(btn_upload, btn_download, 5, Lang::text_upload_cloud, 4, Lang::text_download_cloud);
    // Takes back the gap that pair() added, so that the time lines sit directly under their
    // buttons.
    y -= 12;
    auto line = [&](double x, double w) {
        auto t = ui::no_taps(Text_mc::create(w, "", Text::textfo24_whi, false, "CENTER"));
        t->x = x;
        t->y = y;
        c.add_child(t);
        return t;
    };
    // Each line is 260 px wide and starts 20 px left of its button. The two cover 28 to 288 and
    // 288 to 548, so they meet without overlapping.
    upload_time_text = line(col_1 - 20, button_w + 40);
    download_time_text = line(col_2 - 20, button_w + 40);
    y += 34;
    // The clock line under the upload-time line; it is longer than a button.
    clock_text = line(0, column_w);
    y += 40;

    gmt_text = ui::no_taps(ui::wrapped_text(Lang::text_gmt_time, centred(Text::textfo28_whi), column_w));
    gmt_text->y = y;
    c.add_child(gmt_text);
    y += gmt_text->field_height() + 12;

    player_text = ui::no_taps(Text_mc::create(column_w, "Player No: " + Main::player_no_str_3, Text::textfo30_whi));
    player_text->y = y;
    c.add_child(player_text);
    y += player_text->height() + 8;

    email_text = ui::no_taps(ui::wrapped_text("", Text::textfo32_whi, column_w));
    email_text->y = y;
    c.add_child(email_text);
    // Must come before y moves on: the field was made with no text, and this call gives it both
    // its text and its height.
    draw_email();
    y += email_text->field_height() + 16;

    // Cleared for the title page, where add_buttons() takes a null btn_switch to mean that there
    // is no switch to wire.
    btn_switch = nullptr;
    switch_text = nullptr;
    if (!traits_.title) {
        btn_switch = Btn_image_mc::create(Data::autosave_yn ? "btn_on" : "btn_off");
        btn_switch->y = y;
        c.add_child(btn_switch);
        switch_text = ui::no_taps(Text_mc::create(column_w - btn_switch->width() - 20, Lang::text_turn_autosave_switch,
                                                  Text::textfo32_whi, false, "", 1));
        switch_text->change_line();
        switch_text->x = btn_switch->width() + 20;
        // Half the height difference centres the label on the switch. The offset turns negative
        // when the wrapped label is the taller of the two, and rounding keeps it on a whole pixel.
        switch_text->y = std::round(y + (btn_switch->height() - switch_text->height()) / 2);
        c.add_child(switch_text);
        y += btn_switch->height() + 16;
    }
    // The lambda holds its own copy of y, so it stays valid after this function has returned.
    panel->build([y] { return y; });
    // Under the close X, which stays above the scrolling content.
    sp_board->add_child(panel);
    // Comes last because on_control() uses both the finished buttons and the new panel.
    add_buttons();
}

// Refits only this field. The rows below keep the places build_board() gave them, even if a new
// address wraps to a different number of lines.
void Cloud_page::draw_email() {
    email_text->set_text(Data::email.empty() ? "Email: --" : "Email: " + Data::email);
    email_text->set_height(email_text->text_height() + 4);
}

void Cloud_page::draw_times() {
    if (auto s = time_line(Game_time::last_upload_time)) upload_time_text->word(*s);
    if (auto s = time_line(Game_time::last_download_time)) download_time_text->word(*s);
    // The clock is the login time plus the seconds played since, each converted before the
    // addition so that the sum is taken in double.
    clock_text->word("Now Time: " + date_text(double(Game_time::login_time) + double(Game_time::game_pass_sec)));
}

// drag_blocks() is asked once, when the control is wired, and not at each tap. A page whose answer
// changes would have to wire its controls again.
template <class F>
void Cloud_page::on_control(const std::shared_ptr<plat::Node>& n, F fn) {
    if (drag_blocks()) {
        on_tap(n, panel->unless_dragged(std::move(fn)));
    } else {
        on_tap(n, std::move(fn));
    }
}

void Cloud_page::add_buttons() {
    on_control(btn_register, [this] { register_flow(); });
    on_control(btn_login, [this] { login_flow(); });
    on_control(btn_change_email, [this] { change_email_flow(); });
    on_control(btn_change_password, [this] { change_password_flow(); });
    on_control(btn_upload, [this] { upload_flow(); });
    on_control(btn_download, [this] { download_flow(); });
    if (btn_switch) on_control(btn_switch, [this] { on_switch(); });
}

// Without a popup host the message is dropped silently, so callers must end their flow themselves
// and not count on the player having seen it.
void Cloud_page::say(const std::string& text) {
    if (Game_run_popups::Msg_free) Game_run_popups::Msg_free->show_message(text);
}

// Every way out of a flow should pass through here. Repeating it is harmless, as it only resets
// the job and empties the entries.
void Cloud_page::end_flow() {
    net_job = 0;
    temp_email.clear();
    plat::wipe(temp_password);
    plat::wipe(temp_password_2);
    plat::wipe(old_password);
}

// The text reaches then() by reference and lasts only for that call, so a step that needs it later
// has to store a copy first, as the flows do with temp_email and temp_password.
void Cloud_page::ask(const std::string& prompt, int32_t limit, bool masked,
                     std::function<void(const std::string&)> then) {
    open_child<Input_keyboard_mc>(*root(), prompt, std::string(), limit, masked,
                                  [this, then = std::move(then)](Input_keyboard_mc& k) {
                                      if (k.check_vars != 1) {
                                          end_flow();
                                          return;
                                      }
                                      then(k.input_str);  // the keyboard wipes its copy next
                                  });
}

// With a null then() the flow ends here whatever the outcome. A callback that is given takes over
// that duty: it must open the next step or call end_flow(), otherwise the typed passwords stay in
// the page.
void Cloud_page::request(int32_t job, const std::string& email, const std::string& password,
                         const std::string& old, bool popups, std::function<void(Cloud_conect_mc&)> then) {
    net_job = job;
    open_child<Cloud_conect_mc>(*root(), job, email, password, old, popups, traits_.title,
                                [this, then = std::move(then)](Cloud_conect_mc& c) {
                                    // Done before then(), so the address shown is already current
                                    // when the next step or popup appears.
                                    if (c.refresh_info_yn) draw_email();
                                    if (then) then(c);
                                    else end_flow();
                                });
}

bool Cloud_page::need_account() {
    if (!Data::email.empty()) return true;
    say(Lang::text_need_email);
    return false;
}

// On success the tested password is still in temp_password. Upload sends it again from there,
// while the change flows must move it to old_password before new_password() reuses the field.
void Cloud_page::tested_password(int32_t test_job, std::function<void()> then) {
    auto test = [this, test_job, then = std::move(then)](const std::string& p) {
        temp_password = p;
        request(test_job, Data::email, temp_password, "", true, [this, then](Cloud_conect_mc& c) {
            // Covers a refused password and a request that failed alike; then() runs only after a
            // definite yes.
            if (!c.correct_yn) return end_flow();
            then();
        });
    };
    ask(Lang::text_input_password, password_limit, true, std::move(test));
}

// The reserved value is turned away after the first entry, before the player is asked to repeat
// it. When then() runs, both entries match and temp_password holds the new password.
void Cloud_page::new_password(std::function<void()> then) {
    auto first = [this, then = std::move(then)](const std::string& p1) {
        // The server knows the autosave by this password: it can be no account's.
        if (p1 == Cloud_conect_mc::autosave_password) {
            say(Lang::text_password_reserved);
            return end_flow();
        }
        temp_password = p1;
        ask(Lang::text_input_confirm_password, password_limit, true, [this, then](const std::string& p2) {
            temp_password_2 = p2;
            if (temp_password != temp_password_2) {
                say(Lang::text_password_not_same);
                return end_flow();
            }
            then();
        });
    };
    ask(Lang::text_input_new_password, password_limit, true, std::move(first));
}

void Cloud_page::register_flow() {
    Sud::system_sound.play(Sud::vocontrol_sound_tran);
    if (!Data::email.empty()) {
        say(Lang::text_already_login_email);
        return;
    }
    ask(Lang::text_input_email, email_limit, false, [this](const std::string& e) {
        temp_email = e;
        new_password([this] { request(1, temp_email, temp_password, "", true, nullptr); });
    });
}

void Cloud_page::login_flow() {
    if (!Data::email.empty()) {
        say(Lang::text_already_login_email);
        return;
    }
    Sud::system_sound.play(Sud::vocontrol_sound_tran);
    ask(Lang::text_input_email, email_limit, false, [this](const std::string& e) {
        temp_email = e;
        ask(Lang::text_input_password, password_limit, true, [this](const std::string& p) {
            temp_password = p;
            request(2, temp_email, temp_password, "", true, nullptr);
        });
    });
}

void Cloud_page::change_email_flow() {
    if (!need_account()) return;
    tested_password(3, [this] {
        // Saved now because new_password() overwrites temp_password, and job 4 has to send the old
        // and the new password together.
        old_password = temp_password;
        ask(Lang::text_input_new_email, email_limit, false, [this](const std::string& e) {
            temp_email = e;
            new_password([this] { request(4, temp_email, temp_password, old_password, true, nullptr); });
        });
    });
}

void Cloud_page::change_password_flow() {
    if (!need_account()) return;
    tested_password(5, [this] {
        old_password = temp_password;
        // The address stays the account's own; only the password pair differs, the new one from
        // temp_password and the old one from the test.
        new_password([this] { request(6, Data::email, temp_password, old_password, true, nullptr); });
    });
}

void Cloud_page::upload_flow() {
    if (!need_account()) return;
    tested_password(7, [this] {
        // The times are redrawn from the stored values whether or not the upload succeeded, and
        // the flow is ended here because a callback was given.
        request(8, Data::email, temp_password, "", true, [this](Cloud_conect_mc&) {
            if (!traits_.title) draw_times();
            end_flow();
        });
    });
}

// Unlike upload there is no separate test request: job 9 carries the password itself. Ending the
// flow is left to the derived page's download_done().
void Cloud_page::download_flow() {
    if (!need_account()) return;
    ask(Lang::text_input_password, password_limit, true, [this](const std::string& p) {
        temp_password = p;
        request(9, Data::email, temp_password, "", true, [this](Cloud_conect_mc& c) { download_done(c); });
    });
}
