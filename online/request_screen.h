#pragma once
// The base of every request to the game server. A request is a screen: it lays a dark cover
// with "Connecting internet..." over everything its creator shows (the cover takes every tap),
// posts one form, counts its time-out in frames and ends with fun_on 2 whatever happens; its
// creator then reads the result fields. A request adds only its script, its fields and its
// answer branches:
//
//   class Game_example_net_mc : public online::Request_screen {
//   public:
//       Game_example_net_mc() : Request_screen(0.8, online::text_in_middle) {
//           post("grb_example_v1.php", {{"get_type", "1"}}, 10);
//       }
//   private:
//       void failed(Failure f) override { show_failure(Lang::text_network_delay); }
//       void answered(const plat::Answer_fields& a) override { /* read a, then end() */ }
//   };
//
// Order of events: a status 200 stops the time-out and from then on only the answer counts; a
// status 404 or any other status, an input/output error or the time-out ends the request as a
// failure at once; an answer before any status is ignored and so is all that follows it (the
// time-out then ends the request). An answer is decoded and handed to answered() only after a
// status 200; a body that is not name=value text is a failure of its own. A status 200 whose
// body never completes (the transfer breaks off or stalls) still ends: as a time-out, once the
// body has been waited for twice the time-out after the status.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/display.h"
#include "platform/form.h"
#include "platform/subscription.h"
#include "ui/screen.h"

namespace online {

// Where the connecting text lies: the middle of the screen, or its upper part.
inline constexpr double text_in_middle = 640;
inline constexpr double text_upper = 300;

class Request_screen : public ui::Screen {
public:
    // Stops listening for the status, the error and the answer and stops the frame counter;
    // nothing more happens to the request (a creator abandoning it removes it afterwards).
    void remove_listener();

    bool network_ok_yn = false;  // a status 200 came for the request now running
    int32_t time_num = 0;        // frames counted towards the time-out
    int32_t time_out_sec = 0;

    std::shared_ptr<plat::Shape> cover;
    std::shared_ptr<plat::Text_field> net_text;  // "Connecting internet..."

    enum class Failure {
        no_network,      // input/output error before any status
        missing_script,  // status 404
        other_status,    // any status but 200 and 404
        time_out,        // no status in time, or a body that never completed
        unreadable,      // a body that is not name=value text
    };

protected:
    // cover_alpha: the cover's opacity; text_y: the centre of the connecting text.
    Request_screen(double cover_alpha, double text_y);

    // Posts form to script with a fresh "a" and starts counting the time-out anew. A request
    // may post again from answered() or failed() (a second step of its own).
    void post(std::string_view script, const plat::Form& form, int32_t seconds);

    // A failure, after the request stopped listening: set the results, show the popup. The
    // request ends afterwards unless it posted again.
    virtual void failed(Failure f) = 0;
    // The decoded answer of a request that had its status 200. The request ends afterwards
    // unless it posted again, so no answer can leave it hanging.
    virtual void answered(const plat::Answer_fields& answer) = 0;

    // Stops listening and ends the request (fun_on 2, the display taken down).
    void end();
    // Takes the connecting text down, keeping the cover.
    void hide_net_text();

    // A failure popup: the text popup closed by its X, shown by the host's popup pump.
    static void show_failure(const std::string& text);
    // What a failure's popup says: no network, the script missing, the time-out, or an unknown
    // error for any other status and an unreadable answer.
    static const std::string& failure_text(Failure f);

private:
    void on_status(int status);
    void on_error();
    void on_answer(const std::string& body);
    void count_frame();
    void fail(Failure f);
    void end_unless_running();

    plat::Subscription http_;
    bool counting_ = false;      // the time-out runs (no status 200 yet)
    int32_t body_wait_ = -1;     // frames since the status 200 while the body is awaited
};

}  // namespace online
