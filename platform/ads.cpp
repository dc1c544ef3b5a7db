/*
 * Holds the current advertising service, the listeners and the reports on their way between them,
 * all in one State object. Requests go straight to the service, while reports come back only when
 * pump polls it and calls the listeners. The simulated service answers a request by scheduling
 * reports against its own count of polls, so nothing arrives until pump runs.
 */
#include "platform/ads.h"

#include <map>
#include <utility>

namespace plat {
namespace {

// The desktop has no advertising service.
class No_ads : public Ad_service {
public:
    bool supported() const override { return false; }
    void initialise(const std::string&) override {}
    void load(const std::string&) override {}
    void show() override {}
    void dispose() override {}
    void poll(std::vector<Ad_report>&) override {}
};

class Simulated_ads : public Ad_service {
public:
    std::vector<std::string> requests;  // since the last take_simulated_requests

    bool supported() const override { return true; }
    void initialise(const std::string& app_id) override { requests.push_back("initialise " + app_id); }
    void load(const std::string& unit_id) override {
        requests.push_back("load " + unit_id);
        // Set at the request, not at the report, so a show right after load already finds a video;
        // its opened report then follows loaded in the same poll.
        loaded_ = true;
        at(1, {Ad_report::Kind::loaded, "rewarded", true});
    }
    void show() override {
        requests.push_back("show");
        if (!loaded_) {
            at(1, {Ad_report::Kind::failed, {}, false});
            return;
        }
        loaded_ = false;  // a video is shown once
        at(1, {Ad_report::Kind::opened, {}, false});
        at(1 + Ads::simulated_video_frames, {Ad_report::Kind::reward, {}, false});
        at(2 + Ads::simulated_video_frames, {Ad_report::Kind::closed, {}, false});
    }
    void dispose() override {
        requests.push_back("dispose");
        loaded_ = false;
        // Reports still waiting are dropped too, so a video disposed of midway never gives its
        // reward or closed report.
        due_.clear();
    }
    void poll(std::vector<Ad_report>& out) override {
        ++polls_;
        // Due in the order scheduled: a report never overtakes an earlier one of the same poll.
        std::vector<std::pair<long, Ad_report>> later;
        for (auto& d : due_) {
            if (d.first <= polls_)
                out.push_back(d.second);
            else
                later.push_back(std::move(d));
        }
        due_ = std::move(later);
    }

private:
    // poll raises polls_ before comparing, so 1 means the next poll. A show after 10 polls puts
    // opened at 11, the reward at 10 + 181 = 191 and closed at 192.
    void at(long polls_from_now, Ad_report r) { due_.emplace_back(polls_ + polls_from_now, std::move(r)); }
    long polls_ = 0;
    bool loaded_ = false;
    std::vector<std::pair<long, Ad_report>> due_;
};

struct State {
    std::unique_ptr<Ad_service> service = std::make_unique<No_ads>();
    Simulated_ads* simulated = nullptr;  // the service, while it is the simulated one
    std::map<int, std::function<void(const Ad_report&)>> listeners;  // by id: subscription order
    int next_id = 1;
    std::vector<Ad_report> reports;
};

// Allocated once and never destroyed, so a Subscription that ends during static destruction can
// still erase its listener.
State& state() {
    static State* s = new State;
    return *s;
}

}  // namespace

Ad_service& Ads::service() { return *state().service; }

void Ads::set_service(std::unique_ptr<Ad_service> s) {
    state().simulated = nullptr;
    state().service = s ? std::move(s) : std::make_unique<No_ads>();
}

void Ads::simulate() {
    auto s = std::make_unique<Simulated_ads>();
    Simulated_ads* raw = s.get();
    // set_service clears the simulated pointer, so it must be filled in after this call.
    set_service(std::move(s));
    state().simulated = raw;
}

std::vector<std::string> Ads::take_simulated_requests() {
    auto* s = state().simulated;
    return s ? std::exchange(s->requests, {}) : std::vector<std::string>{};
}

Subscription Ads::on_report(std::function<void(const Ad_report&)> f) {
    const int id = state().next_id++;
    state().listeners.emplace(id, std::move(f));
    return Subscription([id] { state().listeners.erase(id); });
}

void Ads::pump() {
    auto& s = state();
    s.reports.clear();
    s.service->poll(s.reports);
    // Moved to a local because a listener may call pump again, which clears and refills s.reports.
    const std::vector<Ad_report> reports = std::move(s.reports);
    for (const auto& r : reports) {
        // A listener may end itself or others, or subscribe new ones (they hear the next report).
        std::vector<int> ids;
        for (auto& [id, f] : s.listeners) ids.push_back(id);
        for (int id : ids) {
            auto it = s.listeners.find(id);
            if (it == s.listeners.end()) continue;
            auto f = it->second;  // a copy: the listener may end its own subscription
            f(r);
        }
    }
}

void Ads::reset() {
    auto& s = state();
    // next_id keeps counting, so a Subscription from before the reset erases an id no new listener
    // has.
    s.listeners.clear();
    s.simulated = nullptr;
    s.service = std::make_unique<No_ads>();
}

}  // namespace plat
