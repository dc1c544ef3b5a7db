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

struct State {
    std::unique_ptr<Ad_service> service = std::make_unique<No_ads>();
    std::map<int, std::function<void(const Ad_report&)>> listeners;  // by id: subscription order
    int next_id = 1;
    std::vector<Ad_report> reports;
};

State& state() {
    static State* s = new State;
    return *s;
}

}  // namespace

Ad_service& Ads::service() { return *state().service; }

void Ads::set_service(std::unique_ptr<Ad_service> s) {
    state().service = s ? std::move(s) : std::make_unique<No_ads>();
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
    s.listeners.clear();
    s.service = std::make_unique<No_ads>();
}

}  // namespace plat
