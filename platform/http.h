#pragma once
// Form posts to the game server on the game thread. Nothing runs on another thread: the
// backends call Http::pump once a frame, before the frame clock, and every handler runs there.
//
// A request reports up to three events, each to its own handler and each at most once: the
// HTTP status (before the answer), an input/output error, and the answer (the whole body, as
// sent, whatever the status). Events of one request come in the order they happened, possibly
// several in one pump; a handler that cancels its request stops the rest. A request ends with
// its answer or its error. The server's address is the "server.url" setting.
//
// Ending in time: a transfer that has not ended transfer_timeout after it was posted (counted
// in frames at 36 a second, and on the wall clock by the transport) ends with an error, so a
// status 200 whose body never completes still ends.
//
// Lockstep (set by headless --fast runs, where frames do not keep to the wall clock): the
// pump's events depend only on the frames, never on how fast the server or the machine is.
// The first pump after the frame in which a request was posted waits (blocking, at most the
// settle bound, 15 s) until the transfer has ended, and delivers everything it reported then:
// a request posted in frame F gets its status and its answer or error in the pump of frame
// F + 1 (posted during a pump: the next one). A transfer still running at the bound is a
// stalled server: it is dropped after delivering what came by then, and ends with an error on
// its frame-counted time-out, F + 1620 frames; the request's own time-out in frames comes
// first when no status came. Outside lockstep the pump never waits.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/form.h"
#include "platform/subscription.h"

namespace plat {

// What a transfer reported, in the order it happened.
struct Http_event {
    enum class Kind { status, answer, error };
    uint64_t id = 0;
    Kind kind = Kind::error;
    int status = 0;     // Kind::status
    std::string body;   // Kind::answer
    bool ends = false;  // the transfer's last event
};

// Moves the bytes: libcurl's multi interface in the game, a scripted fake in tests.
class Http_transport {
public:
    virtual ~Http_transport() = default;
    // Posts body (already form-encoded) to url; the transfer gives up after timeout.
    virtual void start(uint64_t id, const std::string& url, const std::string& body,
                       std::chrono::milliseconds timeout) = 0;
    // Drops a transfer: nothing more is reported of it.
    virtual void cancel(uint64_t id) = 0;
    // Moves the transfers on without waiting and appends what they reported since.
    virtual void poll(std::vector<Http_event>& out) = 0;
    // Like poll, but first waits until each transfer of ids has reported its last event or
    // the deadline has passed.
    virtual void settle(std::span<const uint64_t> ids,
                        std::chrono::steady_clock::time_point deadline,
                        std::vector<Http_event>& out) = 0;
};

// One multi handle: curl_multi_perform, then curl_multi_info_read, on every poll.
std::unique_ptr<Http_transport> make_curl_transport();

struct Http_handlers {
    std::function<void(int status)> on_status;
    std::function<void()> on_error;  // no connection, broken off, refused address, time-out
    std::function<void(const std::string& body)> on_answer;
};

class Http {
public:
    static constexpr std::chrono::milliseconds default_transfer_timeout{45'000};
    static constexpr std::chrono::milliseconds default_settle_bound{15'000};

    // Posts the form to address(script, a). Ending the subscription cancels the request: none
    // of its handlers is called afterwards, even when it ends inside one of them. Plain
    // http:// goes to the loopback host only: any other address fails with an error on the
    // next pump, unsent.
    static Subscription post(std::string_view script, int a, const Form& form,
                             Http_handlers handlers);
    // "server.url" without its trailing "/", then "/", the script and "?a=" with a.
    static std::string address(std::string_view script, int a);

    static void pump();
    static size_t running();  // requests posted, not yet ended or cancelled

    static void set_lockstep(bool on);
    static bool lockstep();

    // Tests. Replacing the transport drops every request; nullptr goes back to libcurl.
    static void set_transport(std::unique_ptr<Http_transport> transport);
    static void set_transfer_timeout(std::chrono::milliseconds timeout);
    static void set_settle_bound(std::chrono::milliseconds bound);
    // Drops every request and restores the defaults: libcurl, no lockstep, default limits.
    static void reset();

private:
    static void cancel(uint64_t id);
};

}  // namespace plat
