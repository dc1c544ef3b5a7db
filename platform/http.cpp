// Requests, their handlers and the frame-counted limits. The libcurl transport is in
// http_curl.cpp.
#include "platform/http.h"

#include <curl/curl.h>

#include <map>
#include <utility>

#include "platform/device.h"
#include "platform/runtime.h"
#include "platform/wipe.h"

namespace plat {
namespace {

struct Record {
    Http_handlers handlers;
    int64_t posted_at = 0;   // pumps done when it was posted
    int64_t give_up_at = 0;  // the pump at which it ends with an error if still running
    bool sent = false;       // handed to the transport and not dropped there
    bool settled = false;    // lockstep: its settling pump has passed
};

struct State {
    std::unique_ptr<Http_transport> transport;
    std::map<uint64_t, Record> records;  // by id, so pumps go through them in posting order
    uint64_t next_id = 1;                // never reused, so a stale handle matches nothing
    int64_t pumps = 0;
    bool pumping = false;
    bool lockstep = false;
    std::chrono::milliseconds transfer_timeout = Http::default_transfer_timeout;
    std::chrono::milliseconds settle_bound = Http::default_settle_bound;
    std::vector<Http_event> events;  // reused from pump to pump

    Http_transport& net() {
        if (!transport) transport = make_curl_transport();
        return *transport;
    }
};

// Never destroyed: at exit libcurl's TLS library has cleaned itself up before statics would.
State& state() {
    static State* s = new State;
    return *s;
}

int64_t timeout_frames(std::chrono::milliseconds t) {
    return (int64_t(t.count()) * Frame_clock::fps + 999) / 1000;
}

// Plain HTTP carries passwords in the clear: only https, or http to this machine.
bool address_allowed(const std::string& url) {
    CURLU* u = curl_url();
    if (!u) return false;
    bool ok = false;
    char* scheme = nullptr;
    char* host = nullptr;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
        std::string_view s = scheme, h = host;
        ok = s == "https" ||
             (s == "http" && (h == "127.0.0.1" || h == "localhost" || h == "[::1]"));
    }
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(u);
    return ok;
}

void dispatch(State& s, Http_event& e) {
    auto it = s.records.find(e.id);
    if (it == s.records.end()) return;
    Http_handlers& h = it->second.handlers;
    // Moved out first: each handler runs at most once, and one that cancels or destroys its
    // request does not destroy the function that is running.
    std::function<void(int)> on_status;
    std::function<void()> on_error;
    std::function<void(const std::string&)> on_answer;
    switch (e.kind) {
        case Http_event::Kind::status: on_status = std::move(h.on_status); break;
        case Http_event::Kind::error: on_error = std::move(h.on_error); break;
        case Http_event::Kind::answer: on_answer = std::move(h.on_answer); break;
    }
    if (e.ends) s.records.erase(it);
    if (on_status) on_status(e.status);
    if (on_error) on_error();
    if (on_answer) on_answer(e.body);
}

}  // namespace

// ---- Http ----

std::string Http::address(std::string_view script, int a) {
    std::string base = Settings::get("server.url");
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/" + std::string(script) + "?a=" + std::to_string(a);
}

Subscription Http::post(std::string_view script, int a, const Form& form,
                        Http_handlers handlers) {
    auto& s = state();
    const uint64_t id = s.next_id++;
    Record r;
    r.handlers = std::move(handlers);
    r.posted_at = s.pumps;
    const std::string url = address(script, a);
    if (address_allowed(url)) {
        r.give_up_at = s.pumps + timeout_frames(s.transfer_timeout);
        r.sent = true;
        s.records.emplace(id, std::move(r));
        std::string body = encode_form(form);
        s.net().start(id, url, body, s.transfer_timeout);
        wipe(body);
    } else {
        r.give_up_at = s.pumps + 1;
        s.records.emplace(id, std::move(r));
    }
    // Safe after a reset too: ids are never reused.
    return Subscription([id] { Http::cancel(id); });
}

void Http::pump() {
    auto& s = state();
    if (s.pumping) return;
    s.pumping = true;
    ++s.pumps;
    s.events.clear();
    if (s.lockstep) {
        std::vector<uint64_t> ids;
        for (auto& [id, r] : s.records)
            if (r.sent && !r.settled && r.posted_at < s.pumps) ids.push_back(id);
        s.net().settle(ids, std::chrono::steady_clock::now() + s.settle_bound, s.events);
        for (uint64_t id : ids) {
            bool ended = false;
            for (const auto& e : s.events) ended = ended || (e.id == id && e.ends);
            Record& r = s.records[id];
            r.settled = true;
            if (!ended) {  // stalled: whatever it does later must not change the frames
                s.net().cancel(id);
                r.sent = false;
            }
        }
    } else {
        s.net().poll(s.events);
    }
    for (auto& e : s.events) dispatch(s, e);

    std::vector<uint64_t> late;
    for (auto& [id, r] : s.records)
        if (r.give_up_at <= s.pumps) late.push_back(id);
    for (uint64_t id : late) {
        auto it = s.records.find(id);
        if (it == s.records.end()) continue;  // cancelled by an earlier handler
        if (it->second.sent) s.net().cancel(id);
        Http_event e;
        e.id = id;
        e.kind = Http_event::Kind::error;
        e.ends = true;
        dispatch(s, e);
    }
    s.pumping = false;
}

size_t Http::running() { return state().records.size(); }

void Http::cancel(uint64_t id) {
    auto& s = state();
    auto it = s.records.find(id);
    if (it == s.records.end()) return;
    const bool sent = it->second.sent;
    s.records.erase(it);
    if (sent) s.net().cancel(id);
}

void Http::set_lockstep(bool on) { state().lockstep = on; }
bool Http::lockstep() { return state().lockstep; }

void Http::set_transport(std::unique_ptr<Http_transport> transport) {
    auto& s = state();
    s.records.clear();
    s.transport = std::move(transport);
}

void Http::set_transfer_timeout(std::chrono::milliseconds timeout) {
    state().transfer_timeout = timeout;
}

void Http::set_settle_bound(std::chrono::milliseconds bound) { state().settle_bound = bound; }

void Http::reset() {
    auto& s = state();
    set_transport(nullptr);
    s.lockstep = false;
    s.transfer_timeout = default_transfer_timeout;
    s.settle_bound = default_settle_bound;
    s.pumps = 0;
}

}  // namespace plat
