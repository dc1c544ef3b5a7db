#pragma once
// A scripted advertising service for in-process tests of the ad flows: it records what the game
// asks of it and reports what the test tells it to, on the next Ads::pump.
#include <memory>
#include <string>
#include <vector>

#include "platform/ads.h"

namespace test_support {

class Fake_ads : public plat::Ad_service {
public:
    bool is_supported = true;
    std::vector<std::string> initialised, loads;  // app ids, unit ids asked for
    int shows = 0, disposes = 0;
    std::vector<plat::Ad_report> queued;

    bool supported() const override { return is_supported; }
    void initialise(const std::string& app_id) override { initialised.push_back(app_id); }
    void load(const std::string& unit_id) override { loads.push_back(unit_id); }
    void show() override { ++shows; }
    void dispose() override { ++disposes; }
    void poll(std::vector<plat::Ad_report>& out) override {
        out.insert(out.end(), queued.begin(), queued.end());
        queued.clear();
    }

    void report(plat::Ad_report::Kind k) { queued.push_back({k, {}, false}); }
    void loaded(bool ready = true, std::string kind = "rewarded") {
        queued.push_back({plat::Ad_report::Kind::loaded, std::move(kind), ready});
    }
};

// A fresh fake as the ad service; Ads owns it until the next set_service or reset.
inline Fake_ads& install_fake_ads() {
    auto fake = std::make_unique<Fake_ads>();
    Fake_ads& ref = *fake;
    plat::Ads::set_service(std::move(fake));
    return ref;
}

}  // namespace test_support
