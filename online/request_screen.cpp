/*
 * Turns the callbacks of a post and the frame count into at most one call of failed() or
 * answered() for that post. Both paths stop listening first, then call the subclass, then finish
 * the screen unless the subclass has posted again. counting_ and body_wait_ tell the two waits
 * apart: first for the status, then for the body.
 */
#include "online/request_screen.h"

#include <cmath>
#include <utility>

#include "core/lang.h"
#include "core/main.h"
#include "core/rng.h"
#include "core/text.h"
#include "platform/http.h"
#include "ui/game_run_popups.h"

namespace online {

Request_screen::Request_screen(double cover_alpha, double text_y) {
    auto& r = *root();
    // Nothing beneath is reached while the request runs.
    cover = cover_stage(cover_alpha);

    net_text = plat::Text_field::create();
    plat::Text_format f = Text::textfo48_whi;
    f.align = plat::Text_format::Align::center;
    net_text->set_format(f);
    net_text->set_width(Main::s_width);
    net_text->set_text(Lang::text_test_net_working);
    net_text->set_height(net_text->text_height() + 4);
    net_text->y = std::round(text_y - net_text->field_height() / 2);
    net_text->mouse_enabled = false;
    r.add_child(net_text);

    every_frame([this] { count_frame(); });
}

void Request_screen::post(std::string_view script, const plat::Form& form, int32_t seconds) {
    // Everything left from an earlier post is reset, so a second step gets its full time and must
    // have its own status 200.
    network_ok_yn = false;
    time_num = 0;
    time_out_sec = seconds;
    counting_ = true;
    body_wait_ = -1;
    plat::Http_handlers h;
    h.on_status = [this](int status) { on_status(status); };
    h.on_error = [this] { on_error(); };
    h.on_answer = [this](const std::string& body) { on_answer(body); };
    http_ = plat::Http::post(script, core::Rng::one_to(99999), form, std::move(h));
}

void Request_screen::remove_listener() {
    http_.reset();
    counting_ = false;
    body_wait_ = -1;
}

void Request_screen::end() {
    remove_listener();
    // Does nothing on a screen that is no longer running, so finish() is not called twice.
    if (fun_on == 1) finish();
}

void Request_screen::hide_net_text() {
    if (net_text) root()->remove_child(net_text);
}

void Request_screen::show_failure(const std::string& text) {
    // The hook may be unset; the failure then passes without a popup.
    if (Game_run_popups::Msg_free) Game_run_popups::Msg_free->show_message(text);
}

const std::string& Request_screen::failure_text(Failure f) {
    switch (f) {
    case Failure::no_network: return Lang::text_no_network;
    case Failure::missing_script: return Lang::text_database_error;
    case Failure::time_out: return Lang::text_network_delay;
    case Failure::other_status:
    case Failure::unreadable: break;
    }
    return Lang::text_unknow_error;
}

void Request_screen::on_status(int status) {
    if (status == 200) {
        network_ok_yn = true;
        counting_ = false;
        // From here count_frame() counts the wait for the body instead of the time-out.
        body_wait_ = 0;
        return;
    }
    fail(status == 404 ? Failure::missing_script : Failure::other_status);
}

void Request_screen::on_error() {
    // After a status 200 an error means the body broke off: it will never complete.
    fail(network_ok_yn ? Failure::time_out : Failure::no_network);
}

void Request_screen::on_answer(const std::string& body) {
    if (!network_ok_yn) {
        // Before any status: ignored, and nothing later can bring it back; the time-out decides.
        http_.reset();
        return;
    }
    // Stops the body wait and clears http_ before the subclass runs; a set http_ afterwards can
    // only come from a new post.
    remove_listener();
    auto fields = plat::decode_answer(body);
    if (!fields) {
        fail(Failure::unreadable);
        return;
    }
    answered(*fields);
    end_unless_running();
}

void Request_screen::count_frame() {
    if (counting_) {
        // With 10 seconds this fails on frame 10 x fps; the body wait below allows 20 x fps,
        // counted from the status.
        if (++time_num >= Main::fps * time_out_sec) fail(Failure::time_out);
    } else if (body_wait_ >= 0) {
        if (++body_wait_ >= 2 * Main::fps * time_out_sec) fail(Failure::time_out);
    }
}

void Request_screen::fail(Failure f) {
    remove_listener();
    failed(f);
    end_unless_running();
}

void Request_screen::end_unless_running() {
    // A set http_ means that failed() or answered() posted again, so the screen stays up for that
    // answer.
    if (fun_on == 1 && !http_) finish();
}

}  // namespace online
