#pragma once
// A scripted network for in-process tests of anything that posts through plat::Http. Each
// request takes the next reply of the script, in posting order; a reply's steps come a chosen
// number of pumps after the post (1: the first pump after it). Settling (lockstep) brings
// every remaining step at once, as if the server had answered instantly.
#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/http.h"

namespace test_support {

struct Fake_step {
    int after = 1;
    plat::Http_event::Kind kind = plat::Http_event::Kind::error;
    int status = 0;
    std::string body;
};

inline Fake_step status_at(int after, int code) {
    return {after, plat::Http_event::Kind::status, code, {}};
}
inline Fake_step answer_at(int after, std::string body) {
    return {after, plat::Http_event::Kind::answer, 0, std::move(body)};
}
inline Fake_step error_at(int after) { return {after, plat::Http_event::Kind::error, 0, {}}; }

struct Fake_reply {
    std::vector<Fake_step> steps;  // in the order they happen
    bool ends = true;  // false: the transfer runs on after its steps (a body that never completes)
};

// Status 200 and the answer on the same pump.
inline Fake_reply answer_on(int after, std::string body) {
    return {{status_at(after, 200), answer_at(after, std::move(body))}};
}

class Fake_http : public plat::Http_transport {
public:
    struct Sent {
        uint64_t id;
        std::string url, body;
    };
    std::deque<Fake_reply> replies;  // none left: the request never hears back
    std::vector<Sent> sent;
    std::vector<uint64_t> cancelled;

    void start(uint64_t id, const std::string& url, const std::string& body,
               std::chrono::milliseconds) override {
        sent.push_back({id, url, body});
        Transfer t{tick_, {}};
        if (!replies.empty()) {
            t.reply = std::move(replies.front());
            replies.pop_front();
        } else {
            t.reply.ends = false;
        }
        running_.emplace(id, std::move(t));
    }

    void cancel(uint64_t id) override {
        if (running_.erase(id)) cancelled.push_back(id);
    }

    void poll(std::vector<plat::Http_event>& out) override { advance({}, out); }

    void settle(std::span<const uint64_t> ids, std::chrono::steady_clock::time_point,
                std::vector<plat::Http_event>& out) override {
        advance(ids, out);
    }

private:
    struct Transfer {
        int64_t posted = 0;
        Fake_reply reply;
        size_t next = 0;
    };

    void advance(std::span<const uint64_t> now_ids, std::vector<plat::Http_event>& out) {
        ++tick_;
        for (auto it = running_.begin(); it != running_.end();) {
            Transfer& t = it->second;
            const bool all = std::find(now_ids.begin(), now_ids.end(), it->first) != now_ids.end();
            auto& steps = t.reply.steps;
            while (t.next < steps.size() && (all || t.posted + steps[t.next].after <= tick_)) {
                const Fake_step& s = steps[t.next++];
                plat::Http_event e;
                e.id = it->first;
                e.kind = s.kind;
                e.status = s.status;
                e.body = s.body;
                e.ends = t.reply.ends && t.next == steps.size();
                out.push_back(std::move(e));
            }
            if (t.reply.ends && t.next == steps.size())
                it = running_.erase(it);
            else
                ++it;
        }
    }

    int64_t tick_ = 0;
    std::map<uint64_t, Transfer> running_;
};

// A fresh fake as Http's transport; Http owns it until the next set_transport or reset.
inline Fake_http& install_fake_http() {
    auto fake = std::make_unique<Fake_http>();
    Fake_http& ref = *fake;
    plat::Http::set_transport(std::move(fake));
    return ref;
}

}  // namespace test_support
